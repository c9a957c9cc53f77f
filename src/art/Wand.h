// The wand: selects a placed piece (or any named node) with a tap, then
// moves (Positioning), scales or rotates it in a sub-mode whose main button
// leads back to the wand, or deletes it. The pinch and pan steps here also
// serve the catalogue's preview and the props other modes show.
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

    // The first node a scene hit finds at the touch is selected when it has
    // a name (outlined: category mask 2 on its tree); a miss clears the selection.
    void wandTap(UIGestureRecognizer& sender);
    // The selection leaves the room; it stays listed among the placed pieces.
    void deleteSelection();

    // The corner and main buttons act only while a piece is selected (the
    // button fully opaque); otherwise they say so for 2 s.
    void startPositioning();
    void startScaling();
    void startRotating();
    // The fourth left item: back to the catalogue with its sub-panel open.
    void backToDecorationPanel();
    // Positioning's frame step: the selection follows the plane at the centre, else 1 m ahead.
    void moveSelection();

    // A pinch grows or shrinks the record's model by 0.03 per event within
    // its limits (tested before the step, so it may end 0.03 past one).
    void scaleByPinch(Decoration& record, const UIGestureRecognizer& pinch);
    // The node's yaw follows the pan's horizontal travel from `currentAngleY`.
    void rotateByPan(Node& node, UIGestureRecognizer& pan);
    // Scaling: the selection, with the chrome stepping aside while pinching.
    void scaleSelection(UIGestureRecognizer& pinch);
    // The prop a mode shows (the shared record's model), scaled or turned.
    void scaleShownModel(UIGestureRecognizer& pinch);
    void rotateShownModel(UIGestureRecognizer& pan);

private:
    void startIfSelected(const UIButton& button, void (Wand::*launchSubmode)());
    void setSelectionButtonsAlpha(float alpha);
};

}  // namespace vantiro
