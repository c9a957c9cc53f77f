// The window's input mapping without a window: window pixels to screen points
// through the letterbox, keys to controls, held keys and the mouse to device
// steps, and the remembered settings file.
#include "app/desktop/Controls.h"
#include "app/desktop/DesktopSettings.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/MotionControls.h"
#include "app/DeviceDriver.h"
#include "app/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vantiro {
namespace {

constexpr float kW = 390.0f;
constexpr float kH = 844.0f;

TEST(Letterbox, KeepsTheAspectAndCentresThePhone) {
    struct Case {
        int width, height;
        float x, y, boxWidth, boxHeight;
    };
    const Case cases[] = {
        {390, 844, 0, 0, 390, 844},         // exact fit
        {780, 1688, 0, 0, 780, 1688},       // twice the size
        {1000, 844, 305, 0, 390, 844},      // wide: bars left and right
        {390, 1000, 0, 78, 390, 844},       // tall: bars above and below
        {195, 2000, 0, 789, 195, 422},      // narrow and tall: width decides
    };
    for (const auto& c : cases) {
        const auto box = Letterbox::fit(c.width, c.height, kW, kH);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_FLOAT_EQ(box.width, c.boxWidth);
        EXPECT_FLOAT_EQ(box.height, c.boxHeight);
    }
}

TEST(Letterbox, MapsPixelsToPointsAndIgnoresTheBars) {
    const auto box = Letterbox::fit(1000, 1688, kW, kH);  // 2 px per point, 110 px bars at the sides
    ASSERT_FLOAT_EQ(box.pixelsPerPoint, 2.0f);
    EXPECT_EQ(box.toScreenPoint({110, 0}), Vector2(0, 0));
    EXPECT_EQ(box.toScreenPoint({500, 844}), Vector2(195, 422));
    EXPECT_EQ(box.toScreenPoint({889, 1687}), Vector2(389.5f, 843.5f));
    EXPECT_FALSE(box.toScreenPoint({109, 500}));   // left bar
    EXPECT_FALSE(box.toScreenPoint({890, 500}));   // right bar
    EXPECT_FALSE(box.toScreenPoint({500, -1}));    // above the window
    EXPECT_FALSE(box.toScreenPoint({500, 1688}));  // below
    // A drag that leaves the phone stays at its rim.
    EXPECT_EQ(box.toScreenPointClamped({0, 3000}), Vector2(0, kH));
    EXPECT_FLOAT_EQ(box.toPoints(30), 15.0f);
}

TEST(Letterbox, AnEmptyWindowMapsNothing) {
    for (const auto& size : {std::pair{0, 844}, std::pair{390, 0}, std::pair{-5, -5}}) {
        const auto box = Letterbox::fit(size.first, size.second, kW, kH);
        EXPECT_TRUE(box.empty());
        EXPECT_FALSE(box.toScreenPoint({0, 0}));
        EXPECT_EQ(box.glViewport(100).width, 0);
    }
}

TEST(Letterbox, DrawsInOpenGLsBottomUpPixels) {
    const auto box = Letterbox::fit(390, 1000, kW, kH);  // 78 px bars above and below
    const auto rect = box.glViewport(1000);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 78);
    EXPECT_EQ(rect.width, 390);
    EXPECT_EQ(rect.height, 844);
    const auto wide = Letterbox::fit(1000, 844, kW, kH).glViewport(844);
    EXPECT_EQ(wide.x, 305);
    EXPECT_EQ(wide.y, 0);
}

TEST(Letterbox, LaysScreenRectanglesOverTheWindow) {
    // 2 px per point with 110 px bars at the sides: the web view's frame
    // (358 x 560 points at 16, 120) covers these window pixels.
    const auto box = Letterbox::fit(1000, 1688, kW, kH);
    const auto rect = box.toWindowPixels(16.0f, 120.0f, 358.0f, 560.0f);
    EXPECT_EQ(rect.x, 142);
    EXPECT_EQ(rect.y, 240);
    EXPECT_EQ(rect.width, 716);
    EXPECT_EQ(rect.height, 1120);
    // A fractional scale rounds outwards, so nothing of the frame peeks out.
    const auto odd = Letterbox::fit(430, 900, kW, kH).toWindowPixels(16.0f, 120.0f, 358.0f, 560.0f);
    const float scale = 900.0f / kH, left = (430.0f - kW * scale) / 2;
    EXPECT_LE(odd.x, left + 16.0f * scale);
    EXPECT_GE(odd.x + odd.width, left + 374.0f * scale);
    EXPECT_LE(odd.y, 120.0f * scale);
    EXPECT_GE(odd.y + odd.height, 680.0f * scale);
    EXPECT_EQ(Letterbox::fit(0, 0, kW, kH).toWindowPixels(0, 0, 10, 10).width, 0);
}

TEST(Controls, KeysFindTheirControlAndHelpNamesThem) {
    EXPECT_EQ(controlForKey("W"), Control::moveForward);
    EXPECT_EQ(controlForKey("Q"), Control::moveDown);
    EXPECT_EQ(controlForKey("E"), Control::moveUp);
    EXPECT_EQ(controlForKey("Left Shift"), Control::fast);
    EXPECT_EQ(controlForKey("Left"), Control::swipeLeft);
    EXPECT_EQ(controlForKey("Keypad +"), Control::pinchOut);
    EXPECT_EQ(controlForKey("-"), Control::pinchIn);
    EXPECT_EQ(controlForKey("1"), Control::faultExcessiveMotion);
    EXPECT_EQ(controlForKey("F1"), Control::help);
    EXPECT_EQ(controlForKey("F11"), Control::fullscreen);
    EXPECT_EQ(controlForKey("F12"), Control::screenshot);
    EXPECT_FALSE(controlForKey("Z"));
    EXPECT_TRUE(isHeldControl(Control::moveBack));
    EXPECT_FALSE(isHeldControl(Control::swipeUp));
    EXPECT_EQ(controlForKey("F"), Control::triggerRight);
    EXPECT_TRUE(isTriggerControl(Control::triggerLeft));
    EXPECT_FALSE(isTriggerControl(Control::reloadWeapons));

    // Every bound key appears in the help.
    std::string help;
    for (const auto& line : helpLines()) help += line + "\n";
    for (const char* word : {"W A S D", "Q / E", "Shift", "arrows", "+ / -", "1:", "2:", "3:", "0:", "[ / ]",
                             "F12", "F11", "Alt+Enter", "Esc", "F1", "right button", "wheel", "Gamepad", "G / H", "F / V", "R:",
                             "T:", "triggers"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// The device at the room origin facing `yawDegrees`, tilted by `pitchDegrees`.
Heading facing(float yawDegrees, float pitchDegrees = 0.0f) {
    return headingOf(devicePoseMatrix({0, 0, 0, yawDegrees, pitchDegrees, 0}));
}

TEST(MotionControls, HeadingReadsBackThePose) {
    for (float yaw : {0.0f, 90.0f, -135.0f, 180.0f}) {
        for (float pitch : {0.0f, -89.0f, 45.0f}) {
            const auto heading = facing(yaw, pitch);
            const float back = glm::degrees(heading.yaw);
            EXPECT_NEAR(std::remainder(back - yaw, 360.0f), 0.0f, 1e-3f) << yaw << " " << pitch;
            EXPECT_NEAR(glm::degrees(heading.pitch), pitch, 1e-3f);
        }
    }
    const auto pose = devicePoseOf(devicePoseMatrix({1, 2, 3, 30, -20, 0}));
    EXPECT_NEAR(pose.x, 1, 1e-5f);
    EXPECT_NEAR(pose.z, 3, 1e-5f);
    EXPECT_NEAR(pose.yaw, 30, 1e-3f);
    EXPECT_NEAR(pose.pitch, -20, 1e-3f);
}

TEST(MotionControls, KeysWalkWhereTheDeviceFaces) {
    const double frame = 1.0 / 60.0;
    struct Case {
        const char* name;
        MotionInput input;
        float yaw;
        Vector3 direction;  // per second at walking speed
    };
    MotionInput w, s, a, d, q, e, wd;
    w.forward = true;
    s.back = true;
    a.left = true;
    d.right = true;
    q.down = true;
    e.up = true;
    wd.forward = wd.right = true;
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"W facing -z", w, 0, {0, 0, -1}},
        {"S facing -z", s, 0, {0, 0, 1}},
        {"A facing -z", a, 0, {-1, 0, 0}},
        {"D facing -z", d, 0, {1, 0, 0}},
        {"Q", q, 0, {0, -1, 0}},
        {"E", e, 0, {0, 1, 0}},
        {"W facing -x (turned left)", w, 90, {-1, 0, 0}},
        {"D facing -x", d, 90, {0, 0, -1}},
        {"W+D is no faster", wd, 0, {diagonal, 0, -diagonal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = motionStep(c.input, facing(c.yaw), frame);
        ASSERT_TRUE(step);
        const Vector3 perSecond = Vector3(step->dx, step->dy, step->dz) * 60.0f;
        EXPECT_NEAR(perSecond.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(perSecond.y, c.direction.y, 1e-4f);
        EXPECT_NEAR(perSecond.z, c.direction.z, 1e-4f);
        EXPECT_EQ(step->yaw, 0.0f);
        EXPECT_EQ(step->pitch, 0.0f);
    }
    // Looking down does not slow walking along the floor.
    const auto down = motionStep(w, facing(0, -80), frame);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->dz * 60.0f, -1.0f, 1e-4f);
    // Shift walks three times as fast: past the tracker's calm limit of 2 m/s.
    MotionInput fast = w;
    fast.fast = true;
    EXPECT_NEAR(motionStep(fast, facing(0), frame)->dz * 60.0f, -3.0f, 1e-4f);
    // Nothing held: no step at all, so a still device records nothing.
    EXPECT_FALSE(motionStep(MotionInput{}, facing(0), frame));
}

TEST(MotionControls, MouseAndSticksLook) {
    const double frame = 1.0 / 60.0;
    MotionInput right;
    right.lookPixels = {10, 0};  // mouse moved right: turn right, which is negative yaw
    auto step = motionStep(right, facing(0), frame);
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->yaw, -2.0f);
    EXPECT_FLOAT_EQ(step->pitch, 0.0f);
    EXPECT_EQ(Vector3(step->dx, step->dy, step->dz), Vector3(0.0f));

    MotionInput down;
    down.lookPixels = {0, 10};  // mouse moved down: look down
    EXPECT_FLOAT_EQ(motionStep(down, facing(0), frame)->pitch, -2.0f);
    // Near the limit the tilt stops at 85 degrees.
    EXPECT_NEAR(motionStep(down, facing(0, -84), frame)->pitch, -1.0f, 1e-3f);
    EXPECT_FALSE(motionStep(down, facing(0, -85), frame));

    MotionInput stick;
    stick.rightStick = {1.0f, 0.0f};
    stick.leftStick = {0.1f, -1.0f};  // x inside the dead zone; pushed away: forward
    step = motionStep(stick, facing(0), frame);
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->yaw, -1.5f, 1e-4f);  // 90 degrees per second
    EXPECT_EQ(step->dx, 0.0f);
    EXPECT_NEAR(step->dz * 60.0f, -1.0f, 1e-4f);
}

TEST(DesktopSettings, RemembersAndSurvivesABrokenFile) {
    auto folder = TemporaryFolder::make("desktop-settings-");
    ASSERT_TRUE(folder);
    const auto file = folder->path() / DesktopSettings::fileName;

    const auto first = DesktopSettings::load(file);  // no file yet: the defaults
    EXPECT_EQ(first.windowWidth, 430);
    EXPECT_FALSE(first.room);
    EXPECT_FALSE(first.pose);

    DesktopSettings saved;
    saved.windowWidth = 800;
    saved.windowHeight = 1200;
    saved.room = "office";
    saved.pose = script::DevicePose{0.5f, 1.25f, -2.0f, 33.0f, -12.5f, 0.0f};
    ASSERT_TRUE(saved.save(file));
    const auto loaded = DesktopSettings::load(file);
    EXPECT_EQ(loaded.windowWidth, 800);
    EXPECT_EQ(loaded.windowHeight, 1200);
    EXPECT_EQ(loaded.room, "office");
    ASSERT_TRUE(loaded.pose);
    EXPECT_EQ(loaded.pose->z, -2.0f);
    EXPECT_EQ(loaded.pose->pitch, -12.5f);

    for (const char* broken : {"not json", "[1,2]", R"({"window":{"width":5,"height":"x"},"pose":{"x":1}})"}) {
        std::ofstream(file) << broken;
        const auto fallback = DesktopSettings::load(file);
        EXPECT_EQ(fallback.windowWidth, 430) << broken;
        EXPECT_FALSE(fallback.pose) << broken;
    }
}

}  // namespace
}  // namespace vantiro
