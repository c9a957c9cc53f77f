// The 3D launcher panel of the advanced settings: it hangs hidden ahead of
// the camera from start-up, shows on entry, turns with pans that go on from
// where the last one left it, and its icons launch their tools.
#include "PointerFixture.h"

#include "app/NodeOnScreen.h"

#include "platform/ui/gestures/UIPanGestureRecognizer.h"

#include <cmath>

namespace vantiro::testing {
namespace {

class LauncherPanelTest : public PointerFixture {
protected:
    void openPanel() {
        markTutorialsComplete();  // no tutorial banner over the panel, none in the tools it opens
        vc->launch(microapps::Settings);
        vc->rightMenuItemTwoTapped();
        runFrames(2);
        ASSERT_EQ(vc->currentApp, microapps::AdvancedSettings);
    }

    void panBy(float dx) {
        TouchSynthesizer synthesizer;
        playTouches(platform->chrome().gestures(), synthesizer.pan(centre(), {dx, 0.0f}, 0.3, platform->runLoop().now() + 0.05));
    }

    std::uint32_t maskOf(const char* name) { return vc->vr.glassesUI->childNodeWithName(name, true)->categoryBitMask(); }
};

TEST_F(LauncherPanelTest, HangsHiddenAheadOfTheCameraFromStartUp) {
    startTracking();
    const NodePtr panel = vc->vr.glassesUI;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), platform->cameraNode());
    EXPECT_TRUE(panel->isHidden());
    expectNear(panel->position(), Vector3(0.0f, -0.8f, -2.5f));
    // Appearing again hangs the same panel again; it is loaded once.
    vc->viewWillAppear();
    EXPECT_EQ(vc->vr.glassesUI, panel);
    EXPECT_EQ(platform->cameraNode()->childNodes().size(), 1u);
}

TEST_F(LauncherPanelTest, EachVisibleIconLaunchesItsToolAndStaysHighlighted) {
    struct Case {
        const char* icon;
        microapps tool;
    };
    for (const Case& c : {Case{"Wrench", microapps::DevSettings}, Case{"Boombox", microapps::BackgroundMusic},
                          Case{"Stickynote", microapps::Credits}, Case{"Ruler", microapps::Ruler}}) {
        SCOPED_TRACE(c.icon);
        startTracking();
        openPanel();
        EXPECT_FALSE(vc->vr.glassesUI->isHidden());
        const auto point = screenPointOfNode(*platform, c.icon);
        ASSERT_TRUE(std::holds_alternative<Vector2>(point)) << std::get<std::string>(point);
        tapAt(std::get<Vector2>(point));
        runFrames(1);
        EXPECT_EQ(vc->currentApp, c.tool);
        EXPECT_TRUE(vc->vr.glassesUI->isHidden());
        EXPECT_EQ(maskOf(c.icon), 2u);
        EXPECT_EQ(maskOf("Launcher Base"), 1u);
        EXPECT_EQ(vc->uiSoundPlayer, std::optional<std::string>("UISound - Medium Tap"));
        EXPECT_FALSE(vc->exitButton->isHidden());
    }
}

TEST_F(LauncherPanelTest, ATapBesideTheIconsKeepsThePanelAndItsTitle) {
    startTracking();
    openPanel();
    tapAt({195.0f, 200.0f});  // the ceiling, above the panel
    runFrames(1);
    EXPECT_EQ(vc->currentApp, microapps::AdvancedSettings);
    EXPECT_FALSE(vc->vr.glassesUI->isHidden());
    EXPECT_EQ(status(), std::optional<std::string>("Advanced Settings"));
}

TEST_F(LauncherPanelTest, ASecondPanGoesOnFromWhereTheFirstLeftThePanel) {
    startTracking();
    openPanel();
    constexpr float pi = 3.1415927f;
    panBy(90.0f);
    EXPECT_NEAR(vc->vr.glassesUI->eulerAngles().y, -pi / 2.0f, 1e-3f);
    EXPECT_NEAR(vc->vr.currentAngleY, -pi / 2.0f, 1e-3f);
    panBy(90.0f);
    EXPECT_NEAR(vc->vr.glassesUI->eulerAngles().y, -pi, 1e-3f);
    EXPECT_NEAR(vc->vr.currentAngleY, -pi, 1e-3f);
    // Turning back by the same way returns it to where it started.
    panBy(-180.0f);
    EXPECT_NEAR(vc->vr.currentAngleY, 0.0f, 1e-3f);
    EXPECT_EQ(status(), std::optional<std::string>(""));
}

TEST_F(LauncherPanelTest, ATurningPanelTicksAtMostTenTimesASecond) {
    startTracking();
    openPanel();
    // A pan that changes on every frame for half a second, as a finger does.
    struct FramePan : UIPanGestureRecognizer {
        void change() { transition(GestureState::changed); }
    } pan;
    pan.change();
    const auto panFrames = [&] {
        const std::size_t before = haptics().selectionCount();
        for (int frame = 0; frame < 30; ++frame) {
            vc->pan(pan);
            runFrames(1);
        }
        return haptics().selectionCount() - before;
    };
    const std::size_t ticks = panFrames();
    EXPECT_GE(ticks, 5u);
    EXPECT_LE(ticks, 6u) << "not one a frame";

    vc->batterySaverMode = true;
    EXPECT_EQ(panFrames(), 0u) << "battery saver: none";
}

}  // namespace
}  // namespace vantiro::testing
