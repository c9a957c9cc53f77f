#include "render/RoomMesh.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

void addQuad(RoomMesh& mesh, std::vector<std::uint32_t>& indices, const RoomSurface& surface, int normalAxis, float at,
             const Vector3& normal) {
    const auto [u, v] = textureAxes(normalAxis);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float pattern = static_cast<float>(roomPatternNamed(surface.texture.pattern));
    for (int corner = 0; corner < 4; ++corner) {
        Vector3 position(0.0f);
        position[normalAxis] = at;
        position[u] = (corner == 1 || corner == 2) ? surface.max[u] : surface.min[u];
        position[v] = (corner >= 2) ? surface.max[v] : surface.min[v];
        mesh.vertices.push_back({position, normal, Vector2(position[u], position[v]), surface.texture.baseColor,
                                 surface.texture.accentColor, pattern});
    }
    for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + index);
}

int dominantAxis(const Vector3& v) {
    const Vector3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// A mesh's texture runs along the two room axes across each triangle's
// facing, like the faces of a box, so boards and bricks keep their size.
void addTriangles(RoomMesh& mesh, std::vector<std::uint32_t>& indices, const RoomSurface& surface) {
    const float pattern = static_cast<float>(roomPatternNamed(surface.texture.pattern));
    for (std::size_t i = 0; i + 2 < surface.triangles.size(); i += 3) {
        const Vector3 face = glm::cross(surface.triangles[i + 1] - surface.triangles[i], surface.triangles[i + 2] - surface.triangles[i]);
        const auto [u, v] = textureAxes(dominantAxis(face));
        for (std::size_t c = i; c < i + 3; ++c) {
            const Vector3& p = surface.triangles[c];
            const Vector3 normal = c < surface.normals.size() ? surface.normals[c] : glm::normalize(face);
            indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back({p, normal, Vector2(p[u], p[v]), surface.texture.baseColor, surface.texture.accentColor, pattern});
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
    std::vector<std::uint32_t> others;
    for (const auto& surface : room.surfaces) {
        switch (surface.shape) {
            case SurfaceShape::rectangle: {
                const int axis = flatAxis(surface);
                Vector3 normal = surface.normal;
                if (glm::length(normal) < 1e-6f) normal[axis] = 1.0f;
                // A table top stands in the room and casts a shadow; floors and walls only receive them.
                auto& indices = surface.kind == SurfaceKind::table ? mesh.indices : others;
                addQuad(mesh, indices, surface, axis, surface.min[axis], glm::normalize(normal));
                break;
            }
            case SurfaceShape::box:
                for (int axis = 0; axis < 3; ++axis) {
                    for (const int side : {-1, 1}) {
                        Vector3 normal(0.0f);
                        normal[axis] = static_cast<float>(side);
                        addQuad(mesh, mesh.indices, surface, axis, side < 0 ? surface.min[axis] : surface.max[axis], normal);
                    }
                }
                break;
            case SurfaceShape::mesh: {
                // Light passes through a window's panes.
                const RoomPattern pattern = roomPatternNamed(surface.texture.pattern);
                const bool clear = pattern == RoomPattern::glass || pattern == RoomPattern::daylight;
                addTriangles(mesh, clear ? others : mesh.indices, surface);
                break;
            }
        }
    }
    for (const auto& decoration : room.decorations) addTriangles(mesh, others, decoration);
    mesh.casterIndexCount = mesh.indices.size();
    mesh.indices.insert(mesh.indices.end(), others.begin(), others.end());
    groupByPattern(mesh, 0, mesh.casterIndexCount);
    groupByPattern(mesh, mesh.casterIndexCount, mesh.indices.size());
    return mesh;
}

}  // namespace vantiro
