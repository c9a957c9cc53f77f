// Cinematic mode: the screen cleared of chrome for filming; a hold or a
// double tap leaves it.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Cinematic : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchCinematic();
    // The nametags of the agents that want them come back with the chrome.
    void exitCinematic();
    // A hold leaves once, as it is recognised.
    void longPress(UIGestureRecognizer& sender);
};

}  // namespace vantiro
