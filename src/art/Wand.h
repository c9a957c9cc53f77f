// The wand: selects a placed piece, then moves (Positioning), scales or
// rotates it in a sub-mode whose main button leads back to the wand.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <string>

namespace vantiro {

class Wand : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchWand();
    void launchPositioning();
    void launchScaling();
    void launchRotating();
    // Shared by the two transform sub-modes: status text and the fourth left
    // item's image "3D Wand " + suffix.
    void launchWandSubmode(microapps mode, const std::string& statusText, const std::string& imageSuffix);
    // The selection becomes hit-testable again and the catalogue returns.
    void exitWand();
    // Positioning, Scaling and Rotating all return to the wand.
    void exitSubmode();

    // The corner and main buttons act only while a piece is selected (the
    // button fully opaque); otherwise they say so for 2 s.
    void startPositioning();
    void startScaling();
    void startRotating();
    // The fourth left item: back to the catalogue with its sub-panel open.
    void backToDecorationPanel();
    // Positioning's frame step: the selection follows the plane at the centre, else 1 m ahead.
    void moveSelection();

private:
    void startIfSelected(const UIButton& button, void (Wand::*launchSubmode)());
};

}  // namespace vantiro
