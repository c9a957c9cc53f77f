#include "art/Stickers.h"

namespace vantiro {

void Stickers::launchSticker() {
    vc.enterToolMode(microapps::Sticker);
    vc.enablePinch();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    vc.disableLongPress();
    // Stickers: stickerChrome
}

void Stickers::exitSticker() {
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.leftMenuItemOneStockView();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.rightMenuItemFour->setBackgroundImage(std::string("Reset Button"));
    for (const auto& item : {vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.rightMenuItemFour}) item->setHidden(false);
    vc.assistantEditorOpen = false;
    vc.leftMenuItemFourStockView();
    vc.removeLastPointer();
    vc.disablePinch();
    vc.launchBookbag();
}

void Stickers::tap(UIGestureRecognizer& /*sender*/) {
    if (vc.assistantEditorOpen) {
        vc.closeAssistantEditor();
    } else {
        // Stickers: placeSticker
    }
}

}  // namespace vantiro
