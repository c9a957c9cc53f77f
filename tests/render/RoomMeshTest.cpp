#include "render/RoomMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(RoomMeshTest, RectanglesAreQuadsAndBoxesSixFaces) {
    Room room;
    RoomSurface floor;
    floor.min = {-1.0f, -1.4f, -2.0f};
    floor.max = {1.0f, -1.4f, 0.0f};
    floor.texture.pattern = "wood";
    RoomSurface box;
    box.shape = SurfaceShape::box;
    box.min = {0.0f, -1.4f, -1.0f};
    box.max = {0.5f, -0.4f, -0.5f};
    box.texture.pattern = "no-such-pattern";
    room.surfaces = {floor, box};
    const RoomMesh mesh = buildRoomMesh(room);
    ASSERT_EQ(mesh.vertices.size(), 4u + 24u);
    EXPECT_EQ(mesh.indices.size(), 6u * 7u);
    for (int i = 0; i < 4; ++i) {
        const auto& v = mesh.vertices[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(v.position.y, -1.4f);
        EXPECT_EQ(v.normal, Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(v.pattern, static_cast<float>(RoomPattern::wood));
        // Texture coordinates in metres along x and z.
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.z);
    }
    EXPECT_EQ(mesh.vertices[4].pattern, static_cast<float>(RoomPattern::plain)) << "unknown patterns are plain colour";
    // Box faces point outwards: each vertex lies on the side its normal names.
    const Vector3 centre = (box.min + box.max) * 0.5f;
    for (std::size_t i = 4; i < mesh.vertices.size(); ++i) {
        EXPECT_GT(glm::dot(mesh.vertices[i].position - centre, mesh.vertices[i].normal), 0.0f);
    }
    for (auto index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
}

TEST(RoomMeshTest, MeshesKeepTheirTrianglesAndStandingThingsCastShadowsFirst) {
    Room room;
    RoomSurface floor;
    floor.min = {-1.0f, 0.0f, -1.0f};
    floor.max = {1.0f, 0.0f, 1.0f};
    RoomSurface top = floor;
    top.kind = SurfaceKind::table;
    top.min.y = top.max.y = 0.4f;
    RoomSurface leg;  // one upright triangle facing +x
    leg.shape = SurfaceShape::mesh;
    leg.texture.pattern = "wood";
    leg.triangles = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.1f}, {0.0f, 0.4f, 0.0f}};
    leg.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    RoomSurface rug = leg;
    rug.texture.pattern = "rug";
    rug.triangles = {{0.0f, 0.01f, 0.0f}, {0.5f, 0.01f, 0.0f}, {0.0f, 0.01f, -0.5f}};
    room.surfaces = {floor, top, leg};
    room.decorations = {rug};
    const RoomMesh mesh = buildRoomMesh(room);
    ASSERT_EQ(mesh.vertices.size(), 4u + 4u + 3u + 3u);
    ASSERT_EQ(mesh.indices.size(), 6u + 6u + 3u + 3u);
    // The table top and the leg cast shadows; the floor and the rug only receive them.
    EXPECT_EQ(mesh.casterIndexCount, 6u + 3u);
    for (std::size_t i = 0; i < mesh.casterIndexCount; ++i) {
        const RoomVertex& v = mesh.vertices[mesh.indices[i]];
        EXPECT_TRUE(v.position.y == 0.4f || v.pattern == static_cast<float>(RoomPattern::wood)) << i;
    }
    for (std::size_t i = 8; i < 11; ++i) {
        const RoomVertex& v = mesh.vertices[i];
        EXPECT_EQ(v.position, leg.triangles[i - 8]);
        EXPECT_EQ(v.normal, Vector3(1, 0, 0));
        // Facing x, the texture runs along z and y, as on a wall.
        EXPECT_EQ(v.uv, Vector2(v.position.z, v.position.y));
    }
    EXPECT_EQ(mesh.vertices[11].pattern, static_cast<float>(RoomPattern::rug)) << "decorations are drawn";
}

// Interleaved patterns come out as one draw range per pattern and part, the
// ranges covering the indices in order, the casters' ranges first, and
// every triangle still there, whole.
TEST(RoomMeshTest, TrianglesAreGroupedIntoOneDrawRangePerPattern) {
    const auto triangle = [](const char* pattern, float x, float y) {
        RoomSurface s;
        s.shape = SurfaceShape::mesh;
        s.texture.pattern = pattern;
        s.triangles = {{x, y, 0.0f}, {x + 0.1f, y, 0.0f}, {x, y + 0.1f, 0.0f}};
        return s;
    };
    RoomSurface box;
    box.shape = SurfaceShape::box;
    box.texture.pattern = "wood";
    box.min = {1.0f, 0.0f, 1.0f};
    box.max = {1.5f, 0.5f, 1.5f};
    RoomSurface wall;
    wall.min = {-2.0f, 0.0f, -2.0f};
    wall.max = {2.0f, 2.5f, -2.0f};
    wall.normal = {0.0f, 0.0f, 1.0f};
    wall.texture.pattern = "wallpaper";
    Room room;
    room.surfaces = {triangle("wood", 0, 0), wall, triangle("fabric", 1, 0), box, triangle("wood", 2, 0), triangle("glass", 3, 0)};
    room.decorations = {triangle("rug", 0, 1), triangle("wallpaper", 1, 1), triangle("rug", 2, 1)};
    const RoomMesh mesh = buildRoomMesh(room);

    const std::vector<std::pair<RoomPattern, std::size_t>> expected{
        {RoomPattern::wood, 3 + 36 + 3}, {RoomPattern::fabric, 3},                    // casters: props and the box
        {RoomPattern::wallpaper, 6 + 3}, {RoomPattern::glass, 3}, {RoomPattern::rug, 6}};  // the rest, the window's glass too
    ASSERT_EQ(mesh.ranges.size(), expected.size());
    std::size_t next = 0;
    for (std::size_t r = 0; r < expected.size(); ++r) {
        const RoomDrawRange& range = mesh.ranges[r];
        EXPECT_EQ(range.pattern, expected[r].first) << r;
        EXPECT_EQ(range.count, expected[r].second) << r;
        EXPECT_EQ(range.first, next) << r;
        for (std::size_t i = range.first; i < range.first + range.count; ++i) {
            EXPECT_EQ(mesh.vertices[mesh.indices[i]].pattern, static_cast<float>(range.pattern)) << i;
        }
        next = range.first + range.count;
        if (r == 1) {
            EXPECT_EQ(next, mesh.casterIndexCount) << "the shadow map draws the casters' ranges alone";
        }
    }
    EXPECT_EQ(next, mesh.indices.size());
    // Whole triangles moved: each keeps its three corners together (a mesh's corners are consecutive vertices).
    std::vector<std::uint32_t> firstCorners;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) firstCorners.push_back(mesh.indices[i]);
    for (const auto& surface : {room.surfaces[0], room.surfaces[2], room.surfaces[4], room.surfaces[5]}) {
        const auto found = std::find_if(mesh.vertices.begin(), mesh.vertices.end(),
                                        [&](const RoomVertex& v) { return v.position == surface.triangles[0]; });
        ASSERT_NE(found, mesh.vertices.end());
        const auto corner = static_cast<std::uint32_t>(found - mesh.vertices.begin());
        const auto at = std::find(firstCorners.begin(), firstCorners.end(), corner);
        ASSERT_NE(at, firstCorners.end()) << surface.texture.pattern;
        const std::size_t i = static_cast<std::size_t>(at - firstCorners.begin()) * 3;
        EXPECT_EQ(mesh.indices[i + 1], corner + 1);
        EXPECT_EQ(mesh.indices[i + 2], corner + 2);
    }
}

// A 4 m floor, a ceiling 2 m above it and a 0.4 x 0.5 x 0.4 m box on the
// floor, lit by a key light from `towardsKey` (none when strength is 0).
Room litRoom(float keyStrength, const Vector3& towardsKey, float floorSide = 4.0f) {
    Room room;
    RoomSurface floor;
    floor.min = {-floorSide / 2, 0.0f, -floorSide / 2};
    floor.max = {floorSide / 2, 0.0f, floorSide / 2};
    RoomSurface ceiling = floor;
    ceiling.kind = SurfaceKind::ceiling;
    ceiling.min.y = ceiling.max.y = 2.0f;
    ceiling.normal = {0.0f, -1.0f, 0.0f};
    RoomSurface box;
    box.shape = SurfaceShape::box;
    box.kind = SurfaceKind::object;
    box.min = {0.0f, 0.0f, -0.2f};
    box.max = {0.4f, 0.5f, 0.2f};
    room.surfaces = {floor, ceiling, box};
    room.lighting.keyStrength = keyStrength;
    room.lighting.towardsKey = glm::normalize(towardsKey);
    return room;
}

// The faces the key light reaches get places of their own in the light map,
// at the map's scale, each with a texel of gutter round it, none over the
// lit texel (0, 0) that every other vertex reads; faces turned away from the
// light read that texel.
TEST(RoomMeshTest, FacesTheKeyLightReachesGetPlacesOfTheirOwnInTheLightMap) {
    struct Case {
        const char* what;
        float keyStrength;
        Vector3 towardsKey;
        std::vector<Vector3> mappedNormals;  // of the faces the map holds
    };
    const Case cases[] = {
        {"no key light", 0.0f, {1.0f, 1.0f, 0.0f}, {}},
        {"from above, to the right", 1.0f, {1.0f, 1.0f, 0.0f}, {{0, 1, 0}, {1, 0, 0}, {0, 1, 0}}},  // floor, box side and top
        {"from below, to the left", 1.0f, {-1.0f, -1.0f, 0.0f}, {{0, -1, 0}, {-1, 0, 0}, {0, -1, 0}}},  // ceiling, box side and bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RoomMesh mesh = buildRoomMesh(litRoom(c.keyStrength, c.towardsKey));
        const RoomLightMapLayout& map = mesh.lightMap;
        ASSERT_EQ(map.faces.size(), c.mappedNormals.size());
        std::vector<Vector3> normals;
        std::vector<const RoomVertex*> mapped;
        for (const RoomVertex& v : mesh.vertices) {
            if (v.lightUv == Vector2(0.0f)) continue;
            mapped.push_back(&v);
            if (std::find(normals.begin(), normals.end(), v.normal) == normals.end()) normals.push_back(v.normal);
        }
        EXPECT_EQ(mapped.size(), 4 * c.mappedNormals.size());
        for (const Vector3& n : c.mappedNormals) EXPECT_NE(std::find(normals.begin(), normals.end(), n), normals.end());
        if (map.faces.empty()) continue;
        EXPECT_FLOAT_EQ(map.texelSize, kLightMapTexel);
        const Vector2 size(static_cast<float>(map.width), static_cast<float>(map.height));
        std::vector<std::pair<Vector2, Vector2>> places;  // texel bounds of each face with its gutter
        for (const RoomLightMapFace& face : map.faces) {
            Vector2 low(1e9f), high(-1e9f);
            for (const Vector2& t : face.texels) {
                low = glm::min(low, t);
                high = glm::max(high, t);
            }
            // Texel bounds are sums of a face's size over the texel size: allow their rounding error.
            const float slack = 1e-2f;
            low += slack;
            high -= slack;
            EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= size.x && high.y <= size.y);
            EXPECT_FALSE(low.x < 2.0f && low.y < 2.0f) << "the lit texels stay clear";
            // Each grown corner is a texel beyond a vertex of the face, in room and in map alike.
            for (std::size_t k = 0; k < 4; ++k) {
                const bool found = std::any_of(mapped.begin(), mapped.end(), [&](const RoomVertex* v) {
                    return std::abs(glm::length(v->position - face.corners[k]) - map.texelSize * std::sqrt(2.0f)) < 1e-5f &&
                           std::abs(glm::length(v->lightUv * size - face.texels[k]) - std::sqrt(2.0f)) < 1e-2f;
                });
                EXPECT_TRUE(found) << "corner " << k;
            }
            for (const auto& [otherLow, otherHigh] : places) {
                const bool apart = high.x <= otherLow.x || otherHigh.x <= low.x || high.y <= otherLow.y || otherHigh.y <= low.y;
                EXPECT_TRUE(apart) << "faces overlap in the map";
            }
            places.emplace_back(low, high);
        }
        // The floor (or ceiling), 4 m across, spans 4 m / texel texels plus the gutter.
        const auto widest = std::max_element(places.begin(), places.end(),
                                             [](const auto& a, const auto& b) { return a.second.x - a.first.x < b.second.x - b.first.x; });
        EXPECT_NEAR(widest->second.x - widest->first.x, 4.0f / kLightMapTexel + 2.0f, 3e-2f);
    }
}

// A room too large for the map at the finest texel gets coarser texels, and
// still fits.
TEST(RoomMeshTest, ALargeRoomGetsCoarserLightMapTexels) {
    const RoomMesh mesh = buildRoomMesh(litRoom(1.0f, {0.2f, 1.0f, 0.1f}, 60.0f));
    const RoomLightMapLayout& map = mesh.lightMap;
    EXPECT_GT(map.texelSize, kLightMapTexel);
    EXPECT_LE(map.width, kLightMapMaxSide);
    EXPECT_LE(map.height, kLightMapMaxSide);
    const float slack = 1e-2f;  // texels: a rounding error at the map's edge
    for (const RoomLightMapFace& face : map.faces) {
        for (const Vector2& t : face.texels) {
            EXPECT_TRUE(t.x >= -slack && t.y >= -slack && t.x <= static_cast<float>(map.width) + slack &&
                        t.y <= static_cast<float>(map.height) + slack)
                << t.x << ", " << t.y << " in " << map.width << " x " << map.height;
        }
    }
}

// A prop's triangle lying flat in a room axis' plane and facing the key
// light is light-mapped by its bounds, like a floor; a slanted one, or one
// turned away, carries the light at its corners (and reads the lit texel).
TEST(RoomMeshTest, FlatPropTrianglesFacingTheLightAreLightMapped) {
    const auto prop = [](std::vector<Vector3> corners, const Vector3& normal) {
        RoomSurface s;
        s.shape = SurfaceShape::mesh;
        s.texture.pattern = "rug";
        s.triangles = std::move(corners);
        s.normals.assign(3, normal);
        return s;
    };
    Room room;
    room.surfaces = {prop({{0, 0.01f, 0}, {1, 0.01f, 0}, {0, 0.01f, -0.5f}}, {0, 1, 0}),      // the rug's top
                     prop({{0, 0.0f, 0}, {0, 0.0f, -0.5f}, {1, 0.0f, 0}}, {0, -1, 0}),        // its underside
                     prop({{0, 0.0f, 1}, {1, 0.5f, 1}, {0, 0.5f, 0.5f}}, glm::normalize(Vector3(-0.5f, 1, 0)))};  // slanted
    room.lighting.keyStrength = 1.0f;
    room.lighting.towardsKey = {0.0f, 1.0f, 0.0f};
    const RoomMesh mesh = buildRoomMesh(room);
    ASSERT_EQ(mesh.vertices.size(), 9u);
    ASSERT_EQ(mesh.lightMap.faces.size(), 1u);
    const float texel = mesh.lightMap.texelSize;
    const Vector2 size(static_cast<float>(mesh.lightMap.width), static_cast<float>(mesh.lightMap.height));
    for (std::size_t i = 0; i < 3; ++i) {
        // 1 m by 0.5 m in the map: the corners' light-map coordinates are the positions over the texel, shifted.
        const Vector2 offset = mesh.vertices[i].lightUv * size - Vector2(mesh.vertices[i].position.x, mesh.vertices[i].position.z) / texel;
        const Vector2 first = mesh.vertices[0].lightUv * size - Vector2(mesh.vertices[0].position.x, mesh.vertices[0].position.z) / texel;
        EXPECT_NEAR(glm::length(offset - first), 0.0f, 1e-2f) << i;
        EXPECT_NE(mesh.vertices[i].lightUv, Vector2(0.0f));
    }
    for (std::size_t i = 3; i < 9; ++i) EXPECT_EQ(mesh.vertices[i].lightUv, Vector2(0.0f)) << i;
    // The bounds, grown by a texel, are what the bake draws.
    Vector2 low(1e9f), high(-1e9f);
    for (const Vector3& c : mesh.lightMap.faces[0].corners) {
        EXPECT_FLOAT_EQ(c.y, 0.01f);
        low = glm::min(low, Vector2(c.x, c.z));
        high = glm::max(high, Vector2(c.x, c.z));
    }
    EXPECT_NEAR(low.x, -texel, 1e-6f);
    EXPECT_NEAR(low.y, -0.5f - texel, 1e-6f);
    EXPECT_NEAR(high.x, 1.0f + texel, 1e-6f);
    EXPECT_NEAR(high.y, texel, 1e-6f);
}

// The surface atlas holds every face and every mesh triangle (a slanted
// one by its bounds in the plane it faces most), each in a place of its
// own inside the atlas, whatever the key light; daylight (drawn unshaded)
// has none and is drawn per pixel; without baking, nothing is. A face's texels start at a multiple of its pattern's texel in
// pattern coordinates, so a hashed cell of the pattern is one texel, and
// its vertices' atlas coordinates are their pattern coordinates over the
// texel, shifted; a light-mapped face reads the light map where its
// vertices do.
TEST(RoomMeshTest, TheSurfaceAtlasHoldsEveryFaceAndTriangleAlignedToItsPatternsCells) {
    const auto triangle = [](const char* pattern, std::vector<Vector3> corners) {
        RoomSurface s;
        s.shape = SurfaceShape::mesh;
        s.texture.pattern = pattern;
        s.triangles = std::move(corners);
        return s;
    };
    Room room = litRoom(1.0f, {1.0f, 1.0f, 0.0f});
    room.surfaces[0].texture.pattern = "carpet";
    room.surfaces[2].texture.pattern = "brick";
    room.surfaces.push_back(triangle("rug", {{0.013f, 0.01f, 0.3f}, {1.0f, 0.01f, 0.3f}, {0.013f, 0.01f, -0.5f}}));  // flat
    room.surfaces.push_back(triangle("wood", {{0, 0, 1}, {1, 0.5f, 1}, {0, 0.5f, 0.5f}}));                            // slanted
    room.surfaces.push_back(triangle("daylight", {{0, 1, 2}, {1, 1, 2}, {0, 1.5f, 2}}));
    const RoomMesh mesh = buildRoomMesh(room);
    const RoomAtlasLayout& atlas = mesh.atlas;
    ASSERT_EQ(atlas.faces.size(), 2u + 6u + 2u) << "floor, ceiling, the box's faces and the two triangles";
    EXPECT_FLOAT_EQ(atlas.scale, 1.0f);
    EXPECT_LE(atlas.width, kAtlasMaxSide);
    EXPECT_LE(atlas.height, kAtlasMaxSide);
    const Vector2 size(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
    std::vector<std::pair<Vector2, Vector2>> places;
    for (const RoomAtlasFace& face : atlas.faces) {
        const Vector2 low = glm::min(face.texels[0], face.texels[2]) + 1e-3f, high = glm::max(face.texels[0], face.texels[2]) - 1e-3f;
        EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= size.x && high.y <= size.y);
        for (const auto& [otherLow, otherHigh] : places) {
            EXPECT_TRUE(high.x <= otherLow.x || otherHigh.x <= low.x || high.y <= otherLow.y || otherHigh.y <= low.y) << "faces overlap";
        }
        places.emplace_back(low, high);
        // Grown by one texel: the corner inside the gutter lies on the pattern's cell grid.
        const Vector2 t = atlasTexel(face.pattern);
        const Vector2 cells = (face.uv[0] + t) / t;
        EXPECT_NEAR(cells.x, std::round(cells.x), 1e-3f);
        EXPECT_NEAR(cells.y, std::round(cells.y), 1e-3f);
        EXPECT_NEAR(glm::length((face.uv[2] - face.uv[0]) / t - (face.texels[2] - face.texels[0])), 0.0f, 1e-2f) << "a texel a texel";
    }
    std::size_t baked = 0;
    for (const RoomVertex& v : mesh.vertices) {
        const auto pattern = static_cast<RoomPattern>(static_cast<int>(v.pattern));
        if (pattern == RoomPattern::daylight) {
            EXPECT_EQ(v.atlasUv, Vector2(0.0f));
            continue;
        }
        ++baked;
        // The face this vertex belongs to: the one whose pattern coordinates hold it.
        const auto face = std::find_if(atlas.faces.begin(), atlas.faces.end(), [&](const RoomAtlasFace& f) {
            const Vector2 texel = f.texels[0] + (v.uv - f.uv[0]) / atlasTexel(f.pattern);
            return f.pattern == pattern && glm::length(texel / size - v.atlasUv) < 1e-5f;
        });
        ASSERT_NE(face, atlas.faces.end()) << "a vertex of pattern " << v.pattern << " is not where its face is";
        if (v.lightUv != Vector2(0.0f)) {
            // Along the face the light map's coordinates move as the pattern's, one light texel apart.
            const Vector2 lightSize(static_cast<float>(mesh.lightMap.width), static_cast<float>(mesh.lightMap.height));
            const Vector2 expected = face->lightUv[0] + (v.uv - face->uv[0]) / (mesh.lightMap.texelSize * lightSize);
            EXPECT_NEAR(glm::length(expected - v.lightUv), 0.0f, 1e-5f);
        }
    }
    EXPECT_EQ(baked, 4u + 4u + 24u + 3u + 3u);
    const auto bakedRanges = std::count_if(mesh.ranges.begin(), mesh.ranges.end(), [](const RoomDrawRange& r) { return r.baked; });
    EXPECT_EQ(bakedRanges, 5) << "the floor's, ceiling's, box's, rug's and wood's patterns";
    for (const RoomDrawRange& range : mesh.ranges) {
        for (std::size_t i = range.first; i < range.first + range.count; ++i) {
            EXPECT_EQ(mesh.vertices[mesh.indices[i]].atlasUv != Vector2(0.0f), range.baked);
        }
    }
    const RoomMesh perPixel = buildRoomMesh(room, false);
    EXPECT_TRUE(perPixel.atlas.faces.empty());
    EXPECT_TRUE(std::none_of(perPixel.ranges.begin(), perPixel.ranges.end(), [](const RoomDrawRange& r) { return r.baked; }));
}

// A face wider than the atlas at its pattern's texel (a 12 m lawn) gets
// coarser texels of its own, the room's other faces keep theirs; a room too
// large for the atlas gets coarser texels for all, and still fits.
TEST(RoomMeshTest, ALargeRoomGetsCoarserAtlasTexels) {
    {
        Room garden = litRoom(1.0f, {0.2f, 1.0f, 0.1f}, 12.0f);
        garden.surfaces[0].texture.pattern = "grass";
        const RoomMesh mesh = buildRoomMesh(garden);
        EXPECT_FLOAT_EQ(mesh.atlas.scale, 1.0f);
        for (const RoomAtlasFace& face : mesh.atlas.faces) {
            const Vector2 texel = (face.uv[2] - face.uv[0]) / (face.texels[2] - face.texels[0]);
            const float coarser = texel.x / atlasTexel(face.pattern).x;
            if (face.pattern == RoomPattern::grass) {
                EXPECT_GT(coarser, 1.2f);
                EXPECT_LE(face.texels[2].x - face.texels[0].x, static_cast<float>(kAtlasMaxSide));
            } else {
                EXPECT_NEAR(coarser, 1.0f, 1e-3f);
            }
        }
    }
    Room room = litRoom(1.0f, {0.2f, 1.0f, 0.1f}, 60.0f);
    room.surfaces[0].texture.pattern = "grass";
    const RoomMesh mesh = buildRoomMesh(room);
    EXPECT_GT(mesh.atlas.scale, 1.0f);
    EXPECT_LE(mesh.atlas.width, kAtlasMaxSide);
    EXPECT_LE(mesh.atlas.height, kAtlasMaxSide);
    for (const RoomAtlasFace& face : mesh.atlas.faces) {
        for (const Vector2& t : face.texels) {
            EXPECT_TRUE(t.x >= 0.0f && t.y >= 0.0f && t.x <= static_cast<float>(mesh.atlas.width) &&
                        t.y <= static_cast<float>(mesh.atlas.height));
        }
    }
}

// The two halves of a prop's flat quad share one place in the light map
// and one in the atlas, the quad's; a triangle in another plane, even
// touching it, takes its own.
TEST(RoomMeshTest, AFlatQuadsTwoTrianglesShareOnePlace) {
    RoomSurface top;
    top.shape = SurfaceShape::mesh;
    top.texture.pattern = "wood";
    const Vector3 a(0, 0.4f, 0), b(1, 0.4f, 0), c(1, 0.4f, -0.6f), d(0, 0.4f, -0.6f), below(0, 0.0f, 0);
    top.triangles = {a, b, c, a, c, d, a, d, below};  // the top's halves, then a side touching it
    top.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};
    Room room;
    room.surfaces = {top};
    room.lighting.keyStrength = 1.0f;
    room.lighting.towardsKey = glm::normalize(Vector3(-0.2f, 1.0f, 0.0f));
    const RoomMesh mesh = buildRoomMesh(room);
    ASSERT_EQ(mesh.lightMap.faces.size(), 2u);
    ASSERT_EQ(mesh.atlas.faces.size(), 2u);
    const float texel = mesh.lightMap.texelSize;
    Vector2 low(1e9f), high(-1e9f);
    for (const Vector3& corner : mesh.lightMap.faces[0].corners) {
        low = glm::min(low, Vector2(corner.x, corner.z));
        high = glm::max(high, Vector2(corner.x, corner.z));
    }
    EXPECT_NEAR(glm::length(low - Vector2(-texel, -0.6f - texel)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(high - Vector2(1.0f + texel, texel)), 0.0f, 1e-5f);
    // Both halves' vertices land inside the one atlas place, as do the light map's.
    const RoomAtlasFace& place = mesh.atlas.faces[0];
    const Vector2 size(static_cast<float>(mesh.atlas.width), static_cast<float>(mesh.atlas.height));
    for (std::size_t i = 0; i < 6; ++i) {
        const Vector2 t = mesh.vertices[i].atlasUv * size;
        EXPECT_TRUE(t.x > place.texels[0].x && t.x < place.texels[2].x && t.y > place.texels[0].y && t.y < place.texels[2].y) << i;
    }
}

TEST(RoomMeshTest, EveryPatternOfTheShippedRoomsIsKnown) {
    for (const char* name : {"wood", "wallpaper", "brick", "paint", "plaster", "carpet", "tiles", "grass", "leaves", "bark", "books",
                             "glass", "screen", "slats", "fabric", "terracotta", "soil", "rug", "daylight", "metal", "plastic",
                             "cactus", "stone"}) {
        EXPECT_NE(roomPatternNamed(name), RoomPattern::plain) << name;
    }
    EXPECT_EQ(roomPatternNamed(""), RoomPattern::plain);
}

}  // namespace
}  // namespace vantiro
