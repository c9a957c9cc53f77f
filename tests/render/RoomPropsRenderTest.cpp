// The furnished room in the camera image: props are drawn where the room
// puts them, and they shade the floor on the side away from the key light.
#include "RenderFixture.h"

#include <algorithm>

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

}  // namespace
}  // namespace vantiro::testing
