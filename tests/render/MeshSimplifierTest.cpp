// Models' coarser meshes: fewer triangles on the same surface, parts that
// still meet, normals that suit the faces, small pieces that do not vanish.
#include "render/MeshSimplifier.h"

#include "TestModels.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace vantiro::testing {
namespace {

std::size_t trianglesOf(const TriangleMesh& mesh, std::size_t element) { return mesh.elements[element].indexCount / 3; }

std::set<std::tuple<float, float, float>> positionsOf(const TriangleMesh& mesh) {
    std::set<std::tuple<float, float, float>> positions;
    for (const auto index : mesh.indices) positions.insert({mesh.positions[index].x, mesh.positions[index].y, mesh.positions[index].z});
    return positions;
}

TEST(MeshSimplifierTest, KeepsTheSurfaceAndTheBordersBetweenMaterialsWithFewerTriangles) {
    const float error = 0.03f;
    struct Case {
        const char* what;
        TriangleMesh mesh;
        bool flat;
    };
    const Case cases[] = {{"smooth", ballWithLights(), false}, {"faceted", faceted(ballWithLights()), true}};
    for (const auto& c : cases) {
        const TriangleMesh coarse = simplifiedMesh(c.mesh, error);
        ASSERT_EQ(coarse.elements.size(), c.mesh.elements.size()) << c.what;
        for (std::size_t e = 0; e < 2; ++e) {
            EXPECT_EQ(coarse.elements[e].materialIndex, c.mesh.elements[e].materialIndex) << c.what;
            EXPECT_GT(trianglesOf(coarse, e), 0u) << c.what;
            EXPECT_LT(trianglesOf(coarse, e), trianglesOf(c.mesh, e) / 2) << c.what << ": each half is simplified";
        }
        // The ball (extent 2) has not caved in further than the error allows (with a margin: the simplifier's error is an estimate).
        for (std::uint32_t i = coarse.elements[0].firstIndex; i + 2 < coarse.elements[1].firstIndex + coarse.elements[1].indexCount; i += 3) {
            const Vector3 a = coarse.positions[coarse.indices[i]], b = coarse.positions[coarse.indices[i + 1]], d = coarse.positions[coarse.indices[i + 2]];
            EXPECT_NEAR(glm::length(a), 1.0f, 1e-4f) << c.what << ": corners stay on the surface";
            EXPECT_GT(glm::length((a + b + d) / 3.0f), 1.0f - 2.0f * error * 2.0f) << c.what;
            // None faces inwards (those made of three points of a held border lie flat along it).
            const Vector3 cross = glm::cross(b - a, d - a);
            if (glm::length(cross) > 1e-6f) {
                EXPECT_GT(glm::dot(glm::normalize(cross), glm::normalize(a + b + d)), -0.01f) << c.what;
            }
            for (const auto index : {coarse.indices[i], coarse.indices[i + 1], coarse.indices[i + 2]}) {
                // Shading needs the surface's normal there: the smooth one, or one of the facets that meet there.
                const float agreement = glm::dot(coarse.normals[index], glm::normalize(coarse.positions[index]));
                EXPECT_GT(agreement, c.flat ? 0.95f : 0.999f) << c.what;
            }
        }
        // Every point of the equator, where the two materials meet, is still there: no cracks between them.
        const auto kept = positionsOf(coarse);
        for (const auto& p : c.mesh.positions) {
            if (std::abs(p.y) < 1e-6f && glm::length(p) < 1.001f) {
                EXPECT_TRUE(kept.count({p.x, p.y, p.z})) << c.what;
            }
        }
    }
}

TEST(MeshSimplifierTest, PartsMadeOfSmallPiecesAreKeptWhole) {
    // The lights are smaller than the error: simplified, they would collapse to nothing.
    const TriangleMesh model = faceted(ballWithLights());
    const TriangleMesh coarse = simplifiedMesh(model, 0.06f);
    ASSERT_EQ(coarse.elements.size(), 3u);
    EXPECT_LT(trianglesOf(coarse, 0), trianglesOf(model, 0));
    EXPECT_EQ(trianglesOf(coarse, 2), trianglesOf(model, 2));
    EXPECT_EQ(coarse.elements[2].materialIndex, 2u);
}

}  // namespace
}  // namespace vantiro::testing
