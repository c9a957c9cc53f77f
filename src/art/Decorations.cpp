// Map: entries and exits | panel rows | the preview and its anchoring rule.
#include "art/Decorations.h"

#include "art/ArtGeometry.h"
#include "art/PinchChrome.h"
#include "art/Wand.h"
#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "settings/AdvancedSettings.h"
#include "tutorials/Tutorials.h"

namespace vantiro {

namespace {

// Where a decoration with `rule` stands for the centre's plane context, and
// whether the rule lets it stand there (opacity 1.0) or not (0.4).
struct Placement {
    bool onHit = false;
    float opacity = 1.0f;
};

constexpr float allowed = 1.0f;
constexpr float refused = 0.4f;

constexpr std::string_view paletteBoardScene = "art.scnassets/#UI/3D Tabs.scn";

Placement placementFor(Surface rule, const pointerContext& context) {
    if (context.planeHit != true) {
        const bool floats = rule == Surface::airOnly || rule == Surface::anySurface;
        return {false, floats ? allowed : refused};
    }
    // A plane that does not say how it stands counts as a floor.
    const bool vertical = context.vertical.value_or(false);
    switch (rule) {
        case Surface::airOnly: return {false, allowed};
        case Surface::anySurface:
        case Surface::anyPlane: return {true, allowed};
        case Surface::wallsOnly: return vertical ? Placement{true, allowed} : Placement{false, refused};
        case Surface::floorsOnly: return vertical ? Placement{false, refused} : Placement{true, allowed};
    }
    return {false, allowed};
}

}  // namespace

void Decorations::launchDecoration() {
    vc.enterMode(microapps::Decoration);
    vc.mainButton->setBackgroundImage(std::string("Vantiro Place Button"));
    vc.leftMenuItemTwo->setBackgroundImage(std::string("AE-Scaling"));
    vc.leftMenuItemThree->setBackgroundImage(std::string("AE-Rotating"));
    for (const auto& item : {vc.leftMenuItemOne, vc.leftMenuItemTwo, vc.leftMenuItemThree, vc.rightMenuItemOne,
                             vc.rightMenuItemTwo, vc.rightMenuItemThree}) {
        item->setHidden(true);
    }
    vc.rightMenuItemFour->setBackgroundImage(std::string("Vantiro Delete"));
    vc.rightMenuItemFourLabel->setText(std::string());
    vc.rightMenuItemFour->setHidden(vc.art.decosInScene.empty());
    vc.bookbagView->setHidden(false);
    vc.settingsView->setHidden(false);
    vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    vc.leftMenuItemFourLabel->setText(std::string());
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? "Next Button" : "Previous Button"));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Previous Button" : "Next Button"));
    for (const auto& button : {vc.leftButton, vc.rightButton, vc.exitButton}) button->setHidden(false);
    vc.setStatusText(std::string("3D Decorations"));
    // Side swipes stay off here: the side buttons step through the book.
    vc.disableRightSwipe();
    vc.disableLeftSwipe();
    vc.disableLongPress();
    vc.enableDoubleTap();
    vc.enablePinch();
    vc.enablePan();
    vc.assistantEditorOpen = false;
    vc.scheduleRefreshLabel(2.0);
    Tutorials(vc).startUnlessComplete(tutorial::Decoration);
}

void Decorations::launchPalette() {
    vc.enterMode(microapps::Palette);
    if (const Decoration* entry = currentEntry(); entry && entry->model) entry->model->removeFromParentNode();
    vc.setStatusText(std::string("Decoration Palette"));
    for (const auto& view : {vc.rightButton, vc.leftButton, vc.exitButton, vc.leftMenuItemThree, vc.rightMenuItemFour,
                             vc.mainButton}) {
        view->setHidden(true);
    }
    vc.leftMenuItemFour->setBackgroundImage(std::string("Decoration Palette Button"));
    vc.leftMenuItemFourLabel->setText(std::string("Close"));
    // The board travels with the device, half a metre ahead.
    NodePtr board = vc.cloneOfScene(paletteBoardScene);
    if (board) {
        board->setPosition({0.0f, 0.0f, -0.51f});
        vc.platform().cameraNode()->addChildNode(board);
    }
    vc.art.temporaryDecoration.model = std::move(board);
    vc.scheduleRefreshLabel(4.5);
}

bool Decorations::exitDecoration() {
    if (vc.leftMenuItemFour->backgroundImage(ControlState::normal) == std::optional<std::string>("AE-Rotating")) {
        // The fourth left menu item's own action runs instead, with its own haptic.
        vc.leftMenuItemFourTapped();
        return false;
    }
    vc.mainButtonStockView();
    vc.enableLeftSwipe();
    vc.enableRightSwipe();
    vc.disablePan();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFourStockView();
    vc.rightMenuItemFourStockView();
    vc.leftMenuItemOne->setHidden(false);
    vc.settingsView->setHidden(true);
    for (const auto& view : {vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.rightButton, vc.leftButton}) {
        view->setHidden(false);
    }
    vc.removeLastPointer();
    vc.disableDoubleTap();
    vc.disablePinch();
    vc.disablePan();
    vc.launchBookbag();
    return true;
}

void Decorations::exitPalette() {
    // Without a shown model there is nothing to put away, but the palette is
    // still left for the catalogue: staying would leave no way out.
    if (!vc.art.temporaryDecoration.model) {
        launchDecoration();
        return;
    }
    vc.removeTemporaryModel();
    launchDecoration();
    vc.openAssistantEditor();
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.mainButton->setHidden(false);
    if (!vc.art.decosInScene.empty()) vc.rightMenuItemFour->setHidden(false);
}

void Decorations::addDecoration(std::string_view modelPath, std::string_view name, Surface anchoring,
                                std::optional<double> size) {
    Decoration entry{std::string(name), vc.cloneOfScene("art.scnassets/" + std::string(modelPath) + ".scn"),
                     1.0,  4.0, 0.1, anchoring, std::nullopt};
    if (size) {
        entry.maxScale = 10.0 * *size;
        entry.minScale = *size / 10.0;
        // The pinch steps from the size the model shows, not from 1: a first
        // pinch must not jump it, nor a small size pass below zero.
        entry.scale = *size;
        if (entry.model) entry.model->setScale(Vector3(static_cast<float>(*size)));
    }
    vc.art.decorationBook.push_back(std::move(entry));
}

void Decorations::replaceBook(const std::vector<DecorationEntry>& book) {
    // One book at a time: a second appearance of the view must not append
    // the default book to itself.
    vc.art.decorationBook.clear();
    vc.art.decorationBook.reserve(book.size());
    vc.art.currentDeco = 0;
    for (const DecorationEntry& entry : book) addDecoration(entry.modelPath, entry.name, entry.anchoring);
}

void Decorations::fillDefaultBook() { replaceBook(defaultDecorationBook()); }
void Decorations::loadPlantsBook() { switchBook(plantsDecorationBook(), "Plants"); }
void Decorations::loadLandscapeBook() { switchBook(landscapeDecorationBook(), "Landscape"); }
void Decorations::loadItemsBook() { switchBook(itemsDecorationBook(), "Items"); }

void Decorations::switchBook(const std::vector<DecorationEntry>& book, const std::string& title) {
    vc.removeTemporaryModel();
    replaceBook(book);
    // Back in the catalogue without a new entry: the palette stays the mode it came from.
    vc.currentApp = microapps::Decoration;
    vc.rightMenuItemFour->setHidden(vc.art.decosInScene.empty());
    for (const auto& button : {vc.exitButton, vc.rightButton, vc.leftButton, vc.mainButton}) button->setHidden(false);
    vc.setStatusText(title);
    vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    vc.assistantEditorOpen = false;
    vc.scheduleRefreshLabel(2.0);
}

void Decorations::resetDecorationBook() {
    fillDefaultBook();
    vc.exitButtonTapped();
    vc.closeAssistantEditor();
}

Decoration* Decorations::currentEntry() const {
    auto& book = vc.art.decorationBook;
    const std::int64_t index = vc.art.currentDeco;
    if (index < 0 || static_cast<std::size_t>(index) >= book.size()) return nullptr;
    return &book[static_cast<std::size_t>(index)];
}

void Decorations::showCurrentName() {
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
    if (const Decoration* entry = currentEntry()) vc.setStatusText(entry->name);
}

void Decorations::nextDecoration() {
    if (vc.art.decorationBook.empty()) return;
    vc.art.currentDeco = wrappedIndex(vc.art.currentDeco, 1, vc.art.decorationBook.size());
    showCurrentName();
}

void Decorations::previousDecoration() {
    if (vc.art.decorationBook.empty()) return;
    vc.art.currentDeco = wrappedIndex(vc.art.currentDeco, -1, vc.art.decorationBook.size());
    showCurrentName();
}

void Decorations::leftButtonTapped() { vc.leftyMode ? nextDecoration() : previousDecoration(); }
void Decorations::rightButtonTapped() { vc.leftyMode ? previousDecoration() : nextDecoration(); }

void Decorations::placeDecorationSoon() {
    vc.onMainQueue([](ViewController& controller) { Decorations(controller).placeDecoration(); });
}

void Decorations::placeDecoration() {
    ArtState& art = vc.art;
    const NodePtr& preview = art.decoPointer;
    // Faded means the anchoring rule refuses this spot. A preview that is not
    // in the room (its entry has no model) is nothing to copy either.
    if (!preview || preview->opacity() != allowed || !preview->parent()) return;
    NodePtr copy = preview->clone();
    copy->setPosition(preview->position());
    vc.platform().scene().rootNode()->addChildNode(copy);
    if (vc.vr.vrMode && vc.vr.VRWorld) reparentKeepingWorldTransform(copy, vc.vr.VRWorld);
    art.decosInScene.push_back(std::move(copy));
    vc.settingsView->setHidden(false);
    vc.rightMenuItemFour->setHidden(false);
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
}

void Decorations::deleteLastDecoration() {
    auto& placed = vc.art.decosInScene;
    if (placed.empty()) return;
    placed.back()->removeFromParentNode();
    placed.pop_back();
    vc.playUISound("UISound - Undo");
    if (placed.empty()) vc.rightMenuItemFour->setHidden(true);
}

void Decorations::openEditorOrPalette() {
    if (vc.assistantEditorOpen) {
        launchPalette();
    } else {
        vc.openAssistantEditor();
    }
}

void Decorations::tap() {
    vc.closeAssistantEditor();
    vc.leftButton->setHidden(false);
    vc.rightButton->setHidden(false);
    vc.mainButton->setHidden(false);
}

void Decorations::paletteTap(UIGestureRecognizer& sender) {
    if (!AdvancedSettings(vc).handleLauncherTap(sender)) vc.showTransientStatus("Decoration Palette", 3.0);
}

void Decorations::paletteTabTapped(std::string_view tab) {
    vc.setStatusText(std::string("Loading.."));
    vc.leftMenuItemFourLabel->setText(std::string());
    // The switch runs after this event, so "Loading.." is drawn first.
    vc.onMainQueue([name = std::string(tab)](ViewController& controller) {
        Decorations decorations(controller);
        if (name == "Top Left") decorations.loadPlantsBook();
        if (name == "Top Right") decorations.loadLandscapeBook();
        if (name == "Bottom Left") decorations.loadItemsBook();
        if (name == "Bottom Right") decorations.resetDecorationBook();
        controller.screenCenterLeftButton->setHidden(true);
        controller.screenCenterRightButton->setHidden(true);
        controller.selectionHaptic();
    });
}

void Decorations::scalePreview(UIGestureRecognizer& pinch) {
    if (Decoration* entry = currentEntry()) Wand(vc).scaleByPinch(*entry, pinch);
    PinchChrome(vc).follow(pinch, !vc.art.decosInScene.empty());
}

void Decorations::rotatePreview(UIGestureRecognizer& pan) {
    if (const Decoration* entry = currentEntry(); entry && entry->model) Wand(vc).rotateByPan(*entry->model, pan);
}

void Decorations::updateDecorationPreview() {
    ArtState& art = vc.art;
    if (!vc.vr.vrMode) vc.removeLastPointer();
    const pointerContext context = vc.planeContextAtCentre();
    const Decoration* entry = currentEntry();
    if (!entry || !entry->model) return;
    art.decoPointer = entry->model;
    if (!vc.vr.vrMode) vc.removeLastPointer();

    // At the root first, so the position below is a world position.
    vc.platform().scene().rootNode()->addChildNode(art.decoPointer);
    // A hit position without a plane hit is no answer either way: the preview stays as it was.
    const bool undecided = context.hitPosition && context.planeHit != true;
    if (!undecided) {
        // An entry without a rule sits on whatever it finds.
        const Placement placement = placementFor(entry->anchoring.value_or(Surface::anySurface), context);
        art.decoPointer->setPosition(placement.onHit && context.hitPosition ? *context.hitPosition
                                                                            : vc.pointInFrontOfCamera());
        art.decoPointer->setOpacity(placement.opacity);
    }
    // Earlier frames' previews are detached and read by nothing: the list keeps only the live one.
    vc.pointer.pointersInScene.assign(1, art.decoPointer);
}

ModeStatusText Decorations::statusText() const {
    // The index must stay inside the current book; when it does not, the
    // label is left alone rather than showing a stale name.
    if (const Decoration* entry = currentEntry()) return std::optional<std::string>{entry->name};
    platformLog("ViewController::refreshLabel()", "currentDeco is outside the decoration book");
    return std::nullopt;
}

}  // namespace vantiro
