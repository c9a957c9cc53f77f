// Low-poly mesh building for the scene generators.
//
// A Mesh is a triangle soup (three positions per triangle, counter-clockwise
// seen from the front). Normals are not stored: every model is flat shaded, so
// the writer derives one normal per triangle. Map of this header: the Mesh
// type; solids (box, lathe and the shapes made from it, extrude); operations
// (transform, merge, deform).
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vantiro::content {

struct Mesh {
    std::vector<glm::vec3> positions;  // 3 per triangle

    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // a, b, c, d counter-clockwise seen from the front.
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void append(const Mesh& other);
    bool empty() const { return positions.empty(); }
    std::size_t triangleCount() const { return positions.size() / 3; }
};

// --- solids (centred on the origin unless stated) ---
Mesh box(const glm::vec3& size);
// A surface of revolution about +y. `profile` holds (radius, y) from bottom to
// top; an end with radius > 0 is closed by a flat cap when `caps` is set.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments, bool caps = true);
// Base at y = 0, top at y = height.
Mesh cylinder(float radius, float height, int segments);
Mesh frustum(float bottomRadius, float topRadius, float height, int segments);
Mesh cone(float radius, float height, int segments);
Mesh sphere(float radius, int segments, int rings);
// A ring lying in the xz plane (a low-poly torus).
Mesh torus(float majorRadius, float minorRadius, int segments, int sides);
// A simple polygon (x, y; either winding, may be concave) extruded along z
// from -depth/2 to +depth/2.
Mesh extrude(const std::vector<glm::vec2>& outline, float depth);
// A flat, one-sided polygon in the xy plane facing +z.
Mesh flatPolygon(const std::vector<glm::vec2>& outline);
// A disc in the xz plane facing +y.
Mesh disc(float radius, int segments);

// --- operations ---
Mesh transformed(Mesh mesh, const glm::mat4& matrix);
Mesh translated(Mesh mesh, const glm::vec3& offset);
Mesh scaled(Mesh mesh, const glm::vec3& factors);
Mesh rotated(Mesh mesh, float angleRadians, const glm::vec3& axis);
// Moves every vertex by `displace(position)`; shared vertices move together
// because the function only depends on the position.
Mesh deformed(Mesh mesh, const std::function<glm::vec3(const glm::vec3&)>& displace);
// Reverses every triangle (for surfaces seen from inside, such as a sky dome).
Mesh flipped(Mesh mesh);

// Indices of a triangulation of a simple polygon (ear clipping). Empty for
// degenerate input.
std::vector<int> triangulate(const std::vector<glm::vec2>& polygon);

// Matrix helpers for readable placement code.
glm::mat4 trs(const glm::vec3& translation, const glm::vec3& eulerXYZ = glm::vec3(0.0f),
              const glm::vec3& scale = glm::vec3(1.0f));

}  // namespace vantiro::content
