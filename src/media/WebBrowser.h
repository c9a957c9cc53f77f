// The web view: a page shown over the room, left by the main or exit button.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <optional>
#include <string>

namespace vantiro {

class WebBrowser : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchWeb(std::optional<std::string> url = std::nullopt);
    // Ending editing dismisses the keyboard; nothing here takes text input yet.
    void exitWeb();
};

}  // namespace vantiro
