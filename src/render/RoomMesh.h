// The simulated room as triangles for the camera pass: every rectangle as
// one quad, every box as six and every mesh (props, decorations) as its
// triangles, each vertex carrying what the procedural texture needs (its
// pattern, colours and a texture coordinate in metres).
//
// With a key light, every axis-aligned face it reaches (floors, walls, table
// tops, boxes, and the meshes' triangles that lie flat in a room axis'
// plane, by their bounds) gets a place in the room's light map: the camera pass bakes
// the key light's visibility there once per room (nothing in a room moves),
// and from it and the patterns the surface atlas, which a frame reads with
// one unfiltered fetch.
#pragma once

#include "platform/ar/Room.h"

#include <array>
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

RoomPattern roomPatternNamed(std::string_view name);

struct RoomVertex {
    Vector3 position{0.0f};  // room coordinates
    Vector3 normal{0.0f};    // towards the viewer's side
    Vector2 uv{0.0f};        // metres along the surface (v up on walls)
    Vector3 base{1.0f};
    Vector3 accent{1.0f};
    float pattern = 0.0f;    // RoomPattern as a float (the mesh groups its triangles by it)
    // Where the light map holds this face's key-light visibility; (0, 0), a
    // texel kept lit, where it holds none (a mesh's triangles that are not
    // flat in a room axis' plane: their vertices carry it).
    Vector2 lightUv{0.0f};
    // Where the surface atlas holds this face's baked pattern and light;
    // (0, 0) where it holds none (daylight): those are drawn with their
    // pattern's own program.
    Vector2 atlasUv{0.0f};
};

// One light-mapped face as the bake draws it: its corners grown by a texel
// on every side (so filtering at the face's edge reads baked texels), with
// where each lands in the light map, in texels.
struct RoomLightMapFace {
    std::array<Vector3, 4> corners;
    std::array<Vector2, 4> texels;
};

struct RoomLightMapLayout {
    int width = 1, height = 1;  // texels; texel (0, 0) is never drawn (lit)
    float texelSize = 0.0f;     // metres
    std::vector<RoomLightMapFace> faces;
};

// One face of the surface atlas as its bake draws it: grown by a texel of
// gutter on every side, each corner with its place in the atlas (texels),
// its pattern coordinate (metres) and where the light map holds it.
struct RoomAtlasFace {
    RoomPattern pattern = RoomPattern::plain;
    Vector3 base{1.0f}, accent{1.0f};
    std::array<Vector2, 4> texels;
    std::array<Vector2, 4> uv;
    std::array<Vector2, 4> lightUv;
};

// Every axis-aligned face and every mesh triangle (by its bounds in the
// plane it faces most, where its pattern runs) with
// its pattern and light baked in, at texels fine enough for that pattern
// seen from a phone's distance (atlasTexel), aligned to the pattern's own
// cells, packed on shelves; finer than the light map where the pattern
// needs it.
struct RoomAtlasLayout {
    int width = 1, height = 1;
    float scale = 1.0f;  // how much coarser than atlasTexel the room needed (fits kAtlasMaxSide), a face wider than that aside
    std::vector<RoomAtlasFace> faces;
};

// A pattern's atlas texel along its two coordinates (metres): about a
// pixel's size at a metre for the patterns with fine detail, the size of
// their hashed cells where they have them (so each cell is one texel).
Vector2 atlasTexel(RoomPattern pattern);
bool isBakedInAtlas(RoomPattern pattern);
constexpr int kAtlasMaxSide = 4096;

// Indices drawn with one pattern's shader: the camera pass compiles one
// program per pattern, since a software rasteriser runs every branch of a
// shader that chooses its pattern per pixel; a range of baked triangles
// reads the surface atlas instead, whatever its pattern.
struct RoomDrawRange {
    RoomPattern pattern = RoomPattern::plain;
    bool baked = false;  // the atlas holds its triangles: drawn by the one baked program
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
    RoomLightMapLayout lightMap;
    RoomAtlasLayout atlas;
};

// The light map's finest texel (metres), and the largest side it may have;
// a room too large for that at the finest texel gets coarser ones.
constexpr float kLightMapTexel = 0.01f;
constexpr int kLightMapMaxSide = 2048;

// Without bakePatterns the atlas holds nothing and every pattern is drawn
// per pixel: what the atlas is compared with.
RoomMesh buildRoomMesh(const Room& room, bool bakePatterns = true);

}  // namespace vantiro
