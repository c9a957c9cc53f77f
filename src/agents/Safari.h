// Safari: every tap or main-button press brings the next agent into the room.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Safari : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchSafari();
    void exitSafari();
    // The fourth left item opens the sub-panel with the nametag switch.
    void openNametagPanel();
    void tap(UIGestureRecognizer& sender);
};

}  // namespace vantiro
