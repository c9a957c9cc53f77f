// Grab: a live agent picked up by a tap, carried where the device looks and
// turned by a pan; its sheet reads about it, clones it or deletes it, and
// leaving puts it down.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Grab : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // A tap on an agent's "LIVEAGENT" node. False when the tap is not used
    // (in the Camera, or for a body no listed agent owns).
    bool grabAgent(const NodePtr& hit);
    void launchGrab();
    // The exit: the agent is put down and Home comes back.
    void exitGrab();
    // The main button opens the carried agent's sheet.
    void showAgentSheet();
    // While the left button shows, the agent's actions have the screen.
    void tap();
    // The frame step: the carried body follows the plane at the centre, else 1 m ahead.
    void carryGrabbedAgent();
    // A pan turns the carried body about the vertical axis.
    void turnGrabbedAgent(UIGestureRecognizer& sender);
    // The info label button: the agent's name and its kind in turn.
    void toggleInfoTitle();
    // The info left button: the agent leaves at the next brain cycle, and Grab with it.
    void removeGrabbedAgent();
    // The info right button: a copy beside it, with the next identifier.
    void cloneAgent(const std::shared_ptr<Agent>& source);
    void releaseGrabbedAgent();
};

}  // namespace vantiro
