// Grab: a live agent carried in front of the device, its sheet of actions
// (name, remove, clone) and its release on leaving.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Grab : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchGrab();
    void exitGrab();
    // The main button opens the carried agent's sheet.
    void showAgentSheet();
    // While the left button shows, the agent's actions have the screen.
    void tap();
    // The frame step: the carried body follows the plane at the centre, else 1 m ahead.
    void carryGrabbedAgent();
};

}  // namespace vantiro
