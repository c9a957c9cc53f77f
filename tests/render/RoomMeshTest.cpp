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

struct MeshTriangle {
    std::array<Vector3, 3> corners;
    Vector3 normal{0.0f};  // the first corner's shading normal
    float area() const { return 0.5f * glm::length(glm::cross(corners[1] - corners[0], corners[2] - corners[0])); }
    float longestEdge() const {
        return std::max({glm::length(corners[1] - corners[0]), glm::length(corners[2] - corners[1]), glm::length(corners[0] - corners[2])});
    }
    Vector3 centre() const { return (corners[0] + corners[1] + corners[2]) / 3.0f; }
};

std::vector<MeshTriangle> trianglesOf(const RoomMesh& mesh) {
    std::vector<MeshTriangle> all;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        MeshTriangle t;
        for (std::size_t c = 0; c < 3; ++c) t.corners[c] = mesh.vertices[mesh.indices[i + c]].position;
        t.normal = mesh.vertices[mesh.indices[i]].normal;
        all.push_back(t);
    }
    return all;
}

// A 4 m floor and a ceiling 2 m above it, with a 0.4 x 0.5 x 0.4 m box on
// the floor. With the light up and to the right at 45 degrees, the box's
// shadow on the floor reaches from x -0.5 to 0.4 over z -0.2 .. 0.2. The
// light's visibility is baked per vertex, so the faces it reaches need
// small cells there, and only there (every vertex costs each frame).
TEST(RoomMeshTest, FacesTheKeyLightReachesAreSplitFinelyWhereAShadowCanFall) {
    struct Case {
        const char* what;
        float keyStrength;
        Vector3 towardsKey;
        bool floorSplit, ceilingSplit;
    };
    const Case cases[] = {
        {"no key light", 0.0f, {1.0f, 1.0f, 0.0f}, false, false},
        {"light from above", 1.0f, {1.0f, 1.0f, 0.0f}, true, false},
        {"light from below (the ceiling gets the box's shadow)", 1.0f, {1.0f, -1.0f, 0.0f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room;
        RoomSurface floor;
        floor.min = {-2.0f, 0.0f, -2.0f};
        floor.max = {2.0f, 0.0f, 2.0f};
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
        room.lighting.keyStrength = c.keyStrength;
        room.lighting.towardsKey = glm::normalize(c.towardsKey);
        const RoomMesh mesh = buildRoomMesh(room);

        std::vector<MeshTriangle> floorParts, ceilingParts;
        std::size_t boxParts = 0;
        for (const MeshTriangle& t : trianglesOf(mesh)) {
            if (t.normal == Vector3(0, 1, 0) && t.corners[0].y == 0.0f) floorParts.push_back(t);
            else if (t.normal == Vector3(0, -1, 0) && t.corners[0].y == 2.0f) ceilingParts.push_back(t);
            else ++boxParts;
        }
        EXPECT_EQ(boxParts, 12u) << "a box's faces do not shade each other: one quad each";
        for (const auto& [parts, split] : {std::pair{&floorParts, c.floorSplit}, std::pair{&ceilingParts, c.ceilingSplit}}) {
            // Split or not, the cells cover the face once: no hole, no overlap, no corner off it.
            float area = 0.0f;
            for (const MeshTriangle& t : *parts) {
                area += t.area();
                for (const Vector3& p : t.corners) {
                    EXPECT_TRUE(p.x >= -2.0f && p.x <= 2.0f && p.z >= -2.0f && p.z <= 2.0f && p.y == parts->front().corners[0].y);
                }
            }
            EXPECT_NEAR(area, 16.0f, 1e-3f);
            if (!split) {
                EXPECT_EQ(parts->size(), 2u);
                continue;
            }
            // Where the shadow falls (on the ceiling: the box pushed 1.5 to 2 m up and left), no cell is
            // larger than a shadow cell; far from it the face stays in large cells.
            const bool onFloor = parts == &floorParts;
            const float lowX = onFloor ? -0.5f : -2.0f, highX = onFloor ? 0.4f : -1.1f;
            std::size_t inShadow = 0;
            float largest = 0.0f;
            for (const MeshTriangle& t : *parts) {
                const Vector3 m = t.centre();
                largest = std::max(largest, t.longestEdge());
                if (m.x < lowX || m.x > highX || m.z < -0.2f || m.z > 0.2f) continue;
                ++inShadow;
                EXPECT_LE(t.longestEdge(), kRoomShadowCell * std::sqrt(2.0f) + 1e-4f) << m.x << ", " << m.z;
            }
            EXPECT_GT(inShadow, static_cast<std::size_t>((highX - lowX) * 0.4f / (kRoomShadowCell * kRoomShadowCell)));
            EXPECT_GT(largest, 1.0f);
        }
    }
}

// A prop's large triangle that faces the key light is split into n x n
// triangles with the same corners' plane, shading normal and winding; one
// facing away, or already small, is kept whole. The split ones still cast.
TEST(RoomMeshTest, LargeMeshTrianglesTheKeyLightReachesAreSplit) {
    const auto triangle = [](float y, float size, float facing) {
        RoomSurface s;
        s.shape = SurfaceShape::mesh;
        s.texture.pattern = "wood";
        // Wound so the right-hand normal is the shading normal.
        s.triangles = facing > 0 ? std::vector<Vector3>{{0, y, 0}, {size, y, 0}, {0, y, -size}}
                                 : std::vector<Vector3>{{0, y, 0}, {0, y, -size}, {size, y, 0}};
        s.normals.assign(3, Vector3(0.0f, facing, 0.0f));
        return s;
    };
    Room room;
    room.surfaces = {triangle(0.0f, 1.0f, 1.0f), triangle(-0.5f, 1.0f, -1.0f), triangle(-1.0f, 0.05f, 1.0f)};
    room.lighting.keyStrength = 1.0f;
    room.lighting.towardsKey = {0.0f, 1.0f, 0.0f};
    const RoomMesh mesh = buildRoomMesh(room);
    EXPECT_EQ(mesh.casterIndexCount, mesh.indices.size());

    const int n = static_cast<int>(std::ceil(std::sqrt(2.0f) / kRoomShadowCell));
    std::size_t lit = 0, away = 0, small = 0;
    float litArea = 0.0f;
    for (const MeshTriangle& t : trianglesOf(mesh)) {
        const float y = t.corners[0].y;
        if (y == -0.5f) {
            ++away;
        } else if (y == -1.0f) {
            ++small;
        } else {
            ++lit;
            litArea += t.area();
            EXPECT_LE(t.longestEdge(), kRoomShadowCell + 1e-4f);
            EXPECT_GT(glm::cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]).y, 0.0f) << "winding kept";
            for (const Vector3& p : t.corners) {
                EXPECT_FLOAT_EQ(p.y, 0.0f);
                EXPECT_TRUE(p.x >= -1e-6f && p.z <= 1e-6f && p.x - p.z <= 1.0f + 1e-5f) << "inside the triangle";
            }
        }
    }
    EXPECT_EQ(lit, static_cast<std::size_t>(n * n));
    EXPECT_NEAR(litArea, 0.5f, 1e-4f);
    EXPECT_EQ(away, 1u);
    EXPECT_EQ(small, 1u);
    for (const RoomVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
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
