// The four-at-once box test must meet exactly the boxes the one-box test
// meets, where it enters them: the hit-test tree's walks rely on both to
// find the same nodes.
#include "platform/scene/RayFourBoxes.h"
#include "platform/scene/RayIntersect.h"

#include "platform/foundation/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace vantiro {
namespace {

BoundingBox boxAround(const Vector3& centre, const Vector3& halfSize) { return {centre - halfSize, centre + halfSize}; }

void expectSameAsOneByOne(const Vector3& origin, const Vector3& direction, const BoundingBox (&boxes)[4], float maxT) {
    const Vector3 inverse = safeInverse(direction);
    float enter[4];
    const BoundingBox first[2] = {boxes[0], boxes[1]};
    const BoundingBox last[2] = {boxes[2], boxes[3]};
    const int met = meetFourBoxes(RayLanes(origin, inverse), first, last, maxT, enter);
    for (int i = 0; i < 4; ++i) {
        const auto alone = intersectRayBox(origin, inverse, boxes[i], maxT);
        ASSERT_EQ((met >> i) & 1, alone ? 1 : 0) << "box " << i;
        if (alone) {
            EXPECT_EQ(enter[i], *alone) << "box " << i;
        }
    }
}

TEST(RayFourBoxes, MeetsWhatEachBoxAloneMeets) {
    const Vector3 ahead(0, 0, -1);
    struct Case {
        std::string what;
        Vector3 origin;
        Vector3 direction;
        BoundingBox boxes[4];
        float maxT;
    };
    // Each lane differs from its neighbours, so a box read into another's
    // lane, or an axis into another axis, changes the answer.
    const Case cases[] = {
        {"in front, behind, beside, around the origin", Vector3(0.0f), ahead,
         {boxAround({0, 0, -5}, {1, 1, 1}), boxAround({0, 0, 5}, {1, 1, 1}), boxAround({3, 0, -5}, {1, 1, 1}), boxAround({0, 0, 0}, {1, 2, 3})},
         1e30f},
        {"cut off by the distance", Vector3(0.0f), ahead,
         {boxAround({0, 0, -5}, {1, 1, 1}), boxAround({0, 0, -9}, {1, 1, 1}), boxAround({0, 0, -10.5f}, {1, 1, 1}), boxAround({0, 0, -20}, {1, 1, 1})},
         10.0f},
        {"along an axis, grazing faces", Vector3(1, 0, 0), Vector3(0, 1, 0),
         {boxAround({0, 5, 0}, {1, 1, 1}), boxAround({2, 5, 0}, {1, 1, 1}), boxAround({1, 5, 1}, {0.5f, 1, 1}), boxAround({1, -5, 0}, {1, 1, 1})},
         1e30f},
        {"thin boxes, one per axis", Vector3(-4, -4, -4), Vector3(1, 1, 1),
         {boxAround({0, 0, 0}, {0, 5, 5}), boxAround({0, 0, 0}, {5, 0, 5}), boxAround({0, 0, 0}, {5, 5, 0}), boxAround({6, 0, 0}, {0.5f, 0.5f, 0.5f})},
         1e30f},
        {"unused places hold empty boxes", Vector3(0.0f), ahead, {boxAround({0, 0, -5}, {1, 1, 1}), BoundingBox{}, BoundingBox{}, BoundingBox{}},
         1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSameAsOneByOne(c.origin, c.direction, c.boxes, c.maxT);
    }
}

TEST(RayFourBoxes, AgreesWithTheOneBoxTestOnRandomRays) {
    Random random(7);
    const auto any = [&](double extent) {
        return Vector3(static_cast<float>(random.uniform(-extent, extent)), static_cast<float>(random.uniform(-extent, extent)),
                       static_cast<float>(random.uniform(-extent, extent)));
    };
    int met = 0;
    for (int round = 0; round < 2000; ++round) {
        BoundingBox boxes[4];
        for (auto& box : boxes) box = boxAround(any(4.0), glm::abs(any(2.0)));
        const Vector3 origin = any(8.0);
        // Towards near one of the boxes, which reaches it about at t = 1.
        Vector3 direction = boxes[round % 4].center() + any(1.0) - origin;
        if (round % 5 == 0) direction[round % 3] = 0.0f;  // rays along a plane of the axes
        const float maxT = round % 2 ? 1e30f : static_cast<float>(random.uniform(0.0, 1.5));
        expectSameAsOneByOne(origin, direction, boxes, maxT);
        for (const auto& box : boxes) met += intersectRayBox(origin, safeInverse(direction), box, maxT) ? 1 : 0;
    }
    EXPECT_GT(met, 1000) << "enough of the rays must meet boxes for the agreement to mean anything";
}

}  // namespace
}  // namespace vantiro
