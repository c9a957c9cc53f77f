// SimulatedARSession's queries: screen hit tests and world-map capture.
#include <algorithm>
#include <cmath>

#include "platform/ar/SimulatedARSession.h"
#include "platform/foundation/PlatformLog.h"

namespace vantiro {
namespace {

// Answers two questions about the simulated session without changing it: what lies under a point
// on the screen, and what a saved map of the room would hold. hitTest gathers candidates from the
// feature points in view, the plane anchors and the room's own geometry, then sorts them by
// distance. getCurrentWorldMap first refuses while the session is not ready, then collects anchors
// and seen points. Feature points and room geometry are kept in room coordinates, so both methods
// take them through the inverse of worldOrigin_ before handing them out.
Matrix4 translation(const Vector3& at) { return glm::translate(Matrix4(1.0f), at); }

// The ray against one plane anchor: its infinite plane, and whether the hit
// lies inside the detected extent.
struct PlaneCrossing {
    float distance = 0.0f;
    Vector3 point{0.0f};
    bool insideExtent = false;
};

// Solves for the distance along the ray at which it meets the plane: from 1.5 above a floor,
// looking straight down, that is -1.5 / -1 = 1.5. Planes can be hit from either side.
std::optional<PlaneCrossing> crossPlane(const ARPlaneAnchor& plane, const Ray& ray) {
    const Matrix4& frame = plane.transform();
    // Column 1 is the anchor's y axis, which stands perpendicular to the plane.
    const Vector3 normal = glm::normalize(Vector3(frame[1]));
    const float facing = glm::dot(normal, ray.direction);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float t = glm::dot(translationOf(frame) - ray.origin, normal) / facing;
    if (t <= 0.0f) return std::nullopt;
    PlaneCrossing crossing;
    crossing.distance = t;
    crossing.point = ray.origin + t * ray.direction;
    // Measured in the anchor's frame from the plane's centre, which need not be the anchor's
    // origin. With centre x 0.5 and extent x 2, hits from -0.5 to 1.5 are inside, edges included.
    const Vector3 local = Vector3(glm::inverse(frame) * Vector4(crossing.point, 1.0f)) - plane.center();
    crossing.insideExtent = std::abs(local.x) <= plane.extent().x * 0.5f && std::abs(local.z) <= plane.extent().z * 0.5f;
    return crossing;
}

}  // namespace

std::vector<ARHitTestResult> SimulatedARSession::hitTest(Vector2 screenPoint, ARHitTestResultType types) const {
    std::vector<ARHitTestResult> results;
    // No results outside world tracking or before the session has a frame.
    if (kind_ != ARConfigurationKind::worldTracking || !frameTime_) return results;
    const Matrix4 camera = cameraTransform();
    const Ray ray = viewport_.rayThrough(camera, screenPoint);
    const Matrix4 toWorld = glm::inverse(worldOrigin_);

    if (hasFlag(types, ARHitTestResultType::featurePoint)) {
        // The nearest visible feature point within a narrow cone around the ray.
        const float minCosine = std::cos(kFeaturePointHitAngle);
        std::optional<ARHitTestResult> best;
        for (const auto index : view_.visiblePoints()) {
            // Brought into world coordinates because the ray starts from the camera's world
            // transform.
            const Vector3 point = Vector3(toWorld * Vector4(featurePoints_[index].position, 1.0f));
            const Vector3 offset = point - ray.origin;
            const float distance = glm::length(offset);
            // The dot product is the distance times the cosine of the angle to the ray, so the
            // cone test needs no division. A point at the camera itself has no direction and is
            // skipped.
            if (distance <= 0.0f || glm::dot(offset, ray.direction) < minCosine * distance) continue;
            if (best && best->distance <= distance) continue;
            best = ARHitTestResult{ARHitTestResultType::featurePoint, distance, translation(point), nullptr};
        }
        if (best) results.push_back(*best);
    }

    const bool wantExtent = hasFlag(types, ARHitTestResultType::existingPlaneUsingExtent);
    const bool wantInfinite = hasFlag(types, ARHitTestResultType::existingPlane);
    if (wantExtent || wantInfinite) {
        for (const auto& anchor : anchors_) {
            const auto plane = std::dynamic_pointer_cast<const ARPlaneAnchor>(anchor);
            if (!plane) continue;
            const auto crossing = crossPlane(*plane, ray);
            if (!crossing) continue;
            // One result per anchor: inside its extent it counts as the more
            // precise kind when that was asked for.
            ARHitTestResultType type;
            // When just the extent kind was asked for, a crossing outside the extent yields
            // nothing.
            if (wantExtent && crossing->insideExtent) {
                type = ARHitTestResultType::existingPlaneUsingExtent;
            } else if (wantInfinite) {
                type = ARHitTestResultType::existingPlane;
            } else {
                continue;
            }
            // Keeps the plane's orientation and moves the origin to the hit point.
            Matrix4 transform = plane->transform();
            transform[3] = Vector4(crossing->point, 1.0f);
            results.push_back({type, crossing->distance, transform, anchor});
        }
    }

    if (hasFlag(types, ARHitTestResultType::estimatedHorizontalPlane) && lightLevel_ >= kDarkLightLevel) {
        // A textured upward-facing surface under the ray, before any anchor exists for it.
        const Ray inRoom = viewport_.rayThrough(device_.pose(), screenPoint);
        if (const auto hit = castRay(room_, inRoom, kViewRange)) {
            const RoomSurface& surface = room_.surfaces[hit->surface];
            // The sign of the normal leaves out ceilings and undersides.
            if (surface.isHorizontal() && surface.normal.y > 0.0f && surface.isTextured()) {
                const Vector3 point = Vector3(toWorld * Vector4(hit->point, 1.0f));
                results.push_back({ARHitTestResultType::estimatedHorizontalPlane, hit->distance, translation(point), nullptr});
            }
        }
    }

    // Nearest first. Being stable, the sort keeps equal distances in the order added: feature
    // point, anchored planes, estimated plane.
    std::stable_sort(results.begin(), results.end(),
                     [](const ARHitTestResult& a, const ARHitTestResult& b) { return a.distance < b.distance; });
    return results;
}

WorldMapResult SimulatedARSession::getCurrentWorldMap() const {
    const auto refuse = [](std::string why) -> WorldMapResult {
        // Logged before the text is moved into the error.
        platformLog("SimulatedARSession::getCurrentWorldMap()", why);
        return ARError{ARErrorCode::worldMapNotReady, std::move(why)};
    };
    if (!running_ || kind_ != ARConfigurationKind::worldTracking) {
        return refuse("World tracking is not running, so there is no map of the room.");
    }
    if (relocalizeTo_) return refuse("The session has not recognised the room of its initial map yet.");
    if (seenCount_ < kWorldMapMinimumFeaturePoints) {
        return refuse("Too little of the room has been seen (" + std::to_string(seenCount_) + " of " +
                      std::to_string(kWorldMapMinimumFeaturePoints) + " feature points).");
    }
    const bool hasPlane = std::any_of(anchors_.begin(), anchors_.end(),
                                      [](const ARAnchorPtr& a) { return a->kind() == ARAnchorKind::plane; });
    if (!hasPlane) return refuse("No surface has been detected yet.");

    ARWorldMap map;
    map.roomName = room_.name;
    // Kept with the map because it is what takes the world coordinates stored here back to the
    // room's.
    map.worldOrigin = worldOrigin_;
    for (const auto& anchor : anchors_) {
        // Face anchors are left out; the rest are shared with the session by pointer.
        if (anchor->kind() != ARAnchorKind::face) map.anchors.push_back(anchor);
    }
    const Matrix4 toWorld = glm::inverse(worldOrigin_);
    map.featurePoints.reserve(seenCount_);
    for (std::size_t i = 0; i < featurePoints_.size(); ++i) {
        // seen_ runs parallel to featurePoints_, one flag for each point.
        if (seen_[i]) map.featurePoints.push_back(Vector3(toWorld * Vector4(featurePoints_[i].position, 1.0f)));
    }
    return map;
}

}  // namespace vantiro
