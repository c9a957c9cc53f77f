// The developer modes: the developer view's overlays on and off, battery
// saver and its images (and the haptics it stops), the tutorial reset, one
// wrench whatever the switching, and the review the "Coming Soon" multiplayer
// screen asks for.
#include "ControllerFixture.h"

#include "platform/scene/SceneViewOptions.h"
#include "platform/services/RecordingBatteryMonitor.h"
#include "platform/services/StoreReview.h"
#include "platform/ui/AlertPresenter.h"
#include "platform/ui/UIAlertController.h"

namespace vantiro::testing {
namespace {

class DeveloperToolsTest : public ControllerFixture {
protected:
    // No mode is entered here, so each test picks its own and review counts start from zero.
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        markTutorialsComplete();
    }
    void enter(microapps app) {
        ASSERT_TRUE(vc->launch(app));
        drain();
    }
    // Gives nullopt when no alert is up, so comparing it with a title fails cleanly instead of
    // dereferencing null.
    std::optional<std::string> alertTitle() {
        const auto& shown = platform->chrome().alerts().presented();
        return shown ? shown->title() : std::nullopt;
    }
    void dismissAlert() { platform->chrome().alerts().dismiss(); }
    RecordingBatteryMonitor& battery() { return dynamic_cast<RecordingBatteryMonitor&>(*platform->services().battery); }
    std::size_t reviews() { return dynamic_cast<RecordingStoreReview&>(*platform->services().storeReview).requestCount(); }
    // Compares node identity, not names: it counts how often the current model is found in the
    // scene. A leftover wrench would not be counted, so callers must check older nodes separately.
    std::size_t nodesNamedLikeTheShownModel() {
        std::size_t attached = 0;
        platform->scene().rootNode()->enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) {
            if (node == vc->art.temporaryDecoration.model) ++attached;
        });
        return attached;
    }
};

TEST_F(DeveloperToolsTest, TheDeveloperViewShowsFeaturePointsTheOriginAndWireframesUntilSwitchedOff) {
    enter(microapps::DevSettings);
    EXPECT_EQ(status(), "Developer Settings");
    vc->leftButtonTapped();
    // The whole mask is compared, so an extra overlay fails the test as surely as a missing one.
    EXPECT_EQ(vc->sceneView->debugOptions, showFeaturePoints | showWorldOrigin | showWireframe);
    EXPECT_TRUE(vc->debugView);
    EXPECT_EQ(status(), "Developer View On");
    EXPECT_EQ(alertTitle(), "Enabled Developer View");
    // Clears the first alert, so the next title read cannot be the old one.
    dismissAlert();

    vc->leftButtonTapped();
    EXPECT_EQ(vc->sceneView->debugOptions, 0u);
    EXPECT_FALSE(vc->debugView);
    EXPECT_EQ(status(), "Developer View Off");
    EXPECT_EQ(alertTitle(), "Disabled Developer View");
    runFor(3.6);
    EXPECT_EQ(status(), "Developer Settings") << "the mode's own text comes back";
}

TEST_F(DeveloperToolsTest, BatterySaverShowsTheChargeAndStopsTheHaptics) {
    struct Case {
        float level;
        const char* saverOn;
        const char* saverOff;
    };
    // The two levels sit on either side of the switch between images: 0.34 still shows the high
    // battery, 0.33 already the low one.
    for (const Case& c : {Case{0.34f, "Battery High Safety Mode", "Battery High"},
                          Case{0.33f, "Battery Low Safety Mode", "Battery Low"}}) {
        SCOPED_TRACE(c.level);
        // The level is set before entering because the button image is checked straight after
        // entry.
        battery().setLevel(c.level);
        enter(microapps::DevSettings);
        EXPECT_TRUE(battery().isBatteryMonitoringEnabled());
        EXPECT_EQ(vc->optionButton->currentBackgroundImage(), c.saverOff);
        vc->optionButtonTapped();
        EXPECT_TRUE(vc->batterySaverMode);
        EXPECT_EQ(vc->optionButton->currentBackgroundImage(), c.saverOn);
        EXPECT_EQ(alertTitle(), "Enabled Battery Saver Mode");
        dismissAlert();

        // Taken after the saver is switched on, so only ticks from the taps below can change the
        // count, whatever came before.
        const std::size_t ticks = haptics().selectionCount();
        vc->screenCenterRightButtonTapped();  // to DevTools and back: buttons that tick
        vc->leftScreenCenterButtonTapped();
        vc->exitButtonTapped();
        drain();
        EXPECT_EQ(haptics().selectionCount(), ticks) << "no haptic while the saver is on";

        // The saver outlasts leaving the mode, so this tap turns it off. The next case needs that
        // too: it runs on the same controller and expects the saver-off image on entry.
        enter(microapps::DevSettings);
        vc->optionButtonTapped();
        EXPECT_FALSE(vc->batterySaverMode);
        EXPECT_EQ(vc->optionButton->currentBackgroundImage(), c.saverOff);
        EXPECT_EQ(alertTitle(), "Disabled Battery Saver Mode");
        dismissAlert();
        vc->exitButtonTapped();
        drain();
        EXPECT_FALSE(battery().isBatteryMonitoringEnabled()) << "monitoring only while the developer settings show";
    }
}

TEST_F(DeveloperToolsTest, TheTutorialResetMakesEveryTutorialNewAgain) {
    enter(microapps::DevSettings);
    vc->rightButtonTapped();
    EXPECT_EQ(status(), "Resetting tutorials..");
    // Both copies are checked, the controller's flag and the stored default. SetUp marked the
    // tutorials complete, so false here is the work of the reset.
    for (const std::string& key : ViewController::tutorialFlagKeys()) {
        EXPECT_FALSE(*vc->tutorialFlag(key)) << key;
        EXPECT_FALSE(platform->defaults().boolForKey(key)) << key;
    }
    EXPECT_EQ(alertTitle(), "Reset All Tutorials");
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Undo");
    runFor(2.1);
    EXPECT_EQ(status(), "Developer Settings");
}

TEST_F(DeveloperToolsTest, SwitchingBetweenTheTwoModesLeavesExactlyOneWrench) {
    enter(microapps::DevSettings);
    // Both wrenches are kept in locals, since each switch puts a new node in the model and the old
    // ones could not be checked otherwise.
    const NodePtr wrench = vc->art.temporaryDecoration.model;
    ASSERT_TRUE(wrench);
    vc->screenCenterRightButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::DevTools);
    EXPECT_EQ(vc->leftButton->currentBackgroundImage(), "Search");
    const NodePtr adminWrench = vc->art.temporaryDecoration.model;
    vc->leftScreenCenterButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::DevSettings);
    EXPECT_FALSE(wrench->parent());
    EXPECT_FALSE(adminWrench->parent());
    // Completes the two parent checks: the older wrenches are detached, and the current one is in
    // the scene exactly once.
    EXPECT_EQ(nodesNamedLikeTheShownModel(), 1u);
    EXPECT_EQ(vc->mainButton->currentTitle(), "VR");
}

TEST_F(DeveloperToolsTest, MultiplayerAsksForAReviewUntilTheCreditsHaveAsked) {
    enter(microapps::Multiplayer);
    EXPECT_EQ(status(), "Multiplayer - Coming Soon!");
    EXPECT_TRUE(vc->mainButton->isHidden());
    EXPECT_TRUE(vc->art.temporaryDecoration.model);
    vc->exitButtonTapped();
    enter(microapps::Multiplayer);
    // Each visit asks again, so two entries make two requests.
    EXPECT_EQ(reviews(), 2u);
    runFor(1.6);
    // An empty optional means there is no status text at all, which differs from an empty string.
    EXPECT_EQ(status(), std::optional<std::string>()) << "the \"Coming Soon\" text goes";
    vc->exitButtonTapped();

    enter(microapps::Credits);
    // Multiplayer's requests do not use up the one Credits makes, so the count rises to three.
    // After that, entering Multiplayer leaves it at three.
    EXPECT_EQ(reviews(), 3u);
    vc->exitButtonTapped();
    enter(microapps::Multiplayer);
    EXPECT_EQ(reviews(), 3u);
}

}  // namespace
}  // namespace vantiro::testing
