// Map: entries and exits | panel rows | the preview and its anchoring rule.
#include "art/Decorations.h"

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
    vc.enterToolMode(microapps::Decoration);
    vc.disableRightSwipe();
    vc.disableLeftSwipe();
    vc.disableLongPress();
    vc.enableDoubleTap();
    vc.enablePinch();
    vc.enablePan();
    // Decorations: decorationChrome
    Tutorials(vc).startUnlessComplete(tutorial::Decoration);
}

void Decorations::launchPalette() {
    vc.enterToolMode(microapps::Palette);
    // Decorations: showPaletteBoard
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

void Decorations::updateDecorationPreview() {
    ArtState& art = vc.art;
    if (!vc.vr.vrMode) vc.removeLastPointer();
    const pointerContext context = vc.planeContextAtCentre();
    if (art.currentDeco < 0 || static_cast<std::size_t>(art.currentDeco) >= art.decorationBook.size()) return;
    const Decoration& entry = art.decorationBook[static_cast<std::size_t>(art.currentDeco)];
    if (!entry.model) return;
    art.decoPointer = entry.model;
    if (!vc.vr.vrMode) vc.removeLastPointer();

    // At the root first, so the position below is a world position.
    vc.platform().scene().rootNode()->addChildNode(art.decoPointer);
    // A hit position without a plane hit is no answer either way: the preview stays as it was.
    const bool undecided = context.hitPosition && context.planeHit != true;
    if (!undecided) {
        // An entry without a rule sits on whatever it finds.
        const Placement placement = placementFor(entry.anchoring.value_or(Surface::anySurface), context);
        art.decoPointer->setPosition(placement.onHit && context.hitPosition ? *context.hitPosition
                                                                            : vc.pointInFrontOfCamera());
        art.decoPointer->setOpacity(placement.opacity);
    }
    // Earlier frames' previews are detached and read by nothing: the list keeps only the live one.
    vc.pointer.pointersInScene.assign(1, art.decoPointer);
}

ModeStatusText Decorations::statusText() const {
    const ArtState& art = vc.art;
    // The index must stay inside the current book; when it does not, the
    // label is left alone rather than showing a stale name.
    if (art.currentDeco >= 0 && static_cast<std::size_t>(art.currentDeco) < art.decorationBook.size()) {
        return std::optional<std::string>{art.decorationBook[static_cast<std::size_t>(art.currentDeco)].name};
    }
    platformLog("ViewController::refreshLabel()", "currentDeco is outside the decoration book");
    return std::nullopt;
}

}  // namespace vantiro
