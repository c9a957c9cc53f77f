// While the brush, a sticker or a decoration is resized with a pinch, the
// chrome around the view steps aside and comes back when the pinch ends.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class PinchChrome : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // Hides seven elements when the pinch begins and shows six of them again
    // when it ends; the delete button only when there is something to delete.
    void follow(const UIGestureRecognizer& pinch, bool deleteShown);
};

}  // namespace vantiro
