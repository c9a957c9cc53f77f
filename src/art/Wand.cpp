/*
 * Selects a node in the scene and moves, scales, turns or deletes it. wandTap stores the node in
 * the shared temporaryDecoration record and raises three buttons to full alpha; the start methods
 * read that alpha as the sign of a selection before they enter a sub-mode, and exitSubmode returns
 * to the wand with the selection still in force. The pinch and pan steps take the record or node
 * they act on as an argument, so they work for a model that was not picked by a tap.
 */
#include "art/Wand.h"

#include "art/Decorations.h"
#include "art/PinchChrome.h"

#include "platform/Platform.h"
#include "platform/ui/gestures/UIPanGestureRecognizer.h"

#include <array>
#include <numbers>

namespace vantiro {

namespace {

// A dimmed main or corner button (alpha 0.2 after a deletion, 0.4 faded)
// means no art piece is selected: only a fully opaque one acts.
bool isFullyOpaque(const UIButton& button) { return button.alpha() == 1.0f; }

constexpr float nothingSelected = 0.2f;
constexpr double scaleStep = 0.03;

}  // namespace

// The alpha is more than looks: startIfSelected acts only at exactly 1.0, so dimming these buttons
// also bars the way into the sub-modes.
void Wand::setSelectionButtonsAlpha(float alpha) {
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setAlpha(alpha);
}

void Wand::launchWand() {
    vc.closeAssistantEditor();
    vc.enterMode(microapps::Wand);
    vc.setStatusText(std::string("3D Wand"));
    if (!vc.art.decosInScene.empty()) vc.rightMenuItemFour->setHidden(true);
    setSelectionButtonsAlpha(nothingSelected);
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton, vc.exitButton}) button->setHidden(false);
    vc.mainButton->setBackgroundImage(std::string("3D Wand Move Button"));
    vc.leftButton->setBackgroundImage(std::string("3D Wand Rotate Button"));
    vc.rightButton->setBackgroundImage(std::string("3D Wand Scale Button"));
    vc.leftMenuItemFour->setBackgroundImage(std::string("3D Wand Button"));
    // The catalogue's preview is put away while pieces are edited.
    vc.art.decoPointer->removeFromParentNode();
}

void Wand::launchPositioning() {
    launchWandSubmode(microapps::Positioning, "Positioning", "Move");
    if (const NodePtr& model = vc.art.temporaryDecoration.model) model->setWorldPosition(vc.pointInFrontOfCamera());
}

void Wand::launchScaling() { launchWandSubmode(microapps::Scaling, "Pinch to Scale", "Scale"); }
void Wand::launchRotating() { launchWandSubmode(microapps::Rotating, "Swipe to Rotate", "Rotate"); }

void Wand::launchWandSubmode(microapps mode, const std::string& statusText, const std::string& imageSuffix) {
    vc.enterMode(mode);
    vc.setStatusText(statusText);
    vc.exitButton->setHidden(true);
    vc.rightButton->setHidden(true);
    vc.leftButton->setHidden(true);
    vc.rightMenuItemFour->setHidden(true);
    vc.mainButton->setBackgroundImage(std::string("3D Wand Button"));
    vc.leftMenuItemFour->setBackgroundImage("3D Wand " + imageSuffix);
}

void Wand::exitWand() {
    if (const NodePtr& model = vc.art.temporaryDecoration.model) setCategoryBitMaskOfTree(*model, 1);
    setSelectionButtonsAlpha(1.0f);
    Decorations(vc).launchDecoration();
    vc.rightMenuItemFour->setHidden(vc.art.decosInScene.empty());
}

void Wand::exitSubmode() {
    launchWand();
    // launchWand dims the buttons to 0.2 as for no selection, so full alpha has to be set after
    // it; the piece itself stays in the record throughout.
    setSelectionButtonsAlpha(1.0f);
    vc.rightMenuItemFour->setHidden(false);
}

void Wand::wandTap(UIGestureRecognizer& sender) {
    const auto hit = vc.sceneHitAtTouch(sender);
    Decoration& selection = vc.art.temporaryDecoration;
    // A hit on an unnamed node returns before anything is changed, so the earlier selection, its
    // mask and the buttons stay as they were.
    if (hit && hit->node && hit->node->name().empty()) return;
    // The old selection gets mask 1 back before the new one gets 2, so a second tap on the same
    // piece leaves it marked.
    if (selection.model) setCategoryBitMaskOfTree(*selection.model, 1);
    if (!hit || !hit->node) {
        vc.setStatusText(std::string("3D Wand"));
        // After a miss the record still holds its model; the dimmed buttons are what stands for no
        // selection.
        setSelectionButtonsAlpha(nothingSelected);
        vc.rightMenuItemFour->setHidden(true);
        return;
    }
    vc.setStatusText(hit->node->name());
    setSelectionButtonsAlpha(1.0f);
    setCategoryBitMaskOfTree(*hit->node, 2);
    vc.rightMenuItemFour->setHidden(false);
    selection.model = hit->node;
    vc.playUISound("UISound - Soft Tap");
}

void Wand::deleteSelection() {
    const NodePtr& model = vc.art.temporaryDecoration.model;
    if (!model) return;
    model->removeFromParentNode();
    vc.rightMenuItemFour->setHidden(true);
    vc.playUISound("UISound - Undo");
    vc.setStatusText(std::string("Deleted"));
    // The model stays in the record here too, so it is this dimming that makes the buttons answer
    // "No Art Selected!".
    setSelectionButtonsAlpha(nothingSelected);
    vc.scheduleRefreshLabel(1.5);
}

void Wand::startPositioning() { startIfSelected(*vc.mainButton, &Wand::launchPositioning); }
void Wand::startScaling() { startIfSelected(*vc.rightButton, &Wand::launchScaling); }
void Wand::startRotating() { startIfSelected(*vc.leftButton, &Wand::launchRotating); }

void Wand::startIfSelected(const UIButton& button, void (Wand::*launchSubmode)()) {
    if (isFullyOpaque(button)) {
        (this->*launchSubmode)();
    } else {
        vc.showTransientStatus("No Art Selected!", 2.0);
    }
}

void Wand::backToDecorationPanel() {
    vc.exitButtonTapped();
    vc.openAssistantEditor();
}

void Wand::moveSelection() {
    const NodePtr& model = vc.art.temporaryDecoration.model;
    if (!model) return;
    const pointerContext context = vc.planeContextAtCentre();
    // There are three cases: without a hit position the piece goes ahead of the camera, a position
    // on a plane moves it there, and a position that is not on a plane leaves it where it was.
    if (!context.hitPosition) model->setWorldPosition(vc.pointInFrontOfCamera());
    if (context.planeHit == true && context.hitPosition) model->setWorldPosition(*context.hitPosition);
}

void Wand::scaleByPinch(Decoration& record, const UIGestureRecognizer& pinch) {
    const float velocity = pinchVelocity(pinch);
    const double before = record.scale;
    // Each event changes the scale by 0.03, however fast the pinch. With a maximum of 10, 9.99
    // still steps to 10.02 and the next event is refused; with a very small minimum, 0.04 steps to
    // 0.01 and stops there.
    if (velocity > 0.0f && record.scale < record.maxScale) record.scale += scaleStep;
    // The limit is tested before the step, so a small lower limit alone
    // would let the scale reach zero or below and turn the model inside out.
    if (velocity < 0.0f && record.scale > record.minScale && record.scale > scaleStep) record.scale -= scaleStep;
    if (record.scale != before) {
        if (record.model) record.model->setScale(Vector3(static_cast<float>(record.scale)));
        vc.selectionHaptic();
    }
    if (vc.debugView) vc.setStatusText(decimalText(record.scale));
}

void Wand::rotateByPan(Node& node, UIGestureRecognizer& pan) {
    const auto* recognizer = dynamic_cast<const UIPanGestureRecognizer*>(&pan);
    if (!recognizer) return;
    // One unit of horizontal travel turns the node by one degree, with the sign reversed: with
    // currentAngleY at 0, a travel of 90 gives a yaw of about -1.57. The other two angles are
    // written back as they were read.
    Vector3 euler = node.eulerAngles();
    // The angle is set, not added to: every pan starts again from `currentAngleY`.
    euler.y = -(vc.vr.currentAngleY + recognizer->translationInView().x * std::numbers::pi_v<float> / 180.0f);
    node.setEulerAngles(euler);
}

void Wand::scaleSelection(UIGestureRecognizer& pinch) {
    scaleByPinch(vc.art.temporaryDecoration, pinch);
    // Only these four step aside: the corner buttons are already hidden here.
    const std::array<ViewRef, 4> chrome = {vc.mainButton, vc.exitButton, vc.leftMenuItemFour, vc.statusLabel};
    PinchChrome(vc).follow(pinch, chrome);
}

void Wand::scaleShownModel(UIGestureRecognizer& pinch) { scaleByPinch(vc.art.temporaryDecoration, pinch); }

void Wand::rotateShownModel(UIGestureRecognizer& pan) {
    if (const NodePtr& model = vc.art.temporaryDecoration.model) rotateByPan(*model, pan);
}

}  // namespace vantiro
