// Construction: every field gets its starting value here, group by group in
// the order the header lists them; the interface is built and bound; the
// tutorial flags come from the settings store. Also the few small lookups
// the runner uses (elementNamed) and the tutorial key table.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/scene/Geometry.h"
#include "ui/MainInterface.h"

#include <array>
#include <utility>

namespace vantiro {

namespace {

LabelRef makeMenuLabel(const char* name) {
    auto label = std::make_shared<UILabel>(Rect{0.0f, 0.0f, 200.0f, 21.0f});
    label->setName(name);
    return label;
}

std::vector<Vector4> makeColorBook() {
    auto rgb = [](float r, float g, float b) { return Vector4(r, g, b, 1.0f); };
    return {
        rgb(1.0f, 1.0f, 1.0f),                   rgb(1.0f, 152.0f / 255.0f, 1.0f),
        rgb(1.0f, 0.0f, 0.0f),                   rgb(1.0f, 53.0f / 255.0f, 56.0f / 255.0f),
        rgb(1.0f, 0.5f, 0.0f),                   rgb(1.0f, 173.0f / 255.0f, 55.0f / 255.0f),
        rgb(1.0f, 1.0f, 112.0f / 255.0f),        rgb(1.0f, 1.0f, 0.0f),
        rgb(0.0f, 1.0f, 0.0f),                   rgb(0.0f, 1.0f, 128.0f / 255.0f),
        rgb(49.0f / 255.0f, 127.0f / 255.0f, 1.0f), rgb(0.0f, 0.0f, 1.0f),
        rgb(0.5f, 0.0f, 0.5f),                   rgb(0.6f, 0.4f, 0.2f),
        rgb(0.0f, 0.0f, 0.0f),                   rgb(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f),
        rgb(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f),
    };
}

std::vector<std::string> makeStickerBook() {
    std::vector<std::string> book;
    for (int i = 1; i <= 15; ++i) book.push_back("Sticker " + std::to_string(i));
    return book;
}

const std::vector<std::string>& agentModels() {
    static const std::vector<std::string> models = {"UFO1.scn", "UFO2.scn", "UFO3.scn", "UFO4.scn",
                                                    "UFO5.scn", "UFO6.scn", "UFO7.scn", "UFO8.scn",
                                                    "UFO9.scn", "UFO10.scn", "S4 Sports Model.scn"};
    return models;
}

std::map<std::string, Brains> makeBrainMap() {
    std::map<std::string, Brains> map;
    for (const auto& model : agentModels()) map.emplace(model, Brains::UFO);
    return map;
}

}  // namespace

ViewController::ViewController(Platform& platform) : ViewController(platform, Identity::load(platform.content())) {}

ViewController::ViewController(Platform& platform, const Identity& identity)
    : sceneView(std::make_shared<ARSceneView>()),
      rightMenuItemOneLabel(makeMenuLabel("rightMenuItemOneLabel")),
      rightMenuItemTwoLabel(makeMenuLabel("rightMenuItemTwoLabel")),
      rightMenuItemThreeLabel(makeMenuLabel("rightMenuItemThreeLabel")),
      rightMenuItemFourLabel(makeMenuLabel("rightMenuItemFourLabel")),
      leftMenuItemOneLabel(makeMenuLabel("leftMenuItemOneLabel")),
      leftMenuItemTwoLabel(makeMenuLabel("leftMenuItemTwoLabel")),
      leftMenuItemThreeLabel(makeMenuLabel("leftMenuItemThreeLabel")),
      leftMenuItemFourLabel(makeMenuLabel("leftMenuItemFourLabel")),
      billboardConstraint(std::make_shared<BillboardConstraint>()),
      freeConstraint(std::make_shared<BillboardConstraint>()),
      homepage(identity.homepage),
      vantiroVersion("Vantiro 5"),
      copyrightHolder("\n\n" + identity.ownershipNotice),
      appName("Zendrack"),
      temporaryDecoration{"???", nullptr, 1.0, 4.0, 0.1, std::nullopt, std::nullopt},
      decoPointer(Node::make()),
      colorBook(makeColorBook()),
      stickerBook(makeStickerBook()),
      songTimer(std::make_shared<Timer>()),
      dispatchQueueML(std::make_unique<SerialQueue>(identity.classifierQueueLabel, platform.backgroundQueue().mode())),
      measurementA(Node::make()),
      measurementB(Node::make()),
      measurementLine(Node::make()),
      measurementValueLabelNode(Node::make()),
      currentRulerPointer(Node::make(Geometry::sphere(0.01f))),
      vrWalk(std::make_shared<Timer>()),
      saveSlots{"Slot A", "Slot B", "Slot C"},
      savedTimes{{"Slot A", ""}, {"Slot B", ""}, {"Slot C", ""}},
      // The one world-map file lives in the documents folder.
      worldMapURL(platform.paths().documents / "worldMapURL"),
      consoleTimer(std::make_shared<Timer>()),
      clockTimer(std::make_shared<Timer>()),
      mindloomModels(agentModels()),
      brainMap(makeBrainMap()),
      mindloomTimer(std::make_shared<Timer>()),
      safetyBodyShape(Node::make(Geometry::box(0.01f, 0.01f, 0.01f, 0.0f))),
      titles{"Unidentified"},
      firstNames{"Flying Object"},
      lastNames{"Starling", "Quasar", "Nebula", "Orbit", "Comet", "Zenith", "Halley", "Vega", "", "", ""},
      skins{"Butterfly - Diffuse Tropical.png"},
      mutations{"Mutation1.png"},
      trajectoryIntersection(Node::make()),
      platform_(platform),
      selectorTarget_(std::make_shared<SelectorTarget>(SelectorTarget{this})),
      welcomeLine_(identity.welcomeLine) {
    // The interface file: its elements, bound to the references.
    static_cast<InterfaceOutlets&>(*this) = buildMainInterface(platform.chrome());
    exitActionToken_ =
        exitButton->addAction(ControlEvent::touchUpInside, [this](UIButton&) { exitButtonTapped(); });
    wirePanelButtons(identity);

    // The only values read from disk at construction.
    for (const auto& key : tutorialFlagKeys()) *tutorialFlag(key) = platform.defaults().boolForKey(key);
}

ViewController::~ViewController() {
    if (exitButton) exitButton->removeAction(exitActionToken_);
    if (observingSession_) platform_.session().removeObserver(this);
    platform_.setWillRenderCallback({});
}

const std::vector<std::string>& ViewController::tutorialFlagKeys() {
    static const std::vector<std::string> keys = {
        "introTutComplete",    "artTutComplete",        "predictTutComplete",          "minigamesTutComplete",
        "stickerTutComplete",  "decorationTutComplete", "brushTutComplete",            "settingsTutComplete",
        "advancedSettingsTutComplete", "cinematicTutComplete", "rulerTutComplete",
    };
    return keys;
}

bool* ViewController::tutorialFlag(std::string_view key) {
    return const_cast<bool*>(std::as_const(*this).tutorialFlag(key));
}

const bool* ViewController::tutorialFlag(std::string_view key) const {
    const std::array<std::pair<std::string_view, const bool*>, 11> fields = {{
        {"introTutComplete", &introTutComplete},
        {"artTutComplete", &artTutComplete},
        {"predictTutComplete", &predictTutComplete},
        {"minigamesTutComplete", &minigamesTutComplete},
        {"stickerTutComplete", &stickerTutComplete},
        {"decorationTutComplete", &decorationTutComplete},
        {"brushTutComplete", &brushTutComplete},
        {"settingsTutComplete", &settingsTutComplete},
        {"advancedSettingsTutComplete", &advancedSettingsTutComplete},
        {"cinematicTutComplete", &cinematicTutComplete},
        {"rulerTutComplete", &rulerTutComplete},
    }};
    for (const auto& [name, field] : fields) {
        if (name == key) return field;
    }
    return nullptr;
}

UIButton* ViewController::elementNamed(std::string_view fieldName) const {
    const std::array<std::pair<std::string_view, const ButtonRef*>, 19> buttons = {{
        {"mainButton", &mainButton},
        {"leftButton", &leftButton},
        {"rightButton", &rightButton},
        {"exitButton", &exitButton},
        {"optionButton", &optionButton},
        {"tutorialButton", &tutorialButton},
        {"screenCenterLeftButton", &screenCenterLeftButton},
        {"screenCenterRightButton", &screenCenterRightButton},
        {"leftMenuItemOne", &leftMenuItemOne},
        {"leftMenuItemTwo", &leftMenuItemTwo},
        {"leftMenuItemThree", &leftMenuItemThree},
        {"leftMenuItemFour", &leftMenuItemFour},
        {"rightMenuItemOne", &rightMenuItemOne},
        {"rightMenuItemTwo", &rightMenuItemTwo},
        {"rightMenuItemThree", &rightMenuItemThree},
        {"rightMenuItemFour", &rightMenuItemFour},
        {"infoLeftButton", &infoLeftButton},
        {"infoLabelButton", &infoLabelButton},
        {"infoRightButton", &infoRightButton},
    }};
    for (const auto& [name, button] : buttons) {
        if (button && name == fieldName) return button->get();
    }
    return nullptr;
}

}  // namespace vantiro
