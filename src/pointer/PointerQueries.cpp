// Where the device looks and what lies there: the AR hit tests against
// planes and feature points, the scene hit tests at the centre and under a
// finger, and the point 1 m straight ahead of the camera.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"

namespace vantiro {

namespace {

Vector2 centreOf(const Viewport& viewport) { return {viewport.width * 0.5f, viewport.height * 0.5f}; }

// The first feature point along the ray through `point`, if any.
std::optional<Vector3> firstFeaturePoint(ARSession& session, Vector2 point) {
    const auto results = session.hitTest(point, ARHitTestResultType::featurePoint);
    if (results.empty()) return std::nullopt;
    return translationOf(results.front().worldTransform);
}

}  // namespace

pointerContext ViewController::planeContextAtCentre() const {
    pointerContext context;
    const auto results =
        platform_.session().hitTest(centreOf(platform_.viewport()), ARHitTestResultType::existingPlaneUsingExtent);
    if (results.empty()) return context;
    const ARHitTestResult& first = results.front();
    context.planeHit = true;
    context.hitPosition = translationOf(first.worldTransform);
    // Only a plane anchor says which way its surface stands.
    if (const auto* plane = dynamic_cast<const ARPlaneAnchor*>(first.anchor.get())) {
        context.vertical = plane->alignment() == ARPlaneAlignment::vertical;
    }
    return context;
}

pointerContext ViewController::featureContextAtCentre() const {
    pointerContext context;
    if (auto point = firstFeaturePoint(platform_.session(), centreOf(platform_.viewport()))) {
        context.planeHit = true;
        context.hitPosition = *point;
    }
    return context;
}

Vector3 ViewController::featurePointAtCentre() const {
    return firstFeaturePoint(platform_.session(), centreOf(platform_.viewport())).value_or(Vector3(0.0f));
}

Vector3 ViewController::featurePointAtTouch(UIGestureRecognizer& sender) const {
    return firstFeaturePoint(platform_.session(), sender.locationInView()).value_or(Vector3(0.0f));
}

std::optional<HitTestResult> ViewController::sceneHitAtCentre() {
    HitTestOptions options;
    options.firstFoundOnly = true;
    auto results = platform_.scene().hitTest(centreOf(platform_.viewport()), platform_.viewport(), options);
    if (results.empty()) return std::nullopt;
    return results.front();
}

std::optional<HitTestResult> ViewController::sceneHitAtTouch(UIGestureRecognizer& sender) {
    HitTestOptions options;
    options.firstFoundOnly = true;
    auto results = platform_.scene().hitTest(sender.locationInView(), platform_.viewport(), options);
    if (results.empty()) return std::nullopt;
    return results.front();
}

Vector3 ViewController::pointInFrontOfCamera() const {
    const Matrix4& view = platform_.cameraNode()->worldTransform();
    return translationOf(view) + forwardOf(view);
}

}  // namespace vantiro
