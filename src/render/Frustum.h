// The six planes of a view-projection's frustum, for culling world-space
// bounding boxes before anything is sent to the GPU.
#pragma once

#include "platform/foundation/Math.h"
#include "platform/scene/BoundingBox.h"

#include <array>

namespace vantiro {

class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    // False only when the box lies wholly outside one plane (a box across a
    // corner may pass: conservative, never drops something visible).
    bool intersects(const BoundingBox& box) const;

private:
    std::array<Vector4, 6> planes_;  // (normal, d): inside where dot(normal, p) + d >= 0
};

}  // namespace vantiro
