#include "settings/Credits.h"

namespace vantiro {

void Credits::launchCredits() {
    vc.enterToolMode(microapps::Credits);
    // Credits: showCreditsSheet
}

void Credits::exitCredits() {
    if (vc.webView->isHidden()) {
        vc.disablePan();
        vc.removeTemporaryModel();
        vc.setStatusText(std::nullopt);
        for (const auto& button : {vc.mainButton, vc.rightButton, vc.leftButton}) button->setHidden(false);
        vc.hideInfoSheet();
        vc.launchHome();
    } else if (!vc.showKRV) {
        launchCredits();  // closes the page
    } else {
        // Credits: showMakerNote
    }
}

}  // namespace vantiro
