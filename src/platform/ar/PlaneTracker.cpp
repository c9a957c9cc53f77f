/*
 * Turns points seen on a room's surfaces into plane anchors that are discovered after enough
 * viewing time and then grow. For each surface it keeps a rectangle in the surface's own frame,
 * the time it was seen and the anchor last published, in lists that run parallel to room.surfaces.
 * reset() must size those lists before the other calls have any effect. observe() widens the
 * rectangles and reports new and updated anchors as events, while adopt() ties an existing anchor
 * to a surface so that observe() updates it instead of creating a second one.
 */
#include "platform/ar/PlaneTracker.h"

#include <cmath>

namespace vantiro {
namespace {

bool alignmentWanted(const RoomSurface& surface, ARPlaneDetection detection) {
    return hasFlag(detection, surface.isHorizontal() ? ARPlaneDetection::horizontal : ARPlaneDetection::vertical);
}

// In the surface's frame y is the distance off the plane, so x and z are the position on it.
Vector2 planar(const Matrix4& toSurface, const Vector3& point) {
    const Vector4 local = toSurface * Vector4(point, 1.0f);
    return {local.x, local.z};
}

}  // namespace

void PlaneTracker::reset(const Room& room) {
    progress_.assign(room.surfaces.size(), Progress{});
    toSurface_.clear();
    for (const auto& surface : room.surfaces) {
        // Inverted once here because observe() needs it for every hit. Other shapes get an
        // identity as a placeholder, which keeps the indices aligned with room.surfaces.
        toSurface_.push_back(surface.shape == SurfaceShape::rectangle ? glm::inverse(surface.planeFrame()) : Matrix4(1.0f));
    }
}

// Also records the published bounds in `progress`, from which observe() measures further growth.
// The anchor's pose stays where it was first set and only center and extent change: if x was 0 to
// 2 at discovery and is now 0 to 4, the anchor stays at 1, center.x becomes 1 and extent.x 4.
std::shared_ptr<const ARPlaneAnchor> PlaneTracker::snapshot(const RoomSurface& surface, Progress& progress,
                                                           const Matrix4& worldOrigin, std::string identifier) const {
    const Vector2 middle = (progress.low + progress.high) * 0.5f;
    const Vector2 size = progress.high - progress.low;
    progress.publishedLow = progress.low;
    progress.publishedHigh = progress.high;
    return std::make_shared<ARPlaneAnchor>(
        std::move(identifier), glm::inverse(worldOrigin) * progress.anchorInRoom,
        surface.isHorizontal() ? ARPlaneAlignment::horizontal : ARPlaneAlignment::vertical,
        Vector3(middle.x - progress.anchorAt.x, 0.0f, middle.y - progress.anchorAt.y), Vector3(size.x, 0.0f, size.y));
}

void PlaneTracker::observe(const Room& room, const std::vector<std::vector<Vector3>>& surfaceHits, double seconds,
                           ARPlaneDetection detection, const Matrix4& worldOrigin, AnchorIdentifiers& identifiers,
                           std::vector<PlaneEvent>& events) {
    for (std::size_t i = 0; i < room.surfaces.size() && i < progress_.size() && i < surfaceHits.size(); ++i) {
        const RoomSurface& surface = room.surfaces[i];
        const auto& hits = surfaceHits[i];
        // A surface skipped here gains no viewing time, and a plane already found on it gets no
        // updates.
        if (hits.empty() || !surface.detectable || !alignmentWanted(surface, detection)) continue;
        Progress& progress = progress_[i];
        progress.visibleSeconds += seconds;
        for (const auto& hit : hits) {
            const Vector2 p = planar(toSurface_[i], hit);
            // The first hit sets both corners; starting from the default values instead could
            // stretch the region to a point nobody saw.
            progress.low = progress.hasRegion ? glm::min(progress.low, p) : p;
            progress.high = progress.hasRegion ? glm::max(progress.high, p) : p;
            progress.hasRegion = true;
        }
        if (!progress.anchor) {
            // The small tolerance covers rounding in the summed frame times. The region has been
            // growing meanwhile, so the new anchor is centred on all that was seen so far.
            if (progress.visibleSeconds + 1e-9 < kDiscoverySeconds) continue;
            progress.anchorAt = (progress.low + progress.high) * 0.5f;
            progress.anchorInRoom =
                surface.planeFrame() * glm::translate(Matrix4(1.0f), Vector3(progress.anchorAt.x, 0.0f, progress.anchorAt.y));
            progress.anchor = snapshot(surface, progress, worldOrigin, identifiers.next());
            events.push_back({true, progress.anchor});
            continue;
        }
        const Vector2 grownLow = progress.publishedLow - progress.low;
        const Vector2 grownHigh = progress.high - progress.publishedHigh;
        // Growth is measured against the published bounds, not the last frame, so many small steps
        // add up until one side has moved by kUpdateStep.
        if (glm::max(glm::max(grownLow.x, grownLow.y), glm::max(grownHigh.x, grownHigh.y)) < kUpdateStep) continue;
        progress.anchor = snapshot(surface, progress, worldOrigin, progress.anchor->identifier());
        events.push_back({false, progress.anchor});
    }
}

// Takes the first free, detectable surface that faces the same way and contains the anchor's
// origin. Returns false and changes nothing if there is none; no event is raised in either case.
bool PlaneTracker::adopt(const Room& room, const std::shared_ptr<const ARPlaneAnchor>& anchor, const Matrix4& worldOrigin) {
    const Matrix4 anchorInRoom = worldOrigin * anchor->transform();
    const Vector3 anchorNormal = glm::normalize(Vector3(anchorInRoom[1]));
    const Vector3 anchorOrigin = translationOf(anchorInRoom);
    constexpr float planeSlack = 0.05f;
    for (std::size_t i = 0; i < room.surfaces.size() && i < progress_.size(); ++i) {
        const RoomSurface& surface = room.surfaces[i];
        Progress& progress = progress_[i];
        if (!surface.detectable || progress.anchor) continue;
        // A dot product of 0.95 allows a tilt of about 18 degrees; a surface facing the opposite
        // way gives a negative value and is passed over.
        if (glm::dot(anchorNormal, surface.normal) < 0.95f) continue;
        const Vector4 local = toSurface_[i] * Vector4(anchorOrigin, 1.0f);
        const Vector2 lo = planar(toSurface_[i], surface.min);
        const Vector2 hi = planar(toSurface_[i], surface.max);
        // The room corners can swap order in the surface's frame, so they are sorted again before
        // the slack is added.
        const Vector2 low = glm::min(lo, hi) - planeSlack;
        const Vector2 high = glm::max(lo, hi) + planeSlack;
        if (std::abs(local.y) > planeSlack || local.x < low.x || local.x > high.x || local.z < low.y || local.z > high.y) {
            continue;
        }
        progress.anchor = anchor;
        progress.anchorInRoom = anchorInRoom;
        progress.anchorAt = {local.x, local.z};
        // Reverses the arithmetic of snapshot(): with the anchor at x 1, center.x 0.5 and extent.x
        // 2, the region runs from 0.5 to 2.5. Setting the published bounds to match means only
        // growth beyond it triggers an update.
        const Vector2 middle = progress.anchorAt + Vector2(anchor->center().x, anchor->center().z);
        const Vector2 half = Vector2(anchor->extent().x, anchor->extent().z) * 0.5f;
        progress.low = progress.publishedLow = middle - half;
        progress.high = progress.publishedHigh = middle + half;
        progress.hasRegion = true;
        progress.visibleSeconds = kDiscoverySeconds;
        return true;
    }
    return false;
}

}  // namespace vantiro
