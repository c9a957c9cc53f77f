// The furnished room in the camera image: props are drawn where the room
// puts them, they shade the floor on the side away from the key light, and
// every pattern's surfaces are drawn (each pattern has its own program).
#include "RenderFixture.h"

#include "render/RoomMesh.h"

#include <algorithm>
#include <array>

namespace vantiro::testing {
namespace {

int brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }

class FurnishedRoom : public RenderFixture {
protected:
    // Looking down at the coffee table from its right, above the rug.
    void lookAtTheTable() {
        platform->simulation().setDevicePose(
            glm::inverse(glm::lookAt(Vector3(0.6f, 0.2f, 0.2f), Vector3(-0.3f, -1.4f, -1.7f), Vector3(0, 1, 0))));
        frame();
    }
    Rgb at(const Image& image, const Vector3& world) const {
        const Vector2 p = pixelOf(world);
        return pixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The room without anything that stands in it: no props, no table top.
    static Room emptied(Room room) {
        std::erase_if(room.surfaces, [](const RoomSurface& s) { return s.shape == SurfaceShape::mesh || s.kind == SurfaceKind::table; });
        return room;
    }
};

TEST_F(FurnishedRoom, PropsCastShadowsAwayFromTheKeyLight) {
    const Room furnished = platform->simulation().room();
    ASSERT_GT(furnished.lighting.keyStrength, 0.0f);
    ASSERT_GT(furnished.lighting.towardsKey.x, 0.5f) << "the living room's daylight comes from the window on the right";
    lookAtTheTable();
    const Image withProps = snap();
    platform->simulation().setRoom(emptied(furnished));
    const Image without = snap();

    // The table top (1 m by 0.6 m at 0.4 m) shades the rug beyond its left edge;
    // the rug to the table's right stays in the light.
    const Vector3 shaded(-0.75f, -1.392f, -1.8f), lit(0.9f, -1.392f, -1.7f);
    EXPECT_LT(brightness(at(withProps, shaded)), brightness(at(without, shaded)) * 85 / 100);
    EXPECT_NEAR(brightness(at(withProps, lit)), brightness(at(without, lit)), 3);
    // The top itself is the table's dark walnut, where the empty room shows the rug.
    const Vector3 top(0.0f, -1.0f, -1.7f);
    EXPECT_NE(at(withProps, top).r, at(without, top).r);
}

TEST_F(FurnishedRoom, TheKeyLightFollowsTheRoomsLightLevel) {
    lookAtTheTable();
    platform->simulation().setLightLevel(1.0f);
    const double bright = meanBrightness(snap());
    platform->simulation().setLightLevel(0.1f);
    const double dim = meanBrightness(snap());
    EXPECT_LT(dim, bright * 0.45);
}

// The key light's visibility is baked once per room into the light map: a
// box on a plain floor shades the floor exactly where its outline, pushed
// along the light, lands, and the floor a little beyond that outline is as
// bright as the open floor.
TEST_F(FurnishedRoom, ABoxShadesTheFloorWhereItsOutlineFallsAlongTheLight) {
    platform->simulation().setDevicePose(
        glm::inverse(glm::lookAt(Vector3(0.0f, 0.2f, 0.0f), Vector3(-0.25f, -1.4f, -2.5f), Vector3(0, 1, 0))));
    frame();
    Room room;
    room.name = "box in the light";
    RoomSurface floor;
    floor.min = {-2.0f, -1.4f, -5.0f};
    floor.max = {2.0f, -1.4f, 0.5f};
    floor.texture.baseColor = Vector3(0.6f);
    RoomSurface box;
    box.shape = SurfaceShape::box;
    box.kind = SurfaceKind::object;
    box.min = {-0.2f, -1.4f, -2.7f};
    box.max = {0.2f, -0.9f, -2.3f};
    box.texture.baseColor = Vector3(0.3f, 0.3f, 0.8f);
    room.surfaces = {floor, box};
    // Up and to the right at 45 degrees: the box's 0.5 m height throws its
    // shadow 0.5 m to its left, over x -0.7 .. -0.2 beside it.
    room.lighting.ambient = 0.5f;
    room.lighting.towardsKey = glm::normalize(Vector3(1.0f, 1.0f, 0.0f));
    room.lighting.keyStrength = 1.0f;
    platform->simulation().setRoom(room);
    platform->simulation().setLightLevel(1.0f);
    const Image image = snap();

    const int open = brightness(at(image, {0.8f, -1.4f, -2.5f}));
    ASSERT_GT(open, 60);
    // Well inside the shadow: lit by the ambient term alone (about 0.48 of 0.48 + 0.71, light-wise).
    for (const Vector3 shaded : {Vector3(-0.3f, -1.4f, -2.5f), Vector3(-0.45f, -1.4f, -2.5f), Vector3(-0.55f, -1.4f, -2.5f)}) {
        EXPECT_LT(brightness(at(image, shaded)), open * 80 / 100) << shaded.x << ", " << shaded.z;
    }
    // Three light-map texels and more beyond the outline, on every side: open floor.
    const float margin = 3.0f * kLightMapTexel;
    for (const Vector3 lit : {Vector3(-0.7f - margin, -1.4f, -2.5f), Vector3(-0.45f, -1.4f, -2.3f + margin),
                              Vector3(-0.45f, -1.4f, -2.7f - margin), Vector3(0.2f + margin, -1.4f, -2.5f)}) {
        EXPECT_NEAR(brightness(at(image, lit)), open, 3) << lit.x << ", " << lit.z;
    }
}

// A wall of small boxes in a grid, one per pattern, on a black sky: a
// pattern whose program or index range went missing leaves its box black.
TEST_F(FurnishedRoom, EveryPatternIsDrawnWhereItsSurfaceIs) {
    platform->simulation().setDevicePose(Matrix4(1.0f));
    frame();
    // In RoomPattern's order.
    const std::array<const char*, kRoomPatternCount> names{
        "plain", "wood", "wallpaper", "brick", "paint", "plaster", "carpet", "tiles", "grass", "leaves", "bark", "books",
        "glass", "screen", "slats", "fabric", "terracotta", "soil", "rug", "daylight", "metal", "plastic", "cactus", "stone"};
    Room room;
    room.name = "pattern wall";
    constexpr std::size_t kColumns = 4;
    for (std::size_t i = 0; i < names.size(); ++i) {
        RoomSurface box;
        box.shape = SurfaceShape::box;
        const float x = -0.45f + 0.3f * static_cast<float>(i % kColumns), y = 0.9f - 0.3f * static_cast<float>(i / kColumns);
        box.min = {x - 0.1f, y - 0.1f, -3.1f};
        box.max = {x + 0.1f, y + 0.1f, -3.0f};
        box.texture.baseColor = box.texture.accentColor = Vector3(0.2f, 0.8f, 0.3f);
        box.texture.pattern = names[i];
        ASSERT_EQ(roomPatternNamed(box.texture.pattern), static_cast<RoomPattern>(i)) << box.texture.pattern;
        room.surfaces.push_back(box);
    }
    platform->simulation().setRoom(room);
    const Image image = snap();
    for (const auto& box : room.surfaces) {
        const Vector2 p = pixelOf((box.min + box.max) * 0.5f);
        ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << box.texture.pattern << " is out of the picture";
        EXPECT_GT(at(image, (box.min + box.max) * 0.5f).g, 60) << box.texture.pattern;
    }
    EXPECT_EQ(pixelAt(image, 2, kHeight - 3).g, 0) << "the sky around the boxes stays black";
}

}  // namespace
}  // namespace vantiro::testing
