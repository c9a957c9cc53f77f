#include "agents/Safari.h"

namespace vantiro {

void Safari::launchSafari() {
    vc.enterToolMode(microapps::Safari);
    vc.enableRightSwipe();
    vc.enableLeftSwipe();
    // Safari: safariChrome
}

void Safari::exitSafari() {
    vc.leftMenuItemOneStockView();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFourStockView();
    vc.rightMenuItemTwoStockView();
    vc.rightMenuItemThreeStockView();
    vc.rightMenuItemFourStockView();
    vc.mainButtonStockView();
    vc.launchBookbag();
}

void Safari::openNametagPanel() { vc.openAssistantEditor(); }

void Safari::tap(UIGestureRecognizer& /*sender*/) {
    vc.hideInfoSheet();
    // Safari: spawnNextAgent
}

}  // namespace vantiro
