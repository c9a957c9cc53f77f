#include "art/Brush.h"

namespace vantiro {

void Brush::launchBrush() {
    vc.enterToolMode(microapps::Brush);
    vc.enableLongPress(0.1);
    vc.enablePinch();
    vc.enableRightSwipe();
    vc.enableLeftSwipe();
    vc.disableDoubleTap();
    vc.disableUpSwipe();
    vc.disableDownSwipe();
    if (vc.vr.vrMode) {
        // A virtual world keeps flying with the vertical swipes.
        vc.enableUpSwipe();
        vc.enableDownSwipe();
        vc.disablePan();
    }
    // Brush: brushChrome
}

void Brush::exitBrush() {
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.leftMenuItemOneStockView();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFourStockView();
    vc.rightMenuItemFourStockView();
    vc.settingsView->setHidden(true);
    for (const auto& view : {vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.rightButton, vc.leftButton}) {
        view->setHidden(false);
    }
    vc.assistantEditorOpen = false;
    vc.removeLastPointer();
    vc.disablePinch();
    vc.disableLongPress();
    vc.launchHome();
}

void Brush::mainButtonTapped() { vc.consoleLine("Main Button Tapped during Brush"); }

void Brush::tap() {
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
}

ModeStatusText Brush::statusText() const {
    using Text = std::optional<std::string>;
    if (vc.art.brushStyle == "Metallic") return Text{"Metallic Brush"};
    if (vc.art.brushStyle == "Neon") return Text{"Neon Brush"};
    return Text{"3D Brush"};
}

}  // namespace vantiro
