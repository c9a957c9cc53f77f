// The mesh library behind every model: each solid must be closed with its
// triangles facing outward (renderers cull back faces, and a flipped part
// turns invisible), which shows as a signed volume equal to the real one.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "scenes/Mesh.h"

namespace vantiro::content {
namespace {

constexpr double kPi = std::numbers::pi;

// Adds up the signed volumes of the tetrahedra that join the coordinate origin to each triangle, a
// · (b × c) / 6. A triangle counts as positive when it runs counter-clockwise seen from outside.
// Where the origin lies does not matter as long as the surface is closed, so a moved solid needs
// no recentring. The positions are read as consecutive triples, one per triangle, without an index
// list.
double signedVolume(const Mesh& m) {
    double v = 0.0;
    for (std::size_t i = 0; i + 2 < m.positions.size(); i += 3) {
        v += glm::dot(glm::dvec3(m.positions[i]), glm::cross(glm::dvec3(m.positions[i + 1]), glm::dvec3(m.positions[i + 2]))) / 6.0;
    }
    return v;
}

// Area of a regular n-gon whose corners lie on a circle of radius r. For n = 64 and r = 1 this is
// about 3.1365, not pi, so the faceted cylinder and cone can be held to 1e-4.
double polygonArea(int n, double r) { return 0.5 * n * r * r * std::sin(2.0 * kPi / n); }

struct SolidCase {
    const char* name;
    Mesh mesh;
    double volume;
    double tolerance;  // relative
};

TEST(MeshBuilder, SolidsAreClosedAndFaceOutward) {
    // The outline covers 2 × 1 plus 1 × 1 = 3 square units, so a depth of 0.5 gives the 1.5
    // expected below.
    const std::vector<glm::vec2> lShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Both windings must give the same positive volume, so extrude has to settle the direction of
    // the outline itself.
    const std::vector<glm::vec2> lShapeClockwise(lShape.rbegin(), lShape.rend());
    // The frustum, sphere and torus are compared with the smooth solid, hence their wider
    // tolerances. The mirrored box has a matrix with a negative determinant, which reverses every
    // triangle unless transformed turns them back. The turned box is scaled by 2 on three axes,
    // giving 8.
    const std::vector<SolidCase> cases = {
        {"box", box({1.0f, 2.0f, 3.0f}), 6.0, 1e-6},
        {"cylinder", cylinder(1.0f, 2.0f, 64), polygonArea(64, 1.0) * 2.0, 1e-4},
        {"cone", cone(1.0f, 3.0f, 64), polygonArea(64, 1.0) * 3.0 / 3.0, 1e-4},
        {"frustum", frustum(1.0f, 0.5f, 1.0f, 64), kPi / 3.0 * (1.0 + 0.5 + 0.25), 0.01},
        {"sphere", sphere(1.0f, 48, 24), 4.0 / 3.0 * kPi, 0.03},
        {"torus", torus(2.0f, 0.5f, 64, 32), 2.0 * kPi * kPi * 2.0 * 0.25, 0.02},
        {"concave extrusion", extrude(lShape, 0.5f), 1.5, 1e-5},
        {"clockwise extrusion", extrude(lShapeClockwise, 0.5f), 1.5, 1e-5},
        {"mirrored box", transformed(box({1.0f, 2.0f, 3.0f}), glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1))), 6.0, 1e-6},
        {"moved and turned box", transformed(box({1.0f, 1.0f, 1.0f}), trs({3.0f, -2.0f, 1.0f}, {0.3f, 1.1f, -0.4f}, glm::vec3(2.0f))), 8.0, 1e-4},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh.empty());
        EXPECT_NEAR(signedVolume(c.mesh), c.volume, c.volume * c.tolerance);
    }
}

TEST(MeshBuilder, FlippingTurnsASolidInsideOut) {
    EXPECT_NEAR(signedVolume(flipped(box({1.0f, 2.0f, 3.0f}))), -6.0, 1e-6);
}

TEST(MeshBuilder, TriangulationCoversAConcavePolygonExactly) {
    // A comb: several reflex corners that a naive fan would cut wrongly.
    const std::vector<glm::vec2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<int> tris = triangulate(comb);
    // A simple polygon with n corners splits into n - 2 triangles: 12 corners give 10 triangles
    // and 30 indices.
    ASSERT_EQ(tris.size(), (comb.size() - 2) * 3);
    double area = 0.0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const glm::vec2 a = comb[static_cast<std::size_t>(tris[i])], b = comb[static_cast<std::size_t>(tris[i + 1])], c = comb[static_cast<std::size_t>(tris[i + 2])];
        // The cross product of two edges is twice the signed area, so a zero-area triangle fails
        // the next check as well as a clockwise one.
        const double twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_GT(twice, 0.0) << "every triangle keeps the outline's counter-clockwise turn";
        area += 0.5 * twice;
    }
    // The base is 5 × 1 and each of the three teeth is 1 × 2, together 11.
    EXPECT_NEAR(area, 5.0 * 1.0 + 3.0 * 2.0, 1e-5);
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
}

}  // namespace
}  // namespace vantiro::content
