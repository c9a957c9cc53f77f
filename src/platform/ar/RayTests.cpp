/*
 * Both tests return plain numbers along the ray, measured in lengths of its direction vector, and
 * keep no state. The box test narrows one interval axis by axis; the triangle test solves for two
 * edge weights and a distance, leaving early once one is out of range.
 */
#include "platform/ar/RayTests.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

std::optional<std::pair<float, float>> spanInBox(const Vector3& lo, const Vector3& hi, const Ray& ray, float from,
                                                 float to) {
    float enter = from;
    float exit = to;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // A ray parallel to these two faces never crosses them, so its origin alone decides.
        if (std::abs(d) < 1e-8f) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // For lo 1, hi 3, o 5 and d -1 the times come as 4 and 2; enter needs the smaller.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    return std::pair{enter, exit};
}

std::optional<float> intersectTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Ray& ray) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 p = glm::cross(ray.direction, ac);
    const float determinant = glm::dot(ab, p);
    if (std::abs(determinant) < 1e-12f) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Vector3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Vector3 q = glm::cross(s, ab);
    const float v = glm::dot(ray.direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(ac, q) * inverse;
    if (t <= 0.0f) return std::nullopt;
    return t;
}

}  // namespace vantiro
