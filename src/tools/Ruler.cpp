// Map: entry and exit; the two points and the measurement; the frame step
// with the live reading; units; reset; the photo of a measurement.
#include "tools/Ruler.h"

#include "tools/Camera.h"
#include "tools/MeasurementNodes.h"
#include "tools/RulerReading.h"
#include "tutorials/Tutorials.h"

#include "platform/Platform.h"
#include "platform/scene/GeometryCache.h"

#include <glm/geometric.hpp>

namespace vantiro {

namespace {

constexpr int kShutterSound = 1108;
// In metres, so the line is 7 mm thick.
constexpr float kLineRadius = 0.0035f;
// Feature points count only while the pointer stands within reach of the device.
constexpr float kFeatureReach = 1.0f;
// The scale multiplies the pointer's own size: the default sphere of radius 0.01 m shrinks to 5 mm
// on a surface.
constexpr float kPointerOnSurfaceOpacity = 0.6f, kPointerOnSurfaceScale = 0.5f;
constexpr float kPointerInAirScale = 0.005f;

// A point's name doubles as the ruler's state. placeRulerPoint() names the nodes "A" and "B", and
// an empty name means the point isn't set. Code that renames these nodes changes what the next
// press does.
bool isAnchored(const NodePtr& point) { return point && !point->name().empty(); }

void setHidden(bool hidden, std::initializer_list<ViewRef> views) {
    for (const auto& view : views) view->setHidden(hidden);
}

}  // namespace

// --- entry and exit ---

void Ruler::launchRuler() {
    vc.enterMode(microapps::Ruler);
    vc.setStatusText(std::string("3D Ruler"));
    // Red marks the idle ruler; placeRulerPoint() turns the pointer blue while A waits for B.
    paintPointer(rulerColour::red);
    vc.mainButton->setBackgroundImage(std::string("3D Ruler"));
    setHidden(false, {vc.mainButton, vc.bookbagView});
    setHidden(true, {vc.leftMenuItemOne, vc.leftMenuItemTwo, vc.leftMenuItemThree, vc.rightMenuItemOne,
                     vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.rightMenuItemFour});
    vc.leftMenuItemThree->setBackgroundImage(std::string("Camera (Buttonless)"));
    vc.rightMenuItemFour->setBackgroundImage(std::string("Vantiro Delete"));
    vc.rightMenuItemFourLabel->setText(std::string());
    vc.settingsView->setHidden(false);
    setHidden(true, {vc.leftButton, vc.rightButton});
    vc.exitButton->setHidden(false);
    vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    vc.assistantEditorOpen = false;
    Tutorials(vc).startUnlessComplete(tutorial::Ruler);
    vc.selectionHaptic();
}

void Ruler::exitRuler() {
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.rightMenuItemThree->setEnabled(true);
    vc.settingsView->setHidden(true);
    for (const auto& item : {vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.leftMenuItemOne, vc.leftMenuItemTwo}) {
        item->setHidden(false);
    }
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFour->setTitle(std::nullopt);
    vc.leftMenuItemFourStockView();
    vc.rightMenuItemFourStockView();
    vc.removeLastPointer();
    vc.disablePan();
    // A point A waiting for its B is forgotten: the next visit starts idle
    // rather than reading from a point the user no longer sees.
    RulerState& state = vc.ruler;
    // True only between the two presses. A finished measurement has had both names cleared
    // already, so its line and label are left alone here.
    if (isAnchored(state.measurementA)) {
        state.measurementA->removeFromParentNode();
        state.measurementA->setName("");
        state.measurementB->setName("");
    }
    vc.launchHome();
}

// --- points and the measurement ---

void Ruler::tap() {
    if (vc.assistantEditorOpen) {
        vc.closeAssistantEditor();
    } else {
        placeRulerPoint();
    }
}

// Unlike tap(), which spends the touch on closing the sub-panel, this goes on to place a point.
void Ruler::mainButton() {
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
    placeRulerPoint();
}

// Alternates between two steps, told apart by the name of point A. With A unset it clears the last
// measurement and anchors A; with A set it anchors B, builds the line and label, and clears both
// names so that the next press starts over.
void Ruler::placeRulerPoint() {
    RulerState& state = vc.ruler;
    const NodePtr& pointer = state.currentRulerPointer;
    const NodePtr& root = vc.platform().scene().rootNode();
    if (isAnchored(state.measurementA)) {
        if (isAnchored(state.measurementB)) return;
        state.measurementB->setName("B");
        // The world position is stored because the line and label built from it hang directly
        // under the root node.
        state.measurementB->setPosition(pointer->worldPosition());
        paintPointer(rulerColour::red);

        const Vector3 a = state.measurementA->position(), b = state.measurementB->position();
        state.measurementLine = makeLineNode(a, b, kLineRadius, rulerColour::grey, Node::make());
        root->addChildNode(state.measurementLine);

        // The reading is rounded to the millimetre before the unit is applied. Points 0.3048 m
        // apart count as 0.305 m, which reads "30.5 CM" or "12.01 IN".
        const std::string reading = formatRulerReading(a, b, state.centimeterMode);
        vc.setStatusText(reading);
        // During the tutorial the value stays to be read.
        if (vc.tutorials.tutName != "Ruler") vc.scheduleRefreshLabel(3.0);

        state.measurementValueLabelNode = makeMeasurementLabel(reading, a, b);
        root->addChildNode(state.measurementValueLabelNode);
        state.measurementValueLabelNode->setConstraints({vc.billboardConstraint});

        // Clearing the names ends the measurement and stops the live reading, while the line and
        // label stay in the room until the next resetRuler().
        state.measurementA->setName("");
        state.measurementB->setName("");
        vc.mainButton->setBackgroundImage(std::string("3D Ruler"));
        vc.selectionHaptic();
        return;
    }
    // Has to come first: it removes the previous line and label, but also clears the names, paints
    // the pointer red and hides the delete button. The steps below set these anew for the waiting
    // point A.
    resetRuler();
    // Starts the list over with just the live pointer; resetRuler() has already taken the older
    // ones out of the scene.
    state.rulerNodes = {pointer};
    root->addChildNode(pointer);
    paintPointer(rulerColour::blue);
    vc.setStatusText(std::string("3D Ruler"));
    state.measurementA->removeFromParentNode();
    state.measurementB->removeFromParentNode();
    state.measurementB->setName("");
    state.measurementA->setName("A");
    state.measurementA->setPosition(pointer->worldPosition());
    vc.rightMenuItemFour->setEnabled(true);
    vc.rightMenuItemFour->setHidden(false);
    vc.mainButton->setBackgroundImage(std::string("Vantiro Anchor Button"));
    vc.selectionHaptic();
}

// Chooses the pointer's place in order of preference: a plane hit, then a feature point within
// reach, then a spot in front of the camera. The live reading comes last because it needs the
// position chosen in this frame.
void Ruler::updateRulerPointer() {
    RulerState& state = vc.ruler;
    const NodePtr& pointer = state.currentRulerPointer;
    if (!pointer) return;
    // A disabled pointer merely follows the camera: the surface search, the list upkeep and the
    // live reading are all skipped.
    if (vc.pointerDisabled) {
        pointer->setPosition(vc.pointInFrontOfCamera());
        return;
    }
    const pointerContext onPlane = vc.planeContextAtCentre();
    std::optional<Vector3> surface = onPlane.hitPosition;
    if (!surface) {
        const Vector3 cameraPosition = vc.platform().cameraNode()->worldPosition();
        const pointerContext onFeature = vc.featureContextAtCentre();
        // The distance is taken to where the pointer stood after the last frame, not to the new
        // hit. A pointer left 1.4 m away ignores the feature point and moves in front of the
        // camera, and the next frame is judged from there.
        if (onFeature.hitPosition && glm::distance(pointer->position(), cameraPosition) <= kFeatureReach) {
            surface = onFeature.hitPosition;
        }
    }
    if (surface) {
        // The opacity and scale are set in both branches, since the pointer can change between
        // surface and air from one frame to the next.
        pointer->setOpacity(kPointerOnSurfaceOpacity);
        pointer->setScale(Vector3(kPointerOnSurfaceScale));
        pointer->setPosition(*surface);
    } else {
        pointer->setOpacity(1.0f);
        pointer->setScale(Vector3(kPointerInAirScale));
        pointer->setPosition(vc.pointInFrontOfCamera());
    }
    // The lists need the live pointer last, not one entry per frame.
    for (auto* list : {&vc.pointer.pointersInScene, &state.rulerNodes}) {
        // Comparing with the last entry is enough: the same pointer adds nothing on later frames,
        // while a replaced pointer is appended once.
        if (list->empty() || list->back() != pointer) list->push_back(pointer);
    }
    const NodePtr& root = vc.platform().scene().rootNode();
    // Reattaches a pointer that was taken out of the scene or replaced, and leaves one already
    // under the root alone.
    if (pointer->parent() != root) root->addChildNode(pointer);

    if (isAnchored(state.measurementA)) {
        // The pointer hangs under the root by now, so its position can be compared with the world
        // position stored in A.
        vc.setStatusText(formatRulerReading(state.measurementA->position(), pointer->position(), state.centimeterMode));
    }
}

// --- units and reset ---

void Ruler::unitsOrTutorialStep() {
    // The open sub-panel is tested first, so the units can be switched even while the ruler
    // tutorial runs.
    if (vc.assistantEditorOpen) {
        toggleRulerUnits();
    } else if (vc.tutorials.tutName == "Ruler") {
        Tutorials(vc).nextStep();
    } else {
        vc.openAssistantEditor();
    }
}

void Ruler::toggleRulerUnits() {
    RulerState& state = vc.ruler;
    // A live reading shows the new unit on its next frame. A label already standing in the room
    // keeps the text it was made with.
    state.centimeterMode = !state.centimeterMode;
    vc.leftMenuItemFour->setTitle(std::string(state.centimeterMode ? "CM" : "IN"));
    vc.showTransientStatus(state.centimeterMode ? "Centimeters" : "Inches", 1.5);
    // The unit is the user's choice for good: the next start reads it back.
    vc.platform().defaults().setBool("centiMode", state.centimeterMode);
    vc.platform().defaults().synchronize();
}

// Brings the ruler back to idle from any point of a measurement. The nodes are detached rather
// than dropped: RulerState keeps A and B, and placeRulerPoint() uses the same two again.
void Ruler::resetRuler() {
    RulerState& state = vc.ruler;
    vc.mainButton->setBackgroundImage(std::string("3D Ruler"));
    paintPointer(rulerColour::red);
    vc.rightMenuItemFour->setHidden(true);
    for (const NodePtr& node : state.rulerNodes) {
        // The live pointer is spared, so it stays in view; what goes are earlier pointers still in
        // the list.
        if (node && node != state.currentRulerPointer) node->removeFromParentNode();
    }
    for (const NodePtr& node :
         {state.measurementLine, state.measurementValueLabelNode, state.measurementA, state.measurementB}) {
        if (node) node->removeFromParentNode();
    }
    // With both names empty, isAnchored() is false for each point and the next press places a new
    // A.
    state.measurementB->setName("");
    state.measurementA->setName("");
    vc.refreshLabel();
}

void Ruler::deleteMeasurement() {
    resetRuler();
    vc.selectionHaptic();
}

void Ruler::paintPointer(const LinearColor& colour) {
    // Only the sphere is painted; the tutorial's ruler model keeps its looks.
    const NodePtr& pointer = vc.ruler.currentRulerPointer;
    // Also returns when there is no pointer or it has no geometry, so callers need not check
    // first.
    if (!pointer || !pointer->geometry() || pointer->geometry()->kind() != GeometryKind::sphere) return;
    // A cached sphere per colour: the cached material itself is never changed.
    pointer->setGeometry(GeometryCache::sphere(pointer->geometry()->dimensions().x, GeometryCache::material(colour)));
}

// --- the photo of a measurement ---

void Ruler::takeRulerSnapshot() {
    vc.rightButton->setAlpha(1.0f);
    // Hidden before the snapshot so that the pointer isn't in the picture; showMeasuringChrome()
    // brings it back.
    if (vc.ruler.currentRulerPointer) vc.ruler.currentRulerPointer->setHidden(true);
    Image photo = vc.platform().services().arViewSnapshotter->snapshot();
    vc.closeAssistantEditor();
    setHidden(true, {vc.exitButton, vc.bookbagView});
    // The tutorial button serves as the photo's preview, and keepOrDropPhoto() takes its
    // visibility as a sign that a photo waits.
    setHidden(false, {vc.tutorialButton, vc.leftButton, vc.rightButton});
    vc.rightMenuItemFour->setHidden(true);
    // These images must match the routing in leftButton() and rightButton(), which swap by the
    // same leftyMode flag.
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? "Delete Photo Button" : "Save Photo Button"));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Save Photo Button" : "Delete Photo Button"));
    setHidden(true, {vc.mainButton, vc.statusLabel});
    // The preview gets its own copy, made before the photo is moved into the camera state below.
    vc.tutorialButton->setDecodedBackgroundImage(std::make_shared<const Image>(photo));
    // The measurement's photo has no node in the room: nothing to unpin later.
    vc.camera.quedNode.reset();
    vc.camera.quedPhoto = std::move(photo);
    vc.platform().services().systemSounds->playSystemSound(kShutterSound);
}

// Right-handed the left button keeps the waiting photo and the right one
// drops it; left-handed the other way round.
void Ruler::leftButton() { keepOrDropPhoto(!vc.leftyMode); }
void Ruler::rightButton() { keepOrDropPhoto(vc.leftyMode); }

void Ruler::keepOrDropPhoto(bool keep) {
    // Both conditions are needed: the preview has to be showing and a photo has to be held,
    // otherwise the press does nothing.
    if (vc.tutorialButton->isHidden() || !vc.camera.quedPhoto) return;  // no photo waits
    if (!keep) {
        Camera(vc).discardQuedPhoto();
        showMeasuringChrome();
        return;
    }
    // The save reports back through a callback, so the controller is held weakly and locked only
    // when the answer comes.
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    Camera(vc).saveQuedPhoto([target] {
        if (auto strong = target.lock()) Ruler(*strong->controller).showMeasuringChrome();
    });
}

void Ruler::showMeasuringChrome() {
    // The answer to a save can arrive after the ruler was left; another mode's buttons must not be
    // changed then.
    if (vc.currentApp != microapps::Ruler) return;
    setHidden(false, {vc.exitButton, vc.statusLabel, vc.mainButton, vc.bookbagView, vc.rightMenuItemFour});
    if (vc.ruler.currentRulerPointer) vc.ruler.currentRulerPointer->setHidden(false);
}

}  // namespace vantiro
