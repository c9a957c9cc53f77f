// The renderer as the platform's picture services: the AR view snapshot a
// tool takes through DeviceServices, and the camera image of session frames.
#include "RenderFixture.h"

#include "render/DebugDrawing.h"
#include "render/RendererPictures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <functional>

namespace vantiro::testing {
namespace {

// Green and blue must be low as well, so white or yellow, which are also high in red, do not pass.
bool isRed(const Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; }

// The mean colour of a square around the picture's centre (a surface's pattern, not one seam of it).
Rgb meanAroundCentre(const Image& picture, int halfSide) {
    // The bounds are half open, so halfSide 40 covers 80 x 80 = 6400 pixels, the 4 * 40 * 40
    // divided by below. The square must lie inside the picture and halfSide must be above zero.
    long sum[3] = {0, 0, 0};
    for (int y = picture.height / 2 - halfSide; y < picture.height / 2 + halfSide; ++y) {
        for (int x = picture.width / 2 - halfSide; x < picture.width / 2 + halfSide; ++x) {
            for (int c = 0; c < 3; ++c) sum[c] += picture.pixel(x, y)[c];
        }
    }
    const long count = 4L * halfSide * halfSide;
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
}

class RendererPictures : public RenderFixture {
protected:
    void install(PictureTurn turn = PictureTurn::none) {
        // The renderer is looked up through the fixture at each call, not captured as a pointer. A
        // test may install again with another turn, and the later one then applies.
        installRendererPictures(
            *platform, [this] { return renderer.get(); }, [] { return steadyOptions(); }, [turn] { return turn; });
    }
    // Pitch acts first and yaw second, so the yaw stays about the world's vertical axis. Looking
    // along -z, yaw 90 turns to -x (left), yaw -90 to +x (right) and pitch -90 straight down.
    void lookAlong(float yawDegrees, float pitchDegrees) {
        platform->simulation().setDevicePose(glm::rotate(Matrix4(1.0f), glm::radians(yawDegrees), Vector3(0.0f, 1.0f, 0.0f)) *
                                             glm::rotate(Matrix4(1.0f), glm::radians(pitchDegrees), Vector3(1.0f, 0.0f, 0.0f)));
        // Without a frame the camera node would keep the previous pose and the picture would show
        // the old direction.
        frame();
    }
};

TEST_F(RendererPictures, SnapshotIsThePhonesSizeAndShowsTheRoomWhereItStands) {
    install();
    struct Case {
        const char* what;
        float yaw, pitch;
        std::function<bool(const Rgb&)> looksRight;
    };
    // The checks compare channels with each other more than with fixed values, so they test the
    // hue of a surface and leave room for its shading. The wall passes as near grey: channels
    // within 25 of red.
    const Case cases[] = {
        {"the white right wall", -90.0f, 0.0f,
         [](const Rgb& c) { return c.r > 120 && std::abs(c.r - c.b) < 25 && std::abs(c.r - c.g) < 25; }},
        {"the red-brown brick of the left wall", 90.0f, 0.0f, [](const Rgb& c) { return c.r > c.g + 25 && c.r > c.b + 25; }},
        {"the wooden floor below", 0.0f, -90.0f, [](const Rgb& c) { return c.r > c.b + 20 && c.g > c.b; }},
    };
    for (const auto& c : cases) {
        lookAlong(c.yaw, c.pitch);
        const Image picture = platform->services().arViewSnapshotter->snapshot();
        ASSERT_EQ(picture.width, kARViewSnapshotWidth) << c.what;
        ASSERT_EQ(picture.height, kARViewSnapshotHeight) << c.what;
        const Rgb centre = meanAroundCentre(picture, 40);
        EXPECT_TRUE(c.looksRight(centre)) << c.what << ": " << centre.r << " " << centre.g << " " << centre.b;
    }
}

TEST_F(RendererPictures, SnapshotShowsContentWithoutChromeAndTurnsForLandscape) {
    // Content at the top of the view, so the turn can be told from a mirror.
    addSphere({0.0f, 0.45f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.08f);
    install();
    const Image upright = platform->services().arViewSnapshotter->snapshot();
    const Vector2 at = pixelOf({0.0f, 0.45f, -1.0f}) * (static_cast<float>(kARViewSnapshotWidth) / kWidth);
    // The ball has to be well above the middle, or a turn the wrong way could put it in nearly the
    // same place.
    ASSERT_LT(at.y, kARViewSnapshotHeight / 3.0f);
    EXPECT_TRUE(isRed(pixelAt(upright, static_cast<int>(at.x), static_cast<int>(at.y))));

    install(PictureTurn::clockwise);
    const Image onItsSide = platform->services().arViewSnapshotter->snapshot();
    ASSERT_EQ(onItsSide.width, kARViewSnapshotHeight);
    ASSERT_EQ(onItsSide.height, kARViewSnapshotWidth);
    // Turned clockwise, the top of the upright picture is its right edge.
    EXPECT_TRUE(isRed(pixelAt(onItsSide, kARViewSnapshotHeight - 1 - static_cast<int>(at.y), static_cast<int>(at.x))));
    // Turning back must restore every byte, which also shows that a turn only moves pixels and
    // does not resample them.
    EXPECT_EQ(largestDifference(turnedPicture(onItsSide, PictureTurn::counterclockwise), upright), 0);
}

TEST_F(RendererPictures, WithoutARendererTheSnapshotIsBlankButFullSize) {
    // The renderer callback is present but returns null, while the callbacks for options and turn
    // are empty, so the snapshot has to manage without all three.
    installRendererPictures(*platform, [] { return static_cast<Renderer*>(nullptr); }, {}, {});
    const Image picture = platform->services().arViewSnapshotter->snapshot();
    EXPECT_EQ(picture.width, kARViewSnapshotWidth);
    EXPECT_EQ(picture.height, kARViewSnapshotHeight);
    EXPECT_EQ(meanBrightness(picture), 0.0);
    // A session has to run and a frame has to pass before there is a current frame to inspect.
    // Unlike the snapshot, its image is empty, not black at full size.
    platform->session().run(ARWorldTrackingConfiguration{});
    frame();
    const auto current = platform->session().currentFrame();
    ASSERT_TRUE(current.has_value());
    EXPECT_TRUE(current->capturedImage.empty());
}

TEST_F(RendererPictures, SessionFramesCarryTheRoomWithoutVirtualContent) {
    addSphere({0.0f, 0.0f, -0.5f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.2f);  // fills the middle of the view
    install();
    platform->session().run(ARWorldTrackingConfiguration{});
    frame();
    const auto current = platform->session().currentFrame();
    ASSERT_TRUE(current.has_value());
    const Image& camera = current->capturedImage;
    ASSERT_EQ(camera.width, kCameraImageWidth);
    ASSERT_EQ(camera.height, kCameraImageHeight);
    EXPECT_FALSE(isRed(pixelAt(camera, camera.width / 2, camera.height / 2)));
    // Guards the check above: a blank image would not be red either.
    EXPECT_GT(meanBrightness(camera), 20.0);
    // The same scene through the snapshot is red in the middle, which proves the ball was in view
    // and was left out of the camera image on purpose.
    const Image snapshot = platform->services().arViewSnapshotter->snapshot();
    EXPECT_TRUE(isRed(pixelAt(snapshot, snapshot.width / 2, snapshot.height / 2)));
}

TEST(DebugDrawing, TheControllersValuesDrawWhatTheyName) {
    struct Case {
        std::uint64_t options;
        bool featurePoints, worldOrigin, wireframe;
    };
    // Each overlay's bit is tried alone, then all three together. The 1ull matters: shifting a
    // plain int by 32 is undefined, and the world origin's bit lies above the low 32.
    const Case cases[] = {
        {0, false, false, false},
        {0x20, false, false, true},
        {1ull << 30, true, false, false},
        {1ull << 32, false, true, false},
        {(1ull << 30) | (1ull << 32) | 0x20, true, true, true},  // the developer view
        {0x4 | 0x1 | 0x2, false, false, false},                  // no overlay has these bits
    };
    for (const auto& c : cases) {
        const DebugDrawing drawing = debugDrawingFor(c.options);
        EXPECT_EQ(drawing.featurePoints, c.featurePoints) << std::hex << c.options;
        EXPECT_EQ(drawing.worldOrigin, c.worldOrigin) << std::hex << c.options;
        EXPECT_EQ(drawing.wireframe, c.wireframe) << std::hex << c.options;
    }
}

}  // namespace
}  // namespace vantiro::testing
