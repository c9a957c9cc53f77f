// The per-frame pointer update: each mode keeps its pointer object where the
// device looks. A step whose object is absent (no model, no grabbed agent,
// no catalogue entry) does nothing that frame. The steps of tools that are
// not built yet are marked with a comment naming the tool.
//
// Map: updatePointers (the per-mode table) | the decoration preview and its
// anchoring rule.
#include "core/ViewController.h"

#include "platform/Platform.h"

namespace vantiro {

namespace {

// Where a decoration with `rule` stands for the centre's plane context, and
// whether the rule lets it stand there (opacity 1.0) or not (0.4).
struct Placement {
    bool onHit = false;
    float opacity = 1.0f;
};

constexpr float allowed = 1.0f;
constexpr float refused = 0.4f;

Placement placementFor(Surface rule, const pointerContext& context) {
    if (context.planeHit != true) {
        const bool floats = rule == Surface::airOnly || rule == Surface::anySurface;
        return {false, floats ? allowed : refused};
    }
    // A plane that does not say how it stands counts as a floor.
    const bool vertical = context.vertical.value_or(false);
    switch (rule) {
        case Surface::airOnly: return {false, allowed};
        case Surface::anySurface:
        case Surface::anyPlane: return {true, allowed};
        case Surface::wallsOnly: return vertical ? Placement{true, allowed} : Placement{false, refused};
        case Surface::floorsOnly: return vertical ? Placement{false, refused} : Placement{true, allowed};
    }
    return {false, allowed};
}

}  // namespace

void ViewController::updatePointers() {
    switch (currentApp) {
        case microapps::Brush:
            // The brush frame step (tip and stroke building): filled by the brush tool.
            break;
        case microapps::Sticker:
            // The sticker preview step: filled by the sticker tool.
            break;
        case microapps::Decoration:
            updateDecorationPreview();
            break;
        case microapps::Positioning:
            if (const NodePtr& model = temporaryDecoration.model) {
                const pointerContext context = planeContextAtCentre();
                if (!context.hitPosition) model->setWorldPosition(pointInFrontOfCamera());
                if (context.planeHit == true && context.hitPosition) model->setWorldPosition(*context.hitPosition);
            }
            break;
        case microapps::Wand:
            // While trajectoryEnabled, drawTrajectory towards the centre: filled by the projectiles' trajectory.
            break;
        case microapps::Grab:
            if (grabbedAgent && grabbedAgent->body) {
                const pointerContext context = planeContextAtCentre();
                grabbedAgent->body->setWorldPosition(context.hitPosition.value_or(pointInFrontOfCamera()));
            }
            break;
        case microapps::Ruler:
            // The ruler pointer step (currentRulerPointer, the live reading): filled by the ruler tool.
            break;
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::Credits:
            // The shown prop floats ahead; its orientation belongs to the pans.
            if (const NodePtr& model = temporaryDecoration.model) model->setWorldPosition(pointInFrontOfCamera());
            break;
        default:
            break;
    }
}

void ViewController::updateDecorationPreview() {
    if (!vrMode) removeLastPointer();
    const pointerContext context = planeContextAtCentre();
    if (currentDeco < 0 || static_cast<std::size_t>(currentDeco) >= decorationBook.size()) return;
    const Decoration& entry = decorationBook[static_cast<std::size_t>(currentDeco)];
    if (!entry.model) return;
    decoPointer = entry.model;
    if (!vrMode) removeLastPointer();

    // At the root first, so the position below is a world position.
    platform_.scene().rootNode()->addChildNode(decoPointer);
    // A hit position without a plane hit is no answer either way: the preview stays as it was.
    const bool undecided = context.hitPosition && context.planeHit != true;
    if (!undecided) {
        // An entry without a rule sits on whatever it finds.
        const Placement placement = placementFor(entry.anchoring.value_or(Surface::anySurface), context);
        decoPointer->setPosition(placement.onHit && context.hitPosition ? *context.hitPosition
                                                                        : pointInFrontOfCamera());
        decoPointer->setOpacity(placement.opacity);
    }
    // Earlier frames' previews are detached and read by nothing: the list keeps only the live one.
    pointersInScene.assign(1, decoPointer);
}

}  // namespace vantiro
