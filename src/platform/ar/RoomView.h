// What the simulated camera sees of the room in one frame: a coarse grid of
// sample rays finds the visible parts of each surface (nearest hit, so an
// occluded surface is not seen), and each feature point is tested against the
// view frustum, the range and the surfaces in front of it. A device held
// still sees what it saw: the same pose and light keep the last frame's
// results until clear() (the room or its points changed).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ar/Room.h"
#include "platform/foundation/Viewport.h"

namespace vantiro {

class RoomView {
public:
    // Sample grid across the screen, edges included.
    static constexpr int kColumns = 9;
    static constexpr int kRows = 19;

    RoomView(const Viewport& viewport, float range) : viewport_(viewport), range_(range) {}

    // `camera` in room coordinates. In the dark (`lit` false) no feature
    // point is visible, though surfaces still are.
    void observe(const Room& room, const std::vector<FeaturePoint>& points, const Matrix4& camera, bool lit);
    void clear();

    // Per surface, the sample hits on it this frame; empty = not in view.
    const std::vector<std::vector<Vector3>>& surfaceHits() const { return surfaceHits_; }
    // Indices of the feature points in view this frame.
    const std::vector<std::uint32_t>& visiblePoints() const { return visiblePoints_; }

private:
    void sampleSurfaces(const Room& room, const Matrix4& camera);
    void findVisiblePoints(const Room& room, const std::vector<FeaturePoint>& points, const Matrix4& camera);

    Viewport viewport_;
    float range_;
    std::vector<std::vector<Vector3>> surfaceHits_;
    std::vector<std::uint32_t> visiblePoints_;
    std::optional<Matrix4> seenFrom_;
    bool seenLit_ = false;
};

}  // namespace vantiro
