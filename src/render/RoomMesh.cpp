#include "render/RoomMesh.h"

#include <array>
#include <utility>

namespace vantiro {

RoomPattern roomPatternNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, RoomPattern>, 14> names{{
        {"wood", RoomPattern::wood},       {"wallpaper", RoomPattern::wallpaper}, {"brick", RoomPattern::brick},
        {"paint", RoomPattern::paint},     {"plaster", RoomPattern::plaster},     {"carpet", RoomPattern::carpet},
        {"tiles", RoomPattern::tiles},     {"grass", RoomPattern::grass},         {"leaves", RoomPattern::leaves},
        {"bark", RoomPattern::bark},       {"books", RoomPattern::books},         {"glass", RoomPattern::glass},
        {"screen", RoomPattern::screen},   {"slats", RoomPattern::slats},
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

void addQuad(RoomMesh& mesh, const RoomSurface& surface, int normalAxis, float at, const Vector3& normal) {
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
    for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + index);
}

int flatAxis(const RoomSurface& surface) {
    const Vector3 extent = surface.max - surface.min;
    int axis = 0;
    for (int i = 1; i < 3; ++i) {
        if (glm::abs(extent[i]) < glm::abs(extent[axis])) axis = i;
    }
    return axis;
}

}  // namespace

RoomMesh buildRoomMesh(const Room& room) {
    RoomMesh mesh;
    for (const auto& surface : room.surfaces) {
        if (surface.shape == SurfaceShape::rectangle) {
            const int axis = flatAxis(surface);
            Vector3 normal = surface.normal;
            if (glm::length(normal) < 1e-6f) normal[axis] = 1.0f;
            addQuad(mesh, surface, axis, surface.min[axis], glm::normalize(normal));
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            for (const int side : {-1, 1}) {
                Vector3 normal(0.0f);
                normal[axis] = static_cast<float>(side);
                addQuad(mesh, surface, axis, side < 0 ? surface.min[axis] : surface.max[axis], normal);
            }
        }
    }
    return mesh;
}

}  // namespace vantiro
