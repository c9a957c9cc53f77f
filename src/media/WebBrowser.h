// The web view: a page shown over the room with only the exit button, left
// by the main or exit button. Pages load with a plain request and a 60 s
// time-out; the view handles navigation from there.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <optional>
#include <string>

namespace vantiro {

class WebBrowser : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    static constexpr double requestTimeout = 60.0;

    // Without an address (a return to Web from elsewhere) the home page opens.
    void launchWeb(std::optional<std::string> url = std::nullopt);
    // Shows the view and loads `url`, except the home page when it is the
    // page already shown: that page stays, scrolled as it was.
    void loadWebPage(const std::string& url);
    // Ending editing dismisses the keyboard; nothing here takes text input yet.
    void exitWeb();
    // The world reset loads the home page behind the scenes, view hidden.
    void preloadHomePage();
    // The frame and the page off screen.
    void hideWebView();
    // http, https and the app's own pages; anything else is refused with a console line.
    bool loadable(const std::string& url);
};

}  // namespace vantiro
