// Stickers: flat images that face the viewer or stick to what they hit.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Stickers : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchSticker();
    void exitSticker();
    // A tap closes the sub-panel; otherwise it places a sticker.
    void tap(UIGestureRecognizer& sender);
};

}  // namespace vantiro
