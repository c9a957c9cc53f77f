/*
 * Checks that GeometryCache hands out the same object for equal requests and a different one when
 * a size, color, lighting model or material differs. Sharing is tested by comparing pointers. The
 * cache does not own its primitives, so a test must hold the first result for a later call to find
 * it.
 */
#include "platform/scene/GeometryCache.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(GeometryCache, IdenticalPrimitivesAndMaterialsAreShared) {
    const auto red = GeometryCache::material(LinearColor(1, 0, 0, 1), LightingModel::constant);
    EXPECT_EQ(GeometryCache::material(LinearColor(1, 0, 0, 1), LightingModel::constant), red);
    EXPECT_NE(GeometryCache::material(LinearColor(1, 0, 0, 1), LightingModel::lambert), red);
    EXPECT_NE(GeometryCache::material(LinearColor(1, 0, 0, 0.5f), LightingModel::constant), red);
    EXPECT_EQ(*red->diffuse.color(), LinearColor(1, 0, 0, 1));
    EXPECT_EQ(red->lightingModel, LightingModel::constant);

    const auto tip = GeometryCache::sphere(0.05f, red);
    EXPECT_EQ(GeometryCache::sphere(0.05f, red), tip);
    EXPECT_EQ(tip->firstMaterial(), red);
    EXPECT_EQ(tip->kind(), GeometryKind::sphere);
    EXPECT_FLOAT_EQ(tip->dimensions().x, 0.05f);
    EXPECT_NE(GeometryCache::sphere(0.06f, red), tip);
    EXPECT_NE(GeometryCache::sphere(0.05f), tip) << "the default material is not red";
    // Both temporaries live until the comparison is done, so the later call can still find the
    // sphere made by the earlier one.
    EXPECT_EQ(GeometryCache::sphere(0.05f), GeometryCache::sphere(0.05f));

    const auto crate = GeometryCache::box(1, 2, 3, red);
    EXPECT_EQ(GeometryCache::box(1, 2, 3, red), crate);
    // The same three numbers in another order describe a different box.
    EXPECT_NE(GeometryCache::box(1, 3, 2, red), crate);
    EXPECT_EQ(crate->kind(), GeometryKind::box);
    EXPECT_EQ(crate->dimensions(), Vector3(1, 2, 3));
}

TEST(GeometryCache, APrimitiveNobodyHoldsIsMadeAgain) {
    // The returned pointer is a temporary that dies at the end of this statement, leaving just the
    // weak one.
    std::weak_ptr<Geometry> first = GeometryCache::sphere(0.123f);
    EXPECT_TRUE(first.expired()) << "the cache must not keep primitives alive";
    // The expired entry must be replaced, after which the new sphere is shared as usual.
    const auto again = GeometryCache::sphere(0.123f);
    EXPECT_FLOAT_EQ(again->dimensions().x, 0.123f);
    EXPECT_EQ(GeometryCache::sphere(0.123f), again);
}

}  // namespace
}  // namespace vantiro
