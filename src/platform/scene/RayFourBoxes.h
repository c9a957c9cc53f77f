// One ray against four boxes at once, for the hit-test tree's four-wide
// branches. SSE2 only, which every x86-64 has. Each box gives the answer of
// intersectRayBox for it: the same slab test on the same values, so a tree
// walk meets exactly the boxes a one-by-one walk would.
#pragma once

#include "BoundingBox.h"

#include <emmintrin.h>

namespace vantiro {

// The ray's origin and inverse direction, each axis in all four lanes.
struct RayLanes {
    __m128 originX, originY, originZ;
    __m128 inverseX, inverseY, inverseZ;

    RayLanes(const Vector3& origin, const Vector3& inverseDirection)
        : originX(_mm_set1_ps(origin.x)),
          originY(_mm_set1_ps(origin.y)),
          originZ(_mm_set1_ps(origin.z)),
          inverseX(_mm_set1_ps(inverseDirection.x)),
          inverseY(_mm_set1_ps(inverseDirection.y)),
          inverseZ(_mm_set1_ps(inverseDirection.z)) {}
};

// Bit i is set when the ray meets box i (first[0], first[1], last[0],
// last[1]) within [0, maxT]; enter[i] is then where it enters. Boxes past
// the ones in use may hold anything: the caller masks their bits off.
inline int meetFourBoxes(const RayLanes& ray, const BoundingBox (&first)[2], const BoundingBox (&last)[2], float maxT,
                         float (&enter)[4]) {
    static_assert(sizeof(BoundingBox) == 6 * sizeof(float));
    const float* boxes[4] = {&first[0].min.x, &first[1].min.x, &last[0].min.x, &last[1].min.x};
    // Rows of (min.x, min.y, min.z, max.x) and of (min.z, max.x, max.y,
    // max.z), both within each box, turned into one axis per register.
    __m128 minX = _mm_loadu_ps(boxes[0]);
    __m128 minY = _mm_loadu_ps(boxes[1]);
    __m128 minZ = _mm_loadu_ps(boxes[2]);
    __m128 maxX = _mm_loadu_ps(boxes[3]);
    _MM_TRANSPOSE4_PS(minX, minY, minZ, maxX);
    __m128 unused0 = _mm_loadu_ps(boxes[0] + 2);
    __m128 unused1 = _mm_loadu_ps(boxes[1] + 2);
    __m128 maxY = _mm_loadu_ps(boxes[2] + 2);
    __m128 maxZ = _mm_loadu_ps(boxes[3] + 2);
    _MM_TRANSPOSE4_PS(unused0, unused1, maxY, maxZ);

    const auto slab = [](__m128 low, __m128 high, __m128 origin, __m128 inverse, __m128& nearT, __m128& farT) {
        const __m128 t0 = _mm_mul_ps(_mm_sub_ps(low, origin), inverse);
        const __m128 t1 = _mm_mul_ps(_mm_sub_ps(high, origin), inverse);
        nearT = _mm_min_ps(t0, t1);
        farT = _mm_max_ps(t0, t1);
    };
    __m128 nearX, farX, nearY, farY, nearZ, farZ;
    slab(minX, maxX, ray.originX, ray.inverseX, nearX, farX);
    slab(minY, maxY, ray.originY, ray.inverseY, nearY, farY);
    slab(minZ, maxZ, ray.originZ, ray.inverseZ, nearZ, farZ);
    const __m128 entered = _mm_max_ps(_mm_max_ps(nearX, nearY), _mm_max_ps(nearZ, _mm_setzero_ps()));
    const __m128 exited = _mm_min_ps(_mm_min_ps(farX, farY), _mm_min_ps(farZ, _mm_set1_ps(maxT)));
    _mm_storeu_ps(enter, entered);
    return _mm_movemask_ps(_mm_cmple_ps(entered, exited));
}

}  // namespace vantiro
