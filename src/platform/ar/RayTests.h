// The two ray tests the rooms are made of: the span of a ray inside an
// axis-aligned box (the slab test) and the hit on one triangle.
#pragma once

#include "platform/foundation/Math.h"

#include <optional>
#include <utility>

namespace vantiro {

// The part of the ray between `from` and `to` along it that lies inside the
// box [lo, hi], as (entry, exit); nullopt when none does.
std::optional<std::pair<float, float>> spanInBox(const Vector3& lo, const Vector3& hi, const Ray& ray, float from,
                                                 float to);

// Where the ray meets the triangle, from either side, beyond its origin.
std::optional<float> intersectTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Ray& ray);

}  // namespace vantiro
