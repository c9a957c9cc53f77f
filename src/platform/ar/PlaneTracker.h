// Plane discovery over the room's detectable surfaces. A surface becomes a
// plane anchor once parts of it have been in view for a while; its detected
// region is the bounding rectangle of everything seen of it, so it grows as
// more is seen and never leaves the surface's real bounds.
#pragma once

#include <memory>
#include <vector>

#include "platform/ar/ARAnchor.h"
#include "platform/ar/ARTypes.h"
#include "platform/ar/Room.h"

namespace vantiro {

struct PlaneEvent {
    bool added = false;  // else updated
    std::shared_ptr<const ARPlaneAnchor> anchor;
};

class PlaneTracker {
public:
    // Time a surface must have been in view before it becomes a plane.
    static constexpr double kDiscoverySeconds = 0.5;
    // A region change smaller than this is not worth an update.
    static constexpr float kUpdateStep = 0.01f;

    // Forgets all progress (anchors handed out so far are no longer tracked).
    void reset(const Room& room);

    // One frame of tracking: `surfaceHits` from RoomView, `worldOrigin` the
    // session's world origin in the room. Appends what changed to `events`.
    void observe(const Room& room, const std::vector<std::vector<Vector3>>& surfaceHits, double seconds,
                 ARPlaneDetection detection, const Matrix4& worldOrigin, AnchorIdentifiers& identifiers,
                 std::vector<PlaneEvent>& events);

    // Continues tracking a plane anchor that came back from a world map:
    // true when it lies on a detectable surface not yet tracked.
    bool adopt(const Room& room, const std::shared_ptr<const ARPlaneAnchor>& anchor, const Matrix4& worldOrigin);

private:
    struct Progress {
        double visibleSeconds = 0.0;
        bool hasRegion = false;
        Vector2 low{0.0f}, high{0.0f};            // seen region, surface-frame (x, z)
        Vector2 publishedLow{0.0f}, publishedHigh{0.0f};
        std::shared_ptr<const ARPlaneAnchor> anchor;
        Matrix4 anchorInRoom{1.0f};
        Vector2 anchorAt{0.0f};                   // anchor origin, surface-frame (x, z)
    };

    std::shared_ptr<const ARPlaneAnchor> snapshot(const RoomSurface& surface, Progress& progress,
                                                  const Matrix4& worldOrigin, std::string identifier) const;

    std::vector<Progress> progress_;
    std::vector<Matrix4> toSurface_;  // room -> surface frame, per surface
};

}  // namespace vantiro
