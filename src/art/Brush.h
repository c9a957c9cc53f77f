// The 3D brush: strokes painted in the air while the main button is held.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Brush : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchBrush();
    void exitBrush();
    // The brush paints while the main button is held (the frame step reads
    // its highlight); a tap alone only says so on the console.
    void mainButtonTapped();
    // Painting follows the main button, not taps: a tap only closes the sub-panel.
    void tap();
    // "3D Brush", or the style's own name.
    ModeStatusText statusText() const;
};

}  // namespace vantiro
