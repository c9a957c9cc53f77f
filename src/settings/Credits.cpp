// Map: the product page | leaving | the maker page | web pages and reviews.
#include "settings/Credits.h"

#include "media/WebBrowser.h"
#include "settings/ShownProp.h"

#include "platform/Platform.h"

namespace vantiro {

// Serves the first entry and two ways back: exitCredits calls it to close the product's web page,
// toggleMakerPage to leave the maker page.
void Credits::launchCredits() {
    vc.enterMode(microapps::Credits);
    // Coming back from a page closes it, so the exit leaves next time.
    WebBrowser(vc).hideWebView();
    vc.setStatusText(std::string());
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setHidden(true);
    vc.exitButton->setHidden(false);
    // showKRV tells the two pages apart: exitCredits, toggleMakerPage and openCreditsWebPage
    // branch on it, so it must be false while the product page shows.
    vc.showKRV = false;
    vc.showInfoSheet();
    vc.infoLeftButton->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    vc.infoRightButton->setBackgroundImage(std::string("Rate (Buttonless)"));
    vc.infoLabelButton->setTitle(vc.appName);
    const CreditsTexts& texts = vc.creditsTexts;
    vc.infoTextView->setText(vc.appName + " was built using " + vc.vantiroVersion + texts.engineCredit +
                             texts.productDescription + vc.copyrightHolder);
    showPropAhead(vc, stickyNoteScene, 0.03f);
    vc.selectionHaptic();
    // The flag keeps the prompt from coming again when this method runs only to close a page;
    // launchMultiplayer in DeveloperTools reads it too.
    if (!vc.requestedReview) {
        requestReview();
        vc.requestedReview = true;
    }
}

// Leaving from the maker's web page takes two exits: the first finds the web view open and brings
// the note back, the second finds it hidden and goes Home. showKRV may still be true then;
// launchCredits clears it on the next entry.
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
        showMakerNote();
    }
}

void Credits::showMakerNote() {
    WebBrowser(vc).hideWebView();
    vc.infoTextView->setText(vc.creditsTexts.makerNote);
    vc.infoLeftButton->setBackgroundImage(std::string("Previous Button"));
    vc.infoLabelButton->setTitle(vc.creditsTexts.makerName);
    vc.showInfoSheet();
}

void Credits::toggleMakerPage() {
    if (vc.showKRV) {
        vc.removeTemporaryModel();
        vc.printWelcomeBanner();
        launchCredits();
        return;
    }
    vc.showKRV = true;
    vc.infoTextView->setText(vc.creditsTexts.makerNote);
    vc.infoLeftButton->setBackgroundImage(std::string("Previous Button"));
    vc.infoLabelButton->setTitle(vc.creditsTexts.makerName);
    // The maker's logo stands where its file places it.
    vc.removeTemporaryModel();
    // A missing scene leaves the note without a logo. A loaded one is kept as the temporary model,
    // so that removeTemporaryModel can take it away later.
    if (NodePtr logo = vc.cloneOfScene(makerScene)) {
        vc.art.temporaryDecoration.model = logo;
        vc.platform().scene().rootNode()->addChildNode(logo);
    }
    vc.enablePan();
}

void Credits::openCreditsWebPage() {
    vc.hideInfoSheet();
    if (!vc.showKRV) {
        WebBrowser(vc).launchWeb(vc.creditsTexts.productPage);
        vc.removeTemporaryModel();
        return;
    }
    vc.removeTemporaryModel();
    WebBrowser(vc).launchWeb(vc.creditsTexts.makerPage);
    // Set after launchWeb, which makes Web current: with Credits put back, the next exit returns
    // to the maker's note.
    vc.lastApp = vc.currentApp;
    vc.currentApp = microapps::Credits;
}

void Credits::requestReview() {
    if (auto& review = vc.platform().services().storeReview) review->requestReview();
}

}  // namespace vantiro
