// The 3D clock with its stopwatch and countdown.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class ClockTool : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchClock();
    // A timer that still runs keeps its reading in the tips label.
    void exitClock();
    // "3D Clock" while no timer is set; a set timer's display is the clock's own.
    ModeStatusText statusText() const;
};

}  // namespace vantiro
