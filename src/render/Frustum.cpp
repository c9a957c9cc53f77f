#include "render/Frustum.h"

namespace vantiro {

Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix (GLM stores columns): plane = row3 +/- row_i.
    const auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& plane : planes_) {
        const float length = glm::length(Vector3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::intersects(const BoundingBox& box) const {
    if (box.isEmpty()) return false;
    for (const auto& plane : planes_) {
        // The box corner farthest along the plane's normal.
        const Vector3 corner(plane.x >= 0.0f ? box.max.x : box.min.x, plane.y >= 0.0f ? box.max.y : box.min.y,
                             plane.z >= 0.0f ? box.max.z : box.min.z);
        if (glm::dot(Vector3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

}  // namespace vantiro
