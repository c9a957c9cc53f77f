#include "render/RoomMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace vantiro {

RoomPattern roomPatternNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, RoomPattern>, 23> names{{
        {"wood", RoomPattern::wood},       {"wallpaper", RoomPattern::wallpaper}, {"brick", RoomPattern::brick},
        {"paint", RoomPattern::paint},     {"plaster", RoomPattern::plaster},     {"carpet", RoomPattern::carpet},
        {"tiles", RoomPattern::tiles},     {"grass", RoomPattern::grass},         {"leaves", RoomPattern::leaves},
        {"bark", RoomPattern::bark},       {"books", RoomPattern::books},         {"glass", RoomPattern::glass},
        {"screen", RoomPattern::screen},   {"slats", RoomPattern::slats},         {"fabric", RoomPattern::fabric},
        {"terracotta", RoomPattern::terracotta}, {"soil", RoomPattern::soil},    {"rug", RoomPattern::rug},
        {"daylight", RoomPattern::daylight}, {"metal", RoomPattern::metal},      {"plastic", RoomPattern::plastic},
        {"cactus", RoomPattern::cactus},   {"stone", RoomPattern::stone},
    }};
    for (const auto& [known, pattern] : names) {
        if (known == name) return pattern;
    }
    return RoomPattern::plain;
}

namespace {

// Texture axes for a face with the given normal axis: horizontal faces run
// along x and z; walls along their horizontal axis and y, so rows of bricks
// or boards stay level.
std::pair<int, int> textureAxes(int normalAxis) {
    switch (normalAxis) {
        case 0: return {2, 1};
        case 1: return {0, 2};
        default: return {0, 1};
    }
}

bool isClear(const RoomSurface& surface) {
    const RoomPattern pattern = roomPatternNamed(surface.texture.pattern);
    return pattern == RoomPattern::glass || pattern == RoomPattern::daylight;
}

// What stands in the room casts the key light's shadow: a table top, a box,
// a prop's mesh, except a window's panes, which let the light through.
// Floors, walls, ceilings and decorations only receive shadows.
bool castsShadow(const RoomSurface& surface) {
    switch (surface.shape) {
        case SurfaceShape::rectangle: return surface.kind == SurfaceKind::table;
        case SurfaceShape::box: return true;
        case SurfaceShape::mesh: return !isClear(surface);
    }
    return false;
}

// Where the key light's shadows can fall: its direction and the bounds of
// every caster. Without a key light nothing is split.
struct ShadowCasters {
    bool keyLight = false;
    Vector3 towards{0.0f, 1.0f, 0.0f};
    std::vector<const RoomSurface*> casters;
};

ShadowCasters shadowCastersOf(const Room& room) {
    ShadowCasters found;
    found.keyLight = room.lighting.keyStrength > 0.0f && glm::length(room.lighting.towardsKey) > 1e-6f;
    if (!found.keyLight) return found;
    found.towards = glm::normalize(room.lighting.towardsKey);
    for (const auto& surface : room.surfaces) {
        if (castsShadow(surface)) found.casters.push_back(&surface);
    }
    return found;
}

using Span = std::pair<float, float>;

// The stretches of a face's two texture axes (u, v) that the casters'
// shadows can reach: each caster's bounding box pushed along the light onto
// the face's plane, one cell wider on every side. None where the key light
// does not reach the face.
std::pair<std::vector<Span>, std::vector<Span>> shadowSpans(const ShadowCasters& reach, const RoomSurface& face, int axis, float at,
                                                           const Vector3& normal) {
    std::pair<std::vector<Span>, std::vector<Span>> spans;
    const Vector3& towards = reach.towards;
    if (!reach.keyLight || glm::dot(normal, towards) <= 1e-3f || glm::abs(towards[axis]) < 1e-4f) return spans;
    const auto [u, v] = textureAxes(axis);
    for (const RoomSurface* caster : reach.casters) {
        if (caster == &face) continue;  // a convex face does not shade itself
        const Vector3 lo = glm::min(caster->min, caster->max), hi = glm::max(caster->min, caster->max);
        Vector2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
        bool inFront = false;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
            const float along = (p[axis] - at) / towards[axis];  // how far towards the light the corner is
            inFront = inFront || along >= 0.0f;
            const Vector3 shadow = p - towards * std::max(along, 0.0f);
            low = glm::min(low, Vector2(shadow[u], shadow[v]));
            high = glm::max(high, Vector2(shadow[u], shadow[v]));
        }
        if (!inFront) continue;
        spans.first.emplace_back(low.x - kRoomShadowCell, high.x + kRoomShadowCell);
        spans.second.emplace_back(low.y - kRoomShadowCell, high.y + kRoomShadowCell);
    }
    return spans;
}

// Where a face's grid lines cross one of its axes: its two ends, and no
// more than a cell apart inside the spans (merged where they overlap).
std::vector<float> gridLines(float lo, float hi, std::vector<Span> spans) {
    std::vector<float> lines{lo};
    std::sort(spans.begin(), spans.end());
    for (auto [first, last] : spans) {
        first = std::max(first, lines.back());
        last = std::min(last, hi);
        if (last <= first) continue;
        if (first > lines.back()) lines.push_back(first);
        const int cells = static_cast<int>(std::ceil((last - first) / kRoomShadowCell));
        for (int k = 1; k <= cells; ++k) lines.push_back(first + (last - first) * static_cast<float>(k) / static_cast<float>(cells));
    }
    if (hi > lines.back() || lines.size() == 1) lines.push_back(hi);
    return lines;
}

// An axis-aligned face as a grid of quads: one quad where no shadow can
// fall on it, finer cells where one can.
void addQuad(RoomMesh& mesh, std::vector<std::uint32_t>& indices, const RoomSurface& surface, int normalAxis, float at,
             const Vector3& normal, const ShadowCasters& reach) {
    const auto [u, v] = textureAxes(normalAxis);
    const auto spans = shadowSpans(reach, surface, normalAxis, at, normal);
    const std::vector<float> us = gridLines(surface.min[u], surface.max[u], spans.first);
    const std::vector<float> vs = gridLines(surface.min[v], surface.max[v], spans.second);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float pattern = static_cast<float>(roomPatternNamed(surface.texture.pattern));
    for (const float along : vs) {
        for (const float across : us) {
            Vector3 position(0.0f);
            position[normalAxis] = at;
            position[u] = across;
            position[v] = along;
            mesh.vertices.push_back({position, normal, Vector2(position[u], position[v]), surface.texture.baseColor,
                                     surface.texture.accentColor, pattern});
        }
    }
    const auto row = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            const std::uint32_t a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            for (const std::uint32_t index : {a, b, c, a, c, d}) indices.push_back(index);
        }
    }
}

int dominantAxis(const Vector3& v) {
    const Vector3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// A mesh's texture runs along the two room axes across each triangle's
// facing, like the faces of a box, so boards and bricks keep their size. A
// triangle the key light reaches is split into n x n smaller ones, so no
// edge is longer than a shadow cell.
void addTriangles(RoomMesh& mesh, std::vector<std::uint32_t>& indices, const RoomSurface& surface, const ShadowCasters& reach) {
    const float pattern = static_cast<float>(roomPatternNamed(surface.texture.pattern));
    for (std::size_t i = 0; i + 2 < surface.triangles.size(); i += 3) {
        const Vector3* p = &surface.triangles[i];
        const Vector3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
        const auto [u, v] = textureAxes(dominantAxis(face));
        std::array<Vector3, 3> normals;
        bool lit = false;
        for (std::size_t c = 0; c < 3; ++c) {
            normals[c] = i + c < surface.normals.size() ? surface.normals[i + c] : glm::normalize(face);
            lit = lit || (reach.keyLight && glm::dot(normals[c], reach.towards) > 0.0f);
        }
        const float longest = std::max({glm::length(p[1] - p[0]), glm::length(p[2] - p[1]), glm::length(p[0] - p[2])});
        const int n = lit ? std::max(1, static_cast<int>(std::ceil(longest / kRoomShadowCell))) : 1;
        // Corners (a, b) of the triangular grid: p0 + (p1 - p0) a/n + (p2 - p0) b/n, a + b <= n, row by row.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int b = 0; b <= n; ++b) {
            for (int a = 0; a + b <= n; ++a) {
                const float s = static_cast<float>(a) / static_cast<float>(n), t = static_cast<float>(b) / static_cast<float>(n);
                const Vector3 position = n == 1 ? p[a + 2 * b] : p[0] + (p[1] - p[0]) * s + (p[2] - p[0]) * t;
                Vector3 normal = n == 1 ? normals[static_cast<std::size_t>(a + 2 * b)]
                                        : normals[0] * (1.0f - s - t) + normals[1] * s + normals[2] * t;
                if (n > 1 && glm::length(normal) > 1e-6f) normal = glm::normalize(normal);
                mesh.vertices.push_back({position, normal, Vector2(position[u], position[v]), surface.texture.baseColor,
                                         surface.texture.accentColor, pattern});
            }
        }
        // Row b starts after the rows before it, which hold n + 1, n, ... corners.
        const auto corner = [&](int a, int b) {
            return base + static_cast<std::uint32_t>(b * (n + 1) - b * (b - 1) / 2 + a);
        };
        for (int b = 0; b < n; ++b) {
            for (int a = 0; a + b < n; ++a) {
                for (const std::uint32_t index : {corner(a, b), corner(a + 1, b), corner(a, b + 1)}) indices.push_back(index);
                if (a + b + 1 < n) {
                    for (const std::uint32_t index : {corner(a + 1, b), corner(a + 1, b + 1), corner(a, b + 1)}) indices.push_back(index);
                }
            }
        }
    }
}

int flatAxis(const RoomSurface& surface) {
    const Vector3 extent = surface.max - surface.min;
    int axis = 0;
    for (int i = 1; i < 3; ++i) {
        if (glm::abs(extent[i]) < glm::abs(extent[axis])) axis = i;
    }
    return axis;
}

// Regroups whole triangles of indices[first, last) by pattern, keeping the
// order within a pattern, and appends a draw range per pattern.
void groupByPattern(RoomMesh& mesh, std::size_t first, std::size_t last) {
    std::vector<std::uint32_t> grouped;
    grouped.reserve(last - first);
    std::vector<RoomPattern> order;
    const auto patternOf = [&](std::size_t i) { return static_cast<RoomPattern>(static_cast<int>(mesh.vertices[mesh.indices[i]].pattern)); };
    for (std::size_t i = first; i < last; i += 3) {
        if (std::find(order.begin(), order.end(), patternOf(i)) == order.end()) order.push_back(patternOf(i));
    }
    for (const RoomPattern pattern : order) {
        const std::size_t start = first + grouped.size();
        for (std::size_t i = first; i < last; i += 3) {
            if (patternOf(i) == pattern) grouped.insert(grouped.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                                                        mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
        mesh.ranges.push_back({pattern, start, first + grouped.size() - start});
    }
    std::copy(grouped.begin(), grouped.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace

RoomMesh buildRoomMesh(const Room& room) {
    RoomMesh mesh;
    const ShadowCasters reach = shadowCastersOf(room);
    std::vector<std::uint32_t> others;
    for (const auto& surface : room.surfaces) {
        auto& indices = castsShadow(surface) ? mesh.indices : others;
        switch (surface.shape) {
            case SurfaceShape::rectangle: {
                const int axis = flatAxis(surface);
                Vector3 normal = surface.normal;
                if (glm::length(normal) < 1e-6f) normal[axis] = 1.0f;
                addQuad(mesh, indices, surface, axis, surface.min[axis], glm::normalize(normal), reach);
                break;
            }
            case SurfaceShape::box:
                for (int axis = 0; axis < 3; ++axis) {
                    for (const int side : {-1, 1}) {
                        Vector3 normal(0.0f);
                        normal[axis] = static_cast<float>(side);
                        addQuad(mesh, indices, surface, axis, side < 0 ? surface.min[axis] : surface.max[axis], normal, reach);
                    }
                }
                break;
            case SurfaceShape::mesh:
                addTriangles(mesh, indices, surface, reach);
                break;
        }
    }
    for (const auto& decoration : room.decorations) addTriangles(mesh, others, decoration, reach);
    mesh.casterIndexCount = mesh.indices.size();
    mesh.indices.insert(mesh.indices.end(), others.begin(), others.end());
    groupByPattern(mesh, 0, mesh.casterIndexCount);
    groupByPattern(mesh, mesh.casterIndexCount, mesh.indices.size());
    return mesh;
}

}  // namespace vantiro
