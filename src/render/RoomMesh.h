// The simulated room as triangles for the camera pass: every rectangle as
// one quad and every box as six, each vertex carrying what the procedural
// texture needs (its pattern, colours and a texture coordinate in metres).
#pragma once

#include "platform/ar/Room.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vantiro {

// Procedural textures the camera pass knows; anything else is plain base colour.
enum class RoomPattern : std::uint8_t {
    plain, wood, wallpaper, brick, paint, plaster, carpet, tiles, grass, leaves, bark, books, glass, screen, slats
};
RoomPattern roomPatternNamed(std::string_view name);

struct RoomVertex {
    Vector3 position{0.0f};  // room coordinates
    Vector3 normal{0.0f};    // towards the viewer's side
    Vector2 uv{0.0f};        // metres along the surface (v up on walls)
    Vector3 base{1.0f};
    Vector3 accent{1.0f};
    float pattern = 0.0f;    // RoomPattern as a float, for the vertex attribute
};

struct RoomMesh {
    std::vector<RoomVertex> vertices;
    std::vector<std::uint32_t> indices;
};

RoomMesh buildRoomMesh(const Room& room);

}  // namespace vantiro
