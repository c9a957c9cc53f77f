/*
 * Swaps the room's controls for a web page and back, keeping two things in step: the controller's
 * web view frame and the service's page. Launching shows both before deciding whether a request is
 * needed; leaving hides both before going home. Preloading shares the address check but leaves
 * visibility alone.
 */
#include "media/WebBrowser.h"

#include "platform/Platform.h"
#include "platform/services/WebAddress.h"

namespace vantiro {

void WebBrowser::launchWeb(std::optional<std::string> url) {
    vc.removeLastPointer();
    vc.removeShortcutCursor();
    vc.exitButton->setHidden(false);
    vc.exitButtonTopConstraint->setConstant(10.0f);
    vc.platform().chrome().rootView().layoutIfNeeded();
    for (const auto& button : {vc.leftButton, vc.rightButton, vc.mainButton}) button->setHidden(true);
    vc.bookbagView->setHidden(true);
    vc.settingsView->setHidden(true);
    vc.setStatusText(std::string());
    // With no home page either, nothing loads, but Web mode is still entered.
    if (!url) url = vc.homepage;
    if (url) loadWebPage(*url);
    vc.enterMode(microapps::Web);
}

void WebBrowser::loadWebPage(const std::string& url) {
    vc.webView->setHidden(false);
    WebView* page = vc.platform().services().webView.get();
    if (!page) return;
    page->setShown(true);
    // The view is already shown by now, so a refused address leaves the earlier page in place.
    if (!loadable(url)) return;
    if (vc.homepage && url == *vc.homepage && page->currentUrl() == vc.homepage) return;
    page->loadRequest(url, requestTimeout);
}

bool WebBrowser::loadable(const std::string& url) {
    if (classifyWebAddress(url) != WebAddressKind::refused) return true;
    vc.consoleLine("-> Vantiro Warning: Refused to open " + url +
                   ": only http, https and the app's own pages open in the web view!");
    return false;
}

void WebBrowser::hideWebView() {
    vc.webView->setHidden(true);
    if (WebView* page = vc.platform().services().webView.get()) page->setShown(false);
}

void WebBrowser::exitWeb() {
    hideWebView();
    vc.launchHome();
}

void WebBrowser::preloadHomePage() {
    WebView* page = vc.platform().services().webView.get();
    if (page && vc.homepage && loadable(*vc.homepage)) page->loadRequest(*vc.homepage, requestTimeout);
}

}  // namespace vantiro
