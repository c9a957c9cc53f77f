// The simulated room as triangles for the camera pass: every rectangle as
// one quad, every box as six and every mesh (props, decorations) as its
// triangles, each vertex carrying what the procedural texture needs (its
// pattern, colours and a texture coordinate in metres).
//
// With a key light, the faces it reaches are split finer where a shadow can
// fall on them: the camera pass bakes the key light's visibility once per
// vertex (nothing in a room moves), so the vertices must lie close enough
// together to draw a shadow's shape.
#pragma once

#include "platform/ar/Room.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantiro {

// Procedural textures the camera pass knows; anything else is plain base colour.
enum class RoomPattern : std::uint8_t {
    plain, wood, wallpaper, brick, paint, plaster, carpet, tiles, grass, leaves, bark, books, glass, screen, slats,
    fabric, terracotta, soil, rug, daylight, metal, plastic, cactus, stone
};
constexpr std::size_t kRoomPatternCount = static_cast<std::size_t>(RoomPattern::stone) + 1;

// The largest distance between neighbouring vertices where a key-light
// shadow can fall (metres): shadows are drawn with edges this soft.
constexpr float kRoomShadowCell = 0.08f;
RoomPattern roomPatternNamed(std::string_view name);

struct RoomVertex {
    Vector3 position{0.0f};  // room coordinates
    Vector3 normal{0.0f};    // towards the viewer's side
    Vector2 uv{0.0f};        // metres along the surface (v up on walls)
    Vector3 base{1.0f};
    Vector3 accent{1.0f};
    float pattern = 0.0f;    // RoomPattern as a float (the mesh groups its triangles by it)
};

// Indices drawn with one pattern's shader: the camera pass compiles one
// program per pattern, since a software rasteriser runs every branch of a
// shader that chooses its pattern per pixel.
struct RoomDrawRange {
    RoomPattern pattern = RoomPattern::plain;
    std::size_t first = 0;
    std::size_t count = 0;
};

struct RoomMesh {
    std::vector<RoomVertex> vertices;
    // The shadow casters' triangles first (boxes and meshes: the things that
    // stand in the room), then the rest (floors, walls, ceilings, decorations);
    // within each part, grouped by pattern (in the order the patterns come).
    std::vector<std::uint32_t> indices;
    std::size_t casterIndexCount = 0;
    // Covers `indices` exactly, one range per pattern and part.
    std::vector<RoomDrawRange> ranges;
};

RoomMesh buildRoomMesh(const Room& room);

}  // namespace vantiro
