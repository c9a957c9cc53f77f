/*
 * Builds indexed triangle meshes for planes, boxes, spheres and cylinders, centred on the origin,
 * with a normal and a texture coordinate for each position. Flat and side surfaces are laid out as
 * row-major vertex grids that addGridQuads turns into triangles, while the sphere and the cylinder
 * caps write their own indices. Triangles wind counter-clockwise seen from outside, so the order
 * in which vertices are pushed decides which way a surface faces. Vertices are repeated where
 * normals or texture coordinates must differ.
 */
#include "PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace vantiro {
namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t u32(std::size_t value) { return static_cast<std::uint32_t>(value); }

// Two triangles for a quad of a row-major vertex grid, counter-clockwise seen from outside.
void addGridQuads(TriangleMesh& mesh, std::uint32_t base, int columns, int rows) {
    for (int row = 0; row < rows - 1; ++row) {
        for (int column = 0; column < columns - 1; ++column) {
            // The grid's column direction crossed with its row direction must point outwards, or
            // the faces turn inside out. With base 0 and 3 columns, row 1 and column 1 give a = 4,
            // b = 5, c = 7, d = 8, hence triangles 4 5 8 and 4 8 7.
            const auto a = base + u32(static_cast<std::size_t>(row * columns + column));
            const auto b = a + 1;
            const auto c = a + u32(static_cast<std::size_t>(columns));
            const auto d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
}

// Grid coordinates along one box axis: the flat middle plus `arcSteps` steps
// into each rounded edge, so chamfered edges get their own rows of vertices.
std::vector<float> axisStops(float half, float radius, int arcSteps) {
    std::vector<float> stops;
    // Sharp edges need only the two ends; returning here also keeps arcSteps = 0 out of the
    // divisions below.
    if (radius <= 0.0f) return {-half, half};
    // For half 1, radius 0.2 and 4 steps this gives -1, -0.95, -0.9, -0.85, -0.8, and the next
    // loop 0.8 up to 1: ten stops, with the flat middle as the single wide gap.
    for (int i = 0; i <= arcSteps; ++i) stops.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(arcSteps));
    for (int i = 0; i <= arcSteps; ++i) stops.push_back(half - radius + radius * static_cast<float>(i) / static_cast<float>(arcSteps));
    return stops;
}

}  // namespace

TriangleMesh makePlaneMesh(float width, float height) {
    TriangleMesh mesh;
    const float hx = width * 0.5f;
    const float hy = height * 0.5f;
    // Bottom row first, left to right, as addGridQuads expects; the texture's v runs the other
    // way, from 1 at the bottom to 0 at the top.
    mesh.positions = {{-hx, -hy, 0}, {hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}};
    mesh.normals.assign(4, Vector3(0, 0, 1));
    mesh.texcoords = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    addGridQuads(mesh, 0, 2, 2);
    return mesh;
}

TriangleMesh makeBoxMesh(float width, float height, float length, float chamferRadius) {
    const Vector3 half(width * 0.5f, height * 0.5f, length * 0.5f);
    // A radius above the smallest half extent would turn the inner box inside out, so a 2 x 2 x 1
    // box gets at most 0.5.
    const float radius = std::clamp(chamferRadius, 0.0f, std::min({half.x, half.y, half.z}));
    const int arcSteps = radius > 0.0f ? 4 : 0;
    const Vector3 inner = half - Vector3(radius);
    const std::vector<float> stops[3] = {axisStops(half.x, radius, arcSteps), axisStops(half.y, radius, arcSteps),
                                         axisStops(half.z, radius, arcSteps)};
    TriangleMesh mesh;
    // Each face: fixed axis `n` at sign `s`; u and v span the face so that u x v points outwards.
    struct Face { int n; float s; int u; int v; };
    // The faces with negative sign list their two axes in swapped order, which reverses the cross
    // product and lets all six share one winding.
    const Face faces[6] = {{0, 1, 1, 2}, {0, -1, 2, 1}, {1, 1, 2, 0}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 1, 0}};
    for (const auto& face : faces) {
        const auto& us = stops[face.u];
        const auto& vs = stops[face.v];
        // Taken before the face adds its vertices, since its indices count from here. Faces share
        // no vertices: a sharp box has 6 x 4 = 24.
        const auto base = u32(mesh.positions.size());
        for (std::size_t j = 0; j < vs.size(); ++j) {
            for (std::size_t i = 0; i < us.size(); ++i) {
                Vector3 p(0.0f);
                p[face.n] = face.s * half[face.n];
                p[face.u] = us[i];
                p[face.v] = vs[j];
                Vector3 normal(0.0f);
                normal[face.n] = face.s;
                if (radius > 0.0f) {
                    // Pull the flat grid onto the rounded box: the nearest point of the inner box plus radius along the offset.
                    const Vector3 core = glm::clamp(p, -inner, inner);
                    const Vector3 offset = p - core;
                    // With half 1 and radius 0.2, p = (1, 0.9, 0.8) has core (0.8, 0.8, 0.8) and
                    // offset (0.2, 0.1, 0), so it moves to about (0.979, 0.889, 0.8). A vanishing
                    // offset keeps the face normal, as it cannot be normalized.
                    if (glm::length(offset) > 1e-7f) normal = glm::normalize(offset);
                    p = core + normal * radius;
                }
                mesh.positions.push_back(p);
                mesh.normals.push_back(normal);
                // Measured on the flat grid, before rounding, so the texture still spans 0 to 1
                // across the face.
                mesh.texcoords.emplace_back((us[i] + half[face.u]) / (2.0f * half[face.u]),
                                            1.0f - (vs[j] + half[face.v]) / (2.0f * half[face.v]));
            }
        }
        addGridQuads(mesh, base, static_cast<int>(us.size()), static_cast<int>(vs.size()));
    }
    return mesh;
}

TriangleMesh makeSphereMesh(float radius, int segments, int rings) {
    TriangleMesh mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the top
        // The last segment repeats the first one's position so that u can reach 1 at the seam;
        // wrapping to column 0 would squeeze the whole texture into one strip.
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            const Vector3 normal(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
            mesh.positions.push_back(normal * radius);
            mesh.normals.push_back(normal);
            mesh.texcoords.emplace_back(static_cast<float>(segment) / static_cast<float>(segments),
                                        static_cast<float>(ring) / static_cast<float>(rings));
        }
    }
    // Rows run from the top down, so flip the quad winding relative to the grid helper.
    const int columns = segments + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const auto a = u32(static_cast<std::size_t>(ring * columns + segment));
            const auto b = a + 1;
            const auto c = a + u32(static_cast<std::size_t>(columns));
            const auto d = c + 1;
            // The first and last rings meet at a pole: one triangle per quad there.
            if (ring != rings - 1) mesh.indices.insert(mesh.indices.end(), {a, c, d});
            // In ring 0, a and b are both the top pole, so this triangle would have no area; in
            // the last ring the same holds for c and d above. 4 segments and 2 rings give 8
            // triangles.
            if (ring != 0) mesh.indices.insert(mesh.indices.end(), {a, d, b});
        }
    }
    return mesh;
}

TriangleMesh makeCylinderMesh(float radius, float height, int segments) {
    TriangleMesh mesh;
    const float hy = height * 0.5f;
    // Side: two rows of vertices with outward normals.
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? -hy : hy;
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            const Vector3 normal(std::sin(azimuth), 0.0f, std::cos(azimuth));
            mesh.positions.emplace_back(normal.x * radius, y, normal.z * radius);
            mesh.normals.push_back(normal);
            mesh.texcoords.emplace_back(static_cast<float>(segment) / static_cast<float>(segments), row == 0 ? 1.0f : 0.0f);
        }
    }
    // The rows run from bottom to top here, unlike the sphere's, so the grid helper's winding
    // already faces outwards.
    addGridQuads(mesh, 0, segments + 1, 2);
    // Caps: a centre vertex and a fan.
    for (int cap = 0; cap < 2; ++cap) {
        const float sign = cap == 0 ? 1.0f : -1.0f;
        const auto centre = u32(mesh.positions.size());
        mesh.positions.emplace_back(0.0f, sign * hy, 0.0f);
        mesh.normals.emplace_back(0.0f, sign, 0.0f);
        mesh.texcoords.emplace_back(0.5f, 0.5f);
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            // The rim is pushed again for each cap because its normals point along y, not outwards
            // as on the side.
            mesh.positions.emplace_back(std::sin(azimuth) * radius, sign * hy, std::cos(azimuth) * radius);
            mesh.normals.emplace_back(0.0f, sign, 0.0f);
            mesh.texcoords.emplace_back(0.5f + 0.5f * std::sin(azimuth), 0.5f + 0.5f * std::cos(azimuth));
        }
        for (int segment = 0; segment < segments; ++segment) {
            const auto a = centre + 1 + u32(static_cast<std::size_t>(segment));
            // Growing azimuth runs counter-clockwise seen from above, so the bottom cap swaps its
            // last two corners to face down. The extra rim vertex keeps a + 1 valid for the last
            // segment.
            if (cap == 0) mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
            else mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        }
    }
    return mesh;
}

}  // namespace vantiro
