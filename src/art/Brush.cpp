/*
 * Paints by leaving copies of the brush tip behind, one per frame. The main button's highlight is
 * the switch: showPaintingChrome sets it, and updateBrush reads it to choose between adding the
 * new tip to strokesInScene and showing it as the idle pointer. The first frame without the
 * highlight packs the collected tips into one entry of penStrokes, which is the unit
 * undoLastStroke takes away. Colour, size, shape and style live in vc.art and are read afresh for
 * each tip, so a change shows from the next frame on.
 */
#include "art/Brush.h"

#include "art/ArtGeometry.h"
#include "art/PinchChrome.h"
#include "art/Stickers.h"
#include "tutorials/Tutorials.h"

#include "platform/Platform.h"

namespace vantiro {

namespace {

// Seven sizes in all, 0.03 to 0.09 in steps of 0.01. ArtState starts brushSize at the smallest,
// and stepBrushSize compares with both bounds by equality, so a new bound or step must still be
// hit exactly.
constexpr double smallestBrush = 0.03;
constexpr double largestBrush = 0.09;
constexpr double brushStep = 0.01;

}  // namespace

void Brush::launchBrush() {
    vc.enterToolMode(microapps::Brush);
    vc.enableLongPress(0.1);
    vc.mainButton->setBackgroundImage(std::string("3D Brush"));
    vc.rightMenuItemFour->setBackgroundImage(std::string("Vantiro Delete"));
    vc.rightMenuItemFourLabel->setText(std::string());
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? "Next Button" : "Previous Button"));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Previous Button" : "Next Button"));
    for (const auto& view : {vc.mainButton, vc.leftButton, vc.rightButton}) view->setHidden(false);
    vc.bookbagView->setHidden(false);
    for (const auto& item : {vc.leftMenuItemTwo, vc.leftMenuItemThree, vc.leftMenuItemOne, vc.rightMenuItemThree,
                             vc.rightMenuItemTwo, vc.rightMenuItemOne}) {
        item->setHidden(true);
    }
    vc.leftMenuItemFourLabel->setText(std::string());
    // Strokes from an earlier visit can still be undone, so the delete button depends on
    // penStrokes and not on this launch.
    vc.rightMenuItemFour->setHidden(vc.art.penStrokes.empty());
    vc.settingsView->setHidden(false);
    vc.enablePinch();
    vc.enableRightSwipe();
    vc.enableLeftSwipe();
    vc.disableDoubleTap();
    vc.disableUpSwipe();
    vc.disableDownSwipe();
    vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    // With the panel marked closed, the first tap on the fourth left item opens it instead of
    // picking "Metallic".
    vc.assistantEditorOpen = false;
    Tutorials(vc).startUnlessComplete(tutorial::Brush);
    // Has to come after the disables above, which would otherwise switch the vertical swipes off
    // again.
    if (vc.vr.vrMode) {
        // A virtual world keeps flying with the vertical swipes.
        vc.enableUpSwipe();
        vc.enableDownSwipe();
        vc.disablePan();
    }
}

void Brush::exitBrush() {
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.leftMenuItemOneStockView();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFourStockView();
    vc.rightMenuItemFourStockView();
    vc.settingsView->setHidden(true);
    for (const auto& view : {vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.rightButton, vc.leftButton}) {
        view->setHidden(false);
    }
    vc.assistantEditorOpen = false;
    vc.removeLastPointer();
    vc.disablePinch();
    vc.disableLongPress();
    vc.launchHome();
}

NodePtr Brush::makeBrushTip() {
    const ArtState& state = vc.art;
    // at() throws for an index outside the book, and a negative one becomes huge in the cast and
    // throws too; nextColor and previousColor therefore step through wrappedIndex.
    const Vector4 color = state.colorBook.at(static_cast<std::size_t>(state.currentColor));
    const bool sphere = state.brushShape == "Sphere";
    const std::string description = brushTipDescription(sphere, state.brushSize, color, state.brushStyle);
    // The lambda runs only when the description differs from the last one. A colour change in
    // mid-stroke thus makes a new geometry and leaves the one under the earlier tips as it was.
    auto tip = Node::make(vc.art.brushTipGeometry.get(
        description, [&] { return makeBrushTipGeometry(sphere, state.brushSize, color, state.brushStyle); }));
    // A cube is aligned with the screen; a sphere looks the same either way.
    if (!sphere) tip->setEulerAngles(vc.platform().cameraNode()->eulerAngles());
    // A position at the root is a world position, so the tip stays put when the camera moves on.
    tip->setPosition(vc.pointInFrontOfCamera());
    vc.platform().scene().rootNode()->addChildNode(tip);
    return tip;
}

void Brush::updateBrush() {
    // Made before the branch because both outcomes need it: it becomes part of the stroke or the
    // idle pointer.
    NodePtr tip = makeBrushTip();
    if (vc.mainButton->isHighlighted()) {
        showPaintingChrome(true);
        if (vc.assistantEditorOpen) vc.closeAssistantEditor();
        vc.art.strokesInScene.push_back(std::move(tip));
        return;
    }
    // Does nothing on ordinary idle frames, when no tips have been collected.
    finishStroke();
    // Comes before the assign below, which overwrites the list that refers to the previous idle
    // tip.
    vc.removeLastPointer();
    // The idle tip only shows where painting would start: taps and the
    // screen-centre queries look through it.
    tip->setHitTestable(false);
    vc.pointer.pointersInScene.assign(1, std::move(tip));
    showPaintingChrome(false);
}

// The first idle frame after a release turns the copies made since the
// press into one stroke.
void Brush::finishStroke() {
    ArtState& state = vc.art;
    if (state.strokesInScene.empty()) return;
    stroke finished;
    finished.nodes.reserve(state.strokesInScene.size());
    for (NodePtr& node : state.strokesInScene) {
        if (vc.debugView) {
            const std::string count = std::to_string(state.strokesInScene.size());
            vc.setStatusText(count);
            vc.logLine(count + " nodes counted in this stroke.");
        }
        // Moving leaves null pointers in strokesInScene, so the list is cleared right after the
        // loop and before anything else reads it.
        finished.nodes.push_back(std::move(node));
    }
    state.strokesInScene.clear();
    if (finished.nodes.empty()) return;
    vc.rightMenuItemFour->setHidden(false);
    if (vc.vr.vrMode && vc.vr.VRWorld) {
        // Strokes travel with the virtual world.
        for (const NodePtr& node : finished.nodes) reparentKeepingWorldTransform(node, vc.vr.VRWorld);
    }
    // Must stay last: the move empties `finished`, and the reparenting above still needs its
    // nodes.
    state.penStrokes.push_back(std::move(finished));
}

void Brush::showPaintingChrome(bool painting) {
    // More than decoration: the next updateBrush reads this highlight, so this line starts and
    // stops the painting. updateBrush calls back with the value it has just read, which keeps the
    // state unchanged.
    vc.mainButton->setHighlighted(painting);
    for (const auto& view : {vc.exitButton, vc.leftMenuItemFour}) view->setHidden(painting);
    vc.statusLabel->setHidden(painting);
    // The delete button comes back only with a finished stroke to undo.
    if (painting) vc.rightMenuItemFour->setHidden(true);
}

void Brush::mainButtonTapped() { vc.consoleLine("Main Button Tapped during Brush"); }

void Brush::tap() {
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
}

void Brush::paintWhileHeld(UIGestureRecognizer& sender) {
    switch (sender.state()) {
        // No node is made here. A hold that lasts 30 calls of updateBrush collects 30 tips, and
        // the first call after its end files them as one stroke.
        case GestureState::began:
            showPaintingChrome(true);
            if (vc.assistantEditorOpen) vc.closeAssistantEditor();
            break;
        // A hold that ends any way ends the stroke: a cancelled or failed one
        // must not leave the brush painting a node every frame.
        case GestureState::ended:
        case GestureState::cancelled:
        case GestureState::failed:
            showPaintingChrome(false);
            break;
        // Finger movement is ignored, because the tip follows the camera and not the touch.
        case GestureState::possible:
        case GestureState::changed:
        case GestureState::recognized: break;
    }
}

void Brush::pinch(UIGestureRecognizer& sender) {
    stepBrushSize(sender);
    PinchChrome(vc).follow(sender, !vc.art.penStrokes.empty());
}

void Brush::stepBrushSize(const UIGestureRecognizer& pinch) {
    const float velocity = pinchVelocity(pinch);
    // A reference into the shared state, so the next tip already has the new size.
    double& size = vc.art.brushSize;
    const double before = size;
    // The bounds are met exactly from either side (0.03 + 6 × 0.01 lands on
    // 0.09 in double arithmetic), so equality stops the steps.
    if (velocity > 0.0f && size != largestBrush && size >= smallestBrush) size += brushStep;
    // Only the sign of the velocity counts: a fast pinch moves one step per update like a slow
    // one, and zero passes neither test.
    if (velocity < 0.0f && size != smallestBrush && size <= largestBrush) size -= brushStep;
    // No haptic at a bound: spreading at 0.09 leaves the size as it was.
    if (size != before) vc.selectionHaptic();
}

void Brush::nextColor() {
    ArtState& state = vc.art;
    state.currentColor = wrappedIndex(state.currentColor, 1, state.colorBook.size());
}

void Brush::previousColor() {
    ArtState& state = vc.art;
    state.currentColor = wrappedIndex(state.currentColor, -1, state.colorBook.size());
}

// Other shape names are left untouched here, while makeBrushTip draws everything except "Sphere"
// as a box.
void Brush::toggleBrushShape() {
    // The item always offers the shape one would switch to.
    if (vc.art.brushShape == "Sphere") {
        vc.art.brushShape = "Cube";
        vc.leftMenuItemOne->setBackgroundImage(std::string("Brush Sphere"));
    } else if (vc.art.brushShape == "Cube") {
        vc.art.brushShape = "Sphere";
        vc.leftMenuItemOne->setBackgroundImage(std::string("Brush Cube"));
    }
}

void Brush::setBrushStyle(const std::string& style) {
    // Clears all three style items first, so callers highlight their own item after this call, not
    // before it.
    for (const auto& item : {vc.leftMenuItemTwo, vc.leftMenuItemThree, vc.leftMenuItemFour}) {
        vc.unhighlightUIButtonWithSelected(*item);
    }
    // "Neon" reads "Neon 3D Brush" here, while statusText gives "Neon Brush".
    vc.setStatusText(style.find("Default") != std::string::npos ? std::string("3D Brush") : style + " 3D Brush");
    vc.art.brushStyle = style;
}

void Brush::useDefaultStyle() {
    setBrushStyle("Default");
    vc.highlightUIButtonWithSelected(*vc.leftMenuItemTwo);
}

void Brush::useNeonStyle() {
    setBrushStyle("Neon");
    vc.highlightUIButtonWithSelected(*vc.leftMenuItemThree);
}

void Brush::editorOrMetallicStyle() {
    // The same item has two roles: the first tap opens the panel and leaves the style alone, a
    // second tap with the panel open picks "Metallic".
    if (!vc.assistantEditorOpen) {
        vc.openAssistantEditor();
        return;
    }
    setBrushStyle("Metallic");
    vc.highlightUIButtonWithSelected(*vc.leftMenuItemFour);
}

void Brush::undoLastStroke() {
    ArtState& state = vc.art;
    if (state.penStrokes.empty()) return;
    // Each node leaves whatever parent it has, the root or the virtual world that finishStroke
    // moved it to.
    for (const NodePtr& node : state.penStrokes.back().nodes) node->removeFromParentNode();
    state.penStrokes.pop_back();
    // Runs once the nodes are detached, so that stickers which left the scene with them can be
    // noticed.
    Stickers(vc).forgetStickersOutOfScene();
    vc.playUISound("UISound - Undo");
    vc.setStatusText("3D Brush");
    if (state.penStrokes.empty()) vc.rightMenuItemFour->setHidden(true);
}

ModeStatusText Brush::statusText() const {
    using Text = std::optional<std::string>;
    // A style without a branch here falls through to the plain name.
    if (vc.art.brushStyle == "Metallic") return Text{"Metallic Brush"};
    if (vc.art.brushStyle == "Neon") return Text{"Neon Brush"};
    return Text{"3D Brush"};
}

}  // namespace vantiro
