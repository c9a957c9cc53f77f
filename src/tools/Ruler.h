// The 3D ruler: points placed where the device looks, the line between them
// and its reading in metres or centimetres.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Ruler : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchRuler();
    void exitRuler();
    // A tap closes the sub-panel, else places a point.
    void tap();
    // The fourth left item: with the sub-panel open it switches the units;
    // closed, it advances the ruler tutorial while one runs, else opens the
    // sub-panel.
    void unitsOrTutorialStep();
};

}  // namespace vantiro
