#include "render/RoomMesh.h"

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

TEST(RoomMeshTest, EveryPatternOfTheShippedRoomsIsKnown) {
    for (const char* name : {"wood", "wallpaper", "brick", "paint", "plaster", "carpet", "tiles", "grass", "leaves", "bark", "books",
                             "glass", "screen", "slats"}) {
        EXPECT_NE(roomPatternNamed(name), RoomPattern::plain) << name;
    }
    EXPECT_EQ(roomPatternNamed(""), RoomPattern::plain);
}

}  // namespace
}  // namespace vantiro
