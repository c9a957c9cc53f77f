// The right button in Settings switches the hand the panel is laid out for,
// and the choice survives a restart; holding a panel button is the hard
// reset in Settings and only a warning anywhere else. Presses and holds are
// real touches on the screen.
#include "ControllerFixture.h"

#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/TouchSynthesizer.h"

namespace vantiro::testing {
namespace {

class HandednessAndLongPressTest : public ControllerFixture {
protected:
    // Start-up slides the info sheet away over 0.2 s; until then it covers the corner buttons.
    void startUpSettled() {
        startUp();
        runFor(0.3);
    }

    void tapOn(UIButton& button) { play(button, [&](TouchSynthesizer& s, Vector2 p, double t) { return s.tap(p, t); }); }
    void holdOn(UIButton& button, double seconds) {
        play(button, [&](TouchSynthesizer& s, Vector2 p, double t) { return s.longPress(p, seconds, t); });
    }

    template <typename Stream>
    void play(UIButton& button, Stream stream) {
        const Vector2 point = button.frameInScreen().center();
        GestureRouter& router = platform->chrome().gestures();
        UIView* hit = router.hitTestChrome(point);
        ASSERT_EQ(hit, &button) << button.name() << " is under " << (hit ? hit->name() : "nothing");
        TouchSynthesizer synthesizer(200);
        playTouches(router, stream(synthesizer, point, platform->runLoop().now() + 0.05), 0.3);
    }

    void expectLeftHanded(bool left) {
        const float normal = left ? 250.0f : 750.0f;
        const float alternative = left ? 750.0f : 250.0f;
        for (const auto* c : {&vc->rightButtonConstraint, &vc->leftButtonConstraint, &vc->exitButtonConstraint,
                              &vc->optionButtonConstraint, &vc->tipsLabelConstraintOne, &vc->tipsLabelConstraintTwo}) {
            EXPECT_EQ((*c)->priority(), normal);
        }
        for (const auto* c : {&vc->rightButtonAltConstraint, &vc->leftButtonAltConstraint,
                              &vc->exitButtonAltConstraint, &vc->optionButtonAltConstraint,
                              &vc->tipsLabelAltConstraintOne, &vc->tipsLabelAltConstraintTwo}) {
            EXPECT_EQ((*c)->priority(), alternative);
        }
        // The right corner button really sits on the side it should.
        const float screenMiddle = platform->chrome().bounds().width / 2;
        EXPECT_EQ(vc->rightButton->frameInScreen().center().x < screenMiddle, left);
    }
};

TEST_F(HandednessAndLongPressTest, TheRightButtonInSettingsSwitchesHandsAndTheChoiceSurvivesARestart) {
    startUpSettled();
    vc->launch(microapps::Settings);
    ASSERT_EQ(vc->rightButton->backgroundImage(ControlState::normal), std::optional<std::string>("Right Hand Button"));
    haptics().clear();

    tapOn(*vc->rightButton);
    runFor(0.3);
    EXPECT_TRUE(vc->leftyMode);
    EXPECT_EQ(vc->currentApp, microapps::Settings);
    EXPECT_EQ(vc->rightButton->backgroundImage(ControlState::normal), std::optional<std::string>("Left Hand Button"));
    EXPECT_EQ(status(), std::optional<std::string>("Left Hand Mode"));
    ASSERT_TRUE(platform->chrome().alerts().presented());
    EXPECT_EQ(platform->chrome().alerts().presented()->title(),
              std::optional<std::string>("Switched to Left Hand Mode"));
    EXPECT_EQ(haptics().selectionCount(), 1u);
    expectLeftHanded(true);

    // A new process reads the stored hand and lays the panel out for it.
    startUpSettled();
    EXPECT_TRUE(vc->leftyMode);
    runFor(0.3);
    expectLeftHanded(true);
    platform->chrome().alerts().dismiss();
    vc->launch(microapps::Settings);
    EXPECT_EQ(vc->rightButton->backgroundImage(ControlState::normal), std::optional<std::string>("Left Hand Button"));

    // The button has moved to the left corner; the finger follows it there.
    tapOn(*vc->rightButton);
    runFor(0.3);
    EXPECT_FALSE(vc->leftyMode);
    EXPECT_EQ(vc->rightButton->backgroundImage(ControlState::normal), std::optional<std::string>("Right Hand Button"));
    EXPECT_EQ(status(), std::optional<std::string>("Right Hand Mode"));
    EXPECT_FALSE(platform->chrome().alerts().isPresenting()) << "going back to the right hand shows no alert";
    expectLeftHanded(false);

    startUpSettled();
    EXPECT_FALSE(vc->leftyMode);
}

TEST_F(HandednessAndLongPressTest, HoldingAPanelButtonOutsideSettingsOnlyWarns) {
    startUpSettled();
    ASSERT_EQ(vc->currentApp, microapps::Home);
    auto fields = vc->fieldsState();
    fields.erase("vantiroCrashLog");
    vc->vantiroCrashLog.clear();

    holdOn(*vc->leftButton, 1.0);

    ASSERT_EQ(vc->vantiroCrashLog.size(), 1u);
    EXPECT_EQ(vc->vantiroCrashLog.front(),
              "-> Vantiro Warning: Did nothing when the user long pressed the left button in Home!\n");
    // The hold is not a tap: Home stays, the bookbag does not open.
    EXPECT_EQ(vc->currentApp, microapps::Home);
    auto fieldsAfter = vc->fieldsState();
    fieldsAfter.erase("vantiroCrashLog");
    EXPECT_EQ(fieldsAfter, fields);

    vc->launchBookbag();
    vc->vantiroCrashLog.clear();
    holdOn(*vc->leftMenuItemThree, 1.0);
    ASSERT_EQ(vc->vantiroCrashLog.size(), 1u);
    EXPECT_EQ(vc->vantiroCrashLog.front(),
              "-> Vantiro Warning: Did nothing when the user long pressed the left menu item three button in Bookbag!\n");
    EXPECT_EQ(vc->currentApp, microapps::Bookbag);
}

TEST_F(HandednessAndLongPressTest, HoldingAPanelButtonInSettingsIsTheHardReset) {
    startUpSettled();
    platform->defaults().setBool("introTutComplete", true);
    platform->defaults().setBool("settingsTutComplete", true);
    platform->defaults().synchronize();
    startUpSettled();
    ASSERT_TRUE(vc->tutorials.settingsTutComplete);
    vc->launch(microapps::Settings);
    haptics().clear();
    vc->vantiroCrashLog.clear();

    holdOn(*vc->rightButton, 1.0);

    EXPECT_FALSE(vc->leftyMode) << "a hold on the hand button is not a tap";
    EXPECT_FALSE(vc->tutorials.settingsTutComplete);
    EXPECT_FALSE(vc->tutorials.introTutComplete);
    ASSERT_FALSE(vc->vantiroCrashLog.empty());
    EXPECT_EQ(vc->vantiroCrashLog.front(), "-> Vantiro: Started hard reset of Vantiro!");
    ASSERT_TRUE(platform->chrome().alerts().presented());
    const auto& alert = *platform->chrome().alerts().presented();
    EXPECT_EQ(alert.title(), std::optional<std::string>("Hard Reset Vantiro!"));
    EXPECT_EQ(alert.message(), std::optional<std::string>("The world and all tutorial progress has been reset!"));
    EXPECT_EQ(haptics().selectionCount(), 2u);

    // Stored too: a restart finds the tutorials to do again.
    startUpSettled();
    EXPECT_FALSE(vc->tutorials.settingsTutComplete);

    // Battery saver silences both haptics.
    vc->launch(microapps::Settings);
    vc->batterySaverMode = true;
    haptics().clear();
    holdOn(*vc->rightButton, 1.0);
    EXPECT_EQ(haptics().selectionCount(), 0u);
}

}  // namespace
}  // namespace vantiro::testing
