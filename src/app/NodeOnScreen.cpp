/*
 * Finds where a named node shows by walking the scene once and sending each match through the
 * drawn test, then the projection and screen tests. The match nearest the camera survives. Two
 * counts kept along the way pick the sentence returned when none does: not there, all hidden, or
 * drawn but out of view.
 */
#include "NodeOnScreen.h"

#include "platform/ui/TouchAcceptance.h"

#include <limits>
#include <optional>

namespace vantiro {
namespace {

// Hidden itself or under a hidden node, or faded out along the way.
bool isDrawn(const Node& node) {
    // Opacity multiplies up the parent chain: 0.5 under a parent at 0.5 counts as 0.25.
    float opacity = 1.0f;
    for (const Node* n = &node; n; n = n->parent().get()) {
        if (n->isHidden()) return false;
        opacity *= n->opacity();
    }
    return opacity >= minimumTouchableAlpha;
}

// The bounds are in the node's own space; w = 1 lets the transform's translation apply to their
// centre.
Vector3 worldMiddle(const Node& node) {
    const BoundingBox bounds = node.boundingBox();
    if (bounds.isEmpty()) return node.worldPosition();
    return Vector3(node.worldTransform() * Vector4(bounds.center(), 1.0f));
}

}  // namespace

std::variant<Vector2, std::string> screenPointOfNode(Platform& platform, const std::string& name) {
    const Matrix4 camera = platform.scene().cameraTransform();
    const Vector3 eye = translationOf(camera);
    const Viewport& viewport = platform.viewport();

    int named = 0;
    int drawn = 0;
    std::optional<Vector2> best;
    float bestDistance = std::numeric_limits<float>::max();
    platform.scene().rootNode()->enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) {
        if (node->name() != name) return;
        ++named;
        if (!isDrawn(*node)) return;
        ++drawn;
        const Vector3 middle = worldMiddle(*node);
        bool inFront = false;
        const Vector2 point = viewport.project(camera, middle, &inFront);
        // The far edges are exclusive: in a view 400 wide, x = 399.5 passes and 400 does not.
        if (!inFront || point.x < 0.0f || point.y < 0.0f || point.x >= viewport.width || point.y >= viewport.height) {
            return;
        }
        const float distance = glm::length(middle - eye);
        // On equal distances the node visited first stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    });
    if (best) return *best;
    if (named == 0) return "no node named \"" + name + "\" is in the scene";
    if (drawn == 0) return "every node named \"" + name + "\" is hidden";
    return "no node named \"" + name + "\" is on screen (" + std::to_string(drawn) +
           " in the scene, all behind the camera or outside the view)";
}

}  // namespace vantiro
