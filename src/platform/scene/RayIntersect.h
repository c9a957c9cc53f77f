// Ray tests used by the hit test. Rays need not be unit length: distances
// come back as multiples of the direction, which stay the same when a ray is
// carried into a node's space by an affine transform.
#pragma once

#include "BoundingBox.h"

#include <algorithm>
#include <optional>

namespace vantiro {

// Entry distance of the ray into the box within [0, maxT], if it meets it.
inline std::optional<float> intersectRayBox(const Vector3& origin, const Vector3& inverseDirection, const BoundingBox& box,
                                            float maxT) {
    const Vector3 t0 = (box.min - origin) * inverseDirection;
    const Vector3 t1 = (box.max - origin) * inverseDirection;
    const Vector3 near = glm::min(t0, t1);
    const Vector3 far = glm::max(t0, t1);
    const float enter = std::max({near.x, near.y, near.z, 0.0f});
    const float exit = std::min({far.x, far.y, far.z, maxT});
    if (enter > exit) return std::nullopt;
    return enter;
}

inline Vector3 safeInverse(const Vector3& direction) {
    // A zero component becomes a huge finite value, keeping the slab test free of 0 * inf.
    auto inv = [](float d) { return std::abs(d) > 1e-30f ? 1.0f / d : (d < 0.0f ? -1e30f : 1e30f); };
    return {inv(direction.x), inv(direction.y), inv(direction.z)};
}

// Möller-Trumbore, both faces; the distance along the ray if it meets the triangle.
inline std::optional<float> intersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a,
                                                 const Vector3& b, const Vector3& c) {
    const Vector3 edge1 = b - a;
    const Vector3 edge2 = c - a;
    const Vector3 p = glm::cross(direction, edge2);
    const float determinant = glm::dot(edge1, p);
    if (std::abs(determinant) < 1e-12f) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Vector3 s = origin - a;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Vector3 q = glm::cross(s, edge1);
    const float v = glm::dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(edge2, q) * inverse;
    if (t < 0.0f) return std::nullopt;
    return t;
}

}  // namespace vantiro
