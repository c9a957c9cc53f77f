/*
 * Builds solids and flat shapes as triangle soups and reshapes them. Round solids reduce to a
 * profile that lathe() turns about the y axis, while polygon shapes go through ear clipping first.
 * The operations take a mesh by value and return the changed one, so calls can be nested. Corner
 * order is the one rule they share: it alone says which side is the front, so code that builds or
 * mirrors triangles has to keep it counter-clockwise from outside.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace vantiro::content {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Angle 0 lies on +z and a quarter turn on +x, so growing angles run counter-clockwise seen from
// above.
glm::vec3 onCircle(float radius, float y, float angle) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// Shoelace sum, positive for counter-clockwise outlines. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0 and gives 1; reversed it gives -1.
float signedArea(const std::vector<glm::vec2>& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

float cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so it also blocks an
// ear.
bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f && cross2(a - c, p - c) >= 0.0f;
}
}  // namespace

// The tested length is twice the triangle's area. Dropping these triangles here also keeps the
// writer from normalising a zero vector.
void Mesh::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Degenerate triangles (the tip of a cone, a zero-radius ring) add nothing.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-12f) return;
    positions.push_back(a);
    positions.push_back(b);
    positions.push_back(c);
}

// Splits along the diagonal a-c. If c and d coincide, as at a cone's tip, the second triangle is
// dropped and one remains.
void Mesh::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void Mesh::append(const Mesh& other) {
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
}

Mesh box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    // Corners 0 to 3 lie at -z and 4 to 7 at +z, both in the same order, so corner i + 4 is in
    // front of corner i.
    const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                            {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    Mesh m;
    m.addQuad(p[4], p[5], p[6], p[7]);  // +z
    m.addQuad(p[1], p[0], p[3], p[2]);  // -z
    m.addQuad(p[5], p[1], p[2], p[6]);  // +x
    m.addQuad(p[0], p[4], p[7], p[3]);  // -x
    m.addQuad(p[7], p[6], p[2], p[3]);  // +y
    m.addQuad(p[0], p[1], p[5], p[4]);  // -y
    return m;
}

// The quads face outward where the profile rises and towards the axis where it descends, so the
// order of the profile points decides the front. Too few points or segments give an empty mesh.
// Neighbouring segments compute their common angle with the same expression, so their corners meet
// exactly.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments, bool caps) {
    Mesh m;
    if (profile.size() < 2 || segments < 3) return m;
    for (int s = 0; s < segments; ++s) {
        const float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const glm::vec2 lo = profile[i];
            const glm::vec2 hi = profile[i + 1];
            m.addQuad(onCircle(lo.x, lo.y, a0), onCircle(lo.x, lo.y, a1), onCircle(hi.x, hi.y, a1),
                      onCircle(hi.x, hi.y, a0));
        }
        if (caps) {
            const glm::vec2 bottom = profile.front();
            const glm::vec2 top = profile.back();
            if (bottom.x > 0.0f) {
                // The angles are swapped compared with the top cap, which makes this one face
                // down.
                m.addTriangle({0.0f, bottom.y, 0.0f}, onCircle(bottom.x, bottom.y, a1), onCircle(bottom.x, bottom.y, a0));
            }
            if (top.x > 0.0f) {
                m.addTriangle({0.0f, top.y, 0.0f}, onCircle(top.x, top.y, a0), onCircle(top.x, top.y, a1));
            }
        }
    }
    return m;
}

Mesh cylinder(float radius, float height, int segments) { return lathe({{radius, 0.0f}, {radius, height}}, segments); }

Mesh frustum(float bottomRadius, float topRadius, float height, int segments) {
    return lathe({{bottomRadius, 0.0f}, {topRadius, height}}, segments);
}

Mesh cone(float radius, float height, int segments) { return lathe({{radius, 0.0f}, {0.0f, height}}, segments); }

Mesh sphere(float radius, int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    // In floats sin(pi) is not quite 0. An exact zero makes each pole a single point, so the quads
    // there shrink to triangles: 4 segments and 2 rings give an octahedron of 8.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return lathe(profile, segments, false);
}

Mesh torus(float majorRadius, float minorRadius, int segments, int sides) {
    std::vector<glm::vec2> profile;
    // Walk the tube's cross-section so the lathe's outward rule holds: outer
    // side upward, then the inner side downward.
    for (int i = 0; i <= sides; ++i) {
        // Starts at the bottom of the tube, where the cosine is about to turn positive, so the
        // outer side comes first. The step i == sides returns to the start and closes the tube,
        // which therefore needs no caps.
        const float a = -std::numbers::pi_v<float> / 2.0f + kTau * static_cast<float>(i) / static_cast<float>(sides);
        profile.push_back({majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a)});
    }
    return lathe(profile, segments, false);
}

// The result indexes the caller's points in their own order, yet its triangles are
// counter-clockwise for either winding, because only the index list is reversed. The unit square
// gives 3,0,1 and then 1,2,3; a simple outline of n corners gives up to n - 2 triangles.
std::vector<int> triangulate(const std::vector<glm::vec2>& input) {
    std::vector<int> result;
    if (input.size() < 3) return result;
    std::vector<int> index(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) index[i] = static_cast<int>(i);
    if (signedArea(input) < 0.0f) std::reverse(index.begin(), index.end());
    std::size_t guard = 0;
    while (index.size() > 3 && guard++ < input.size() * input.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < index.size(); ++i) {
            const int ia = index[(i + index.size() - 1) % index.size()];
            const int ib = index[i];
            const int ic = index[(i + 1) % index.size()];
            const glm::vec2 a = input[static_cast<std::size_t>(ia)];
            const glm::vec2 b = input[static_cast<std::size_t>(ib)];
            const glm::vec2 c = input[static_cast<std::size_t>(ic)];
            // Corners on a straight line are skipped too, since an ear there would have no area.
            if (cross2(b - a, c - b) <= 0.0f) continue;  // reflex corner
            bool blocked = false;
            for (int other : index) {
                if (other == ia || other == ib || other == ic) continue;
                if (insideTriangle(input[static_cast<std::size_t>(other)], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            result.insert(result.end(), {ia, ib, ic});
            index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // Erasing shifted the positions, so the search starts again on the shorter list.
            break;
        }
        if (!clipped) break;  // not simple: keep what was clipped
    }
    // The last three corners are not tested; if they lie on a line, addTriangle drops the triangle
    // later.
    if (index.size() == 3) result.insert(result.end(), {index[0], index[1], index[2]});
    return result;
}

Mesh flatPolygon(const std::vector<glm::vec2>& outline) {
    Mesh m;
    const std::vector<int> tri = triangulate(outline);
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const glm::vec2 a = outline[static_cast<std::size_t>(tri[i])];
        const glm::vec2 b = outline[static_cast<std::size_t>(tri[i + 1])];
        const glm::vec2 c = outline[static_cast<std::size_t>(tri[i + 2])];
        m.addTriangle({a, 0.0f}, {b, 0.0f}, {c, 0.0f});
    }
    return m;
}

Mesh extrude(const std::vector<glm::vec2>& input, float depth) {
    Mesh m;
    if (input.size() < 3) return m;
    std::vector<glm::vec2> outline = input;
    // triangulate() copes with either winding, but the side walls below follow the outline itself
    // and would face inward if it ran clockwise.
    if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    const float h = depth * 0.5f;
    const std::vector<int> tri = triangulate(outline);
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const glm::vec2 a = outline[static_cast<std::size_t>(tri[i])];
        const glm::vec2 b = outline[static_cast<std::size_t>(tri[i + 1])];
        const glm::vec2 c = outline[static_cast<std::size_t>(tri[i + 2])];
        m.addTriangle({a, h}, {b, h}, {c, h});
        // Swapping b and c turns the back face towards -z.
        m.addTriangle({a, -h}, {c, -h}, {b, -h});
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        m.addQuad({a, -h}, {b, -h}, {b, h}, {a, h});
    }
    return m;
}

Mesh disc(float radius, int segments) {
    Mesh m;
    for (int s = 0; s < segments; ++s) {
        const float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
        m.addTriangle({0.0f, 0.0f, 0.0f}, onCircle(radius, 0.0f, a0), onCircle(radius, 0.0f, a1));
    }
    return m;
}

// Takes affine matrices only, as w is ignored. Points change in place without the area test of
// addTriangle, so a matrix should not flatten the mesh.
Mesh transformed(Mesh mesh, const glm::mat4& matrix) {
    for (glm::vec3& p : mesh.positions) p = glm::vec3(matrix * glm::vec4(p, 1.0f));
    // A mirroring matrix turns every triangle inside out; undo that.
    if (glm::determinant(glm::mat3(matrix)) < 0.0f) mesh = flipped(std::move(mesh));
    return mesh;
}

Mesh translated(Mesh mesh, const glm::vec3& offset) {
    for (glm::vec3& p : mesh.positions) p += offset;
    return mesh;
}

Mesh scaled(Mesh mesh, const glm::vec3& factors) { return transformed(std::move(mesh), glm::scale(glm::mat4(1.0f), factors)); }

Mesh rotated(Mesh mesh, float angleRadians, const glm::vec3& axis) {
    return transformed(std::move(mesh), glm::rotate(glm::mat4(1.0f), angleRadians, axis));
}

// The function returns an offset, not a new position. Rebuilding through addTriangle drops
// triangles that the move has collapsed.
Mesh deformed(Mesh mesh, const std::function<glm::vec3(const glm::vec3&)>& displace) {
    Mesh out;
    for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
        out.addTriangle(mesh.positions[i] + displace(mesh.positions[i]),
                        mesh.positions[i + 1] + displace(mesh.positions[i + 1]),
                        mesh.positions[i + 2] + displace(mesh.positions[i + 2]));
    }
    return out;
}

Mesh flipped(Mesh mesh) {
    for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) std::swap(mesh.positions[i + 1], mesh.positions[i + 2]);
    return mesh;
}

// Each glm call multiplies on the right, so a point is scaled first, then turned about z, x and y,
// and moved last. Angles are in radians.
glm::mat4 trs(const glm::vec3& translation, const glm::vec3& eulerXYZ, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), translation);
    // Same order as the scene graph's Euler angles: R = Ry * Rx * Rz.
    m = glm::rotate(m, eulerXYZ.y, glm::vec3(0, 1, 0));
    m = glm::rotate(m, eulerXYZ.x, glm::vec3(1, 0, 0));
    m = glm::rotate(m, eulerXYZ.z, glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

}  // namespace vantiro::content
