// The flight tutorial of the virtual worlds: tips in the tips label, one
// after the other on timers, once per run (and never again once stored).
#pragma once

#include "core/ControllerTool.h"

namespace vantiro {

class FlightTutorial : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void vrTutStep1();
    void vrTutStep2();
    void vrTutStep3();
    void vrTutStep4();

private:
    // One step pending at a time: starting again replaces the pending one.
    void after(double seconds, void (FlightTutorial::*step)(), const char* name);
};

}  // namespace vantiro
