// An axis-aligned box; an empty box (min > max) is the neutral element of
// `expand`, so "bounds of nothing" needs no special case at call sites.
#pragma once

#include "platform/foundation/Math.h"

#include <limits>

namespace vantiro {

struct BoundingBox {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 size() const { return isEmpty() ? Vector3(0.0f) : max - min; }
    Vector3 center() const { return isEmpty() ? Vector3(0.0f) : (min + max) * 0.5f; }

    void expand(const Vector3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void expand(const BoundingBox& other) {
        if (other.isEmpty()) return;
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    // The box around this box's eight corners after `transform`.
    BoundingBox transformed(const Matrix4& transform) const {
        if (isEmpty()) return {};
        // Arvo's method: per output axis, add the smaller/larger of each column term.
        const Vector3 translation(transform[3]);
        BoundingBox out{translation, translation};
        for (int column = 0; column < 3; ++column) {
            const Vector3 axis(transform[column]);
            const Vector3 a = axis * min[column];
            const Vector3 b = axis * max[column];
            out.min += glm::min(a, b);
            out.max += glm::max(a, b);
        }
        return out;
    }

    float surfaceArea() const {
        if (isEmpty()) return 0.0f;
        const Vector3 d = max - min;
        return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
};

}  // namespace vantiro
