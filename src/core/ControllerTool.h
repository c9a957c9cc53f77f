// The base of every tool: a light view over the one controller. A tool owns
// operations, not state (its state is a struct of the controller, so the
// runner's dump sees it), and is made where it is used:
// `Brush(vc).launchBrush()`.
#pragma once

namespace vantiro {

class ViewController;

class ControllerTool {
public:
    explicit ControllerTool(ViewController& controller) : vc(controller) {}

protected:
    ViewController& vc;
};

}  // namespace vantiro
