// The triangle tree must find exactly what testing every triangle finds: the
// nearest triangle within the limit, the first in the mesh on a tie.
#include "platform/scene/Geometry.h"
#include "platform/scene/RayIntersect.h"

#include "platform/foundation/Random.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantiro {
namespace {

// The reference answer for the tree. The limit is inclusive, while the strict comparison with the
// best so far keeps the earlier triangle on a tie. Triangles are numbered by index triple, so i =
// 6 is triangle 2.
std::optional<TriangleTree::Hit> everyTriangle(const TriangleMesh& mesh, const Vector3& origin, const Vector3& direction, float maxT) {
    std::optional<TriangleTree::Hit> best;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto t = intersectRayTriangle(origin, direction, mesh.positions[mesh.indices[i]], mesh.positions[mesh.indices[i + 1]],
                                            mesh.positions[mesh.indices[i + 2]]);
        if (t && *t <= maxT && (!best || *t < best->t)) best = TriangleTree::Hit{*t, static_cast<std::uint32_t>(i / 3)};
    }
    return best;
}

// Braces evaluate their entries from left to right, so x, y and z are drawn in a fixed order and a
// seed gives the same points everywhere; constructor parentheses would not promise that.
Vector3 randomPoint(Random& random, float extent) {
    return {static_cast<float>(random.uniform(-extent, extent)), static_cast<float>(random.uniform(-extent, extent)),
            static_cast<float>(random.uniform(-extent, extent))};
}

// Random triangles, every fifth one repeated later in the mesh, so ties occur.
TriangleMesh triangleSoup(Random& random, int count) {
    TriangleMesh mesh;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k) {
            mesh.positions.push_back(randomPoint(random, 1.0f));
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size() - 1));
        }
    }
    // A repeat reuses the original's vertices, so both give exactly the same t. With 300
    // triangles, the copy of triangle 5 is number 301, and a hit on both must report 5.
    for (int i = 0; i < count; i += 5) {
        for (int k = 0; k < 3; ++k) mesh.indices.push_back(mesh.indices[static_cast<std::size_t>(3 * i + k)]);
    }
    return mesh;
}

TEST(TriangleTree, FindsWhatTestingEveryTriangleFinds) {
    // One generator feeds the soup and then the rays of every case in turn, so adding or
    // reordering cases changes the later rays.
    Random random(7);
    const struct {
        std::string name;
        std::shared_ptr<Geometry> geometry;
    } cases[] = {
        {"sphere", Geometry::sphere(0.5f)},
        {"chamfered box", Geometry::box(1.0f, 0.4f, 0.7f, 0.05f)},
        {"cylinder", Geometry::cylinder(0.3f, 1.2f)},
        {"plane", Geometry::plane(2.0f, 1.0f)},
        {"soup with repeated triangles", Geometry::mesh(triangleSoup(random, 300))},
    };
    for (const auto& c : cases) {
        const TriangleMesh& mesh = c.geometry->triangleMesh();
        const TriangleTree& tree = c.geometry->triangleTree();
        int hits = 0;
        for (int i = 0; i < 2000; ++i) {
            const Vector3 origin = randomPoint(random, 3.0f);
            const Vector3 direction = randomPoint(random, 0.6f) - origin;  // towards the shape, not normalised
            // The ray reaches the point it aims at when t = 1, so every fourth ray gets a limit
            // that may end it before the shape.
            const float maxT = i % 4 == 0 ? static_cast<float>(random.uniform(0.0, 1.0)) : 1e30f;
            const auto expected = everyTriangle(mesh, origin, direction, maxT);
            const auto found = tree.nearest(mesh, origin, direction, maxT);
            // Has to stop the test on a mismatch, because found is dereferenced below.
            ASSERT_EQ(found.has_value(), expected.has_value()) << c.name << ", ray " << i;
            if (!expected) continue;
            ++hits;
            EXPECT_EQ(found->triangle, expected->triangle) << c.name << ", ray " << i;
            // Exact equality is intended: the tree may skip triangles but not compute a different
            // distance.
            EXPECT_EQ(found->t, expected->t) << c.name << ", ray " << i;
        }
        EXPECT_GT(hits, 200) << c.name << ": the rays must meet the shape often enough to mean something";
    }
}

// The ray has a practically unlimited reach, so only the lack of triangles can make it miss.
TEST(TriangleTree, AnEmptyMeshIsNeverHit) {
    const auto empty = Geometry::mesh(TriangleMesh{});
    EXPECT_FALSE(empty->triangleTree().nearest(empty->triangleMesh(), Vector3(0, 0, 5), Vector3(0, 0, -1), 1e30f));
}

}  // namespace
}  // namespace vantiro
