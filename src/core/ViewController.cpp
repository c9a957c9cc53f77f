// Construction: the fields start at the values their declarations give;
// here only those that depend on the platform or the identity are set, the
// interface is built and bound, and the tutorial flags come from the
// settings store. Also the small lookups the runner uses (elementNamed) and
// the tutorial key table, both read from the state structs' tables.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "ui/MainInterface.h"
#include "vr/VirtualWorlds.h"
#include "world/SaveSlots.h"

#include <array>
#include <utility>

namespace vantiro {

namespace {

LabelRef makeMenuLabel(const char* name) {
    auto label = std::make_shared<UILabel>(Rect{0.0f, 0.0f, 200.0f, 21.0f});
    label->setName(name);
    return label;
}

}  // namespace

ViewController::ViewController(Platform& platform) : ViewController(platform, Identity::load(platform.content())) {}

ViewController::ViewController(Platform& platform, const Identity& identity)
    : rightMenuItemOneLabel(makeMenuLabel("rightMenuItemOneLabel")),
      rightMenuItemTwoLabel(makeMenuLabel("rightMenuItemTwoLabel")),
      rightMenuItemThreeLabel(makeMenuLabel("rightMenuItemThreeLabel")),
      rightMenuItemFourLabel(makeMenuLabel("rightMenuItemFourLabel")),
      leftMenuItemOneLabel(makeMenuLabel("leftMenuItemOneLabel")),
      leftMenuItemTwoLabel(makeMenuLabel("leftMenuItemTwoLabel")),
      leftMenuItemThreeLabel(makeMenuLabel("leftMenuItemThreeLabel")),
      leftMenuItemFourLabel(makeMenuLabel("leftMenuItemFourLabel")),
      homepage(identity.homepage),
      copyrightHolder("\n\n" + identity.ownershipNotice),
      creditsTexts(identity.credits),
      platform_(platform),
      selectorTarget_(std::make_shared<SelectorTarget>(SelectorTarget{this})),
      welcomeLine_(identity.welcomeLine) {
    // The two fields that depend on the platform and the identity.
    plantID.dispatchQueueML = platform.makeSerialQueue(identity.classifierQueueLabel);
    saves.worldMapURL = platform.paths().documents / "worldMapURL";
    SaveSlots(*this).readSlotsFromDisk();
    if (const auto& volume = platform.services().outputVolume) {
        std::weak_ptr<SelectorTarget> target = selectorTarget_;
        volume->setObserver([target](float) {
            if (auto strong = target.lock()) VirtualWorlds(*strong->controller).outputVolumeChanged();
        });
    }

    // The interface file: its elements, bound to the references.
    static_cast<InterfaceOutlets&>(*this) = buildMainInterface(platform.chrome());
    exitActionToken_ =
        exitButton->addAction(ControlEvent::touchUpInside, [this](UIButton&) { exitButtonTapped(); });
    wirePanelButtons(identity);

    // The only values read from disk at construction.
    for (const auto& key : tutorialFlagKeys()) *tutorialFlag(key) = platform.defaults().boolForKey(key);
}

ViewController::~ViewController() {
    // The brain timer calls into this controller; it must not outlive it.
    if (agents.mindloomTimer) agents.mindloomTimer->invalidate();
    if (clock.clockTimer) clock.clockTimer->invalidate();
    if (exitButton) exitButton->removeAction(exitActionToken_);
    if (observingSession_) platform_.session().removeObserver(this);
    if (const auto& volume = platform_.services().outputVolume) volume->setObserver({});
    platform_.setWillRenderCallback({});
}

const std::vector<std::string>& ViewController::tutorialFlagKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names;
        std::apply([&](const auto&... flag) { (names.emplace_back(flag.name), ...); }, TutorialState::flags());
        return names;
    }();
    return keys;
}

bool* ViewController::tutorialFlag(std::string_view key) {
    return const_cast<bool*>(std::as_const(*this).tutorialFlag(key));
}

const bool* ViewController::tutorialFlag(std::string_view key) const {
    const bool* found = nullptr;
    std::apply(
        [&](const auto&... flag) { ((flag.name == key ? (found = &(tutorials.*(flag.member))) : found), ...); },
        TutorialState::flags());
    return found;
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
