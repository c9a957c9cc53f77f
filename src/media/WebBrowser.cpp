#include "media/WebBrowser.h"

namespace vantiro {

void WebBrowser::launchWeb(std::optional<std::string> /*url*/) {
    vc.enterToolMode(microapps::Web);
    // WebBrowser: loadPage
}

void WebBrowser::exitWeb() { vc.launchHome(); }

}  // namespace vantiro
