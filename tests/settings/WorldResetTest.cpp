// The world reset and the hard reset: the room emptied but for the camera,
// the lists of placed things emptied, the music and its timer stopped, the
// start-up creature back (and another at the pointer two seconds later),
// the mode's own buttons back, the settings tutorial's items kept out of
// sight, and the same scene whether it ran once or ten times.
#include "ControllerFixture.h"

#include <gmock/gmock.h>

#include "platform/scene/Node.h"
#include "platform/services/RecordingAudioEngine.h"
#include "platform/services/RecordingSoundPlayer.h"
#include "platform/ui/AlertPresenter.h"
#include "platform/ui/UIAlertController.h"

namespace vantiro::testing {
namespace {

// Fills a started-up world with placed things and running music, resets it from Settings or
// Developer Tools, and compares what is left with what start-up alone gives. A reset tapped in
// Settings waits for the main queue, so a test drains the queue before it looks at the result. The
// helper that resets from Settings also notes how many sounds had played, and the sound check
// reads the log from that mark on. The second creature needs about two more seconds of run loop,
// so tests that count nodes or creatures run past that point first.
class WorldResetTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
    }

    // The callback leaves its bool flag untouched, so the walk is not stopped early and the count
    // covers what the enumeration visits.
    std::size_t nodeCount() {
        std::size_t count = 0;
        platform->scene().rootNode()->enumerateChildNodes([&](const std::shared_ptr<Node>&, bool&) { ++count; });
        return count;
    }
    // Settings' fourth item, then the frames the reset and its creature take.
    void resetFromSettings() {
        // A failed ASSERT returns from this helper but not from the test that called it, which is
        // also why the helper has to return void.
        ASSERT_TRUE(vc->launch(microapps::Settings));
        // Counted after the launch, so the sounds of opening Settings do not pass for sounds of
        // the reset.
        soundsBefore = sounds().playedNames().size();
        // Holds on to the timer from before the reset; reading the member again later could give
        // the new creature's timer instead.
        const auto brainTimer = vc->agents.mindloomTimer;
        vc->rightMenuItemFourTapped();
        EXPECT_TRUE(brainTimer->isValid()) << "the reset waits for the main queue";
        drain();
    }
    // Something of every kind the reset takes away, as the tools would leave it.
    void fillTheRoom() {
        // Puts the same node in the scene and in the list, so a reset that clears one but not the
        // other leaves something to find.
        const auto place = [this](std::vector<NodePtr>& list) {
            auto node = Node::make();
            platform->scene().rootNode()->addChildNode(node);
            list.push_back(node);
        };
        place(vc->art.decosInScene);
        place(vc->art.strokesInScene);
        place(vc->art.stickersInScene);
        place(vc->camera.photosInScene);
        place(vc->agents.treatsInScene);
        // Must follow the placing of a stroke: back() on an empty list is undefined. The pen
        // stroke shares that node and does not add another.
        vc->art.penStrokes.push_back(stroke{{vc->art.strokesInScene.back()}});
        vc->sceneView->debugOptions = 0x20;
        vc->debugView = true;
        vc->art.currentColor = 5;
        RecordingAudioEngine& audio = dynamic_cast<RecordingAudioEngine&>(*platform->services().audio);
        // At 150 seconds the song is far longer than the 0.6 seconds run below, so it is still
        // playing when the state is checked.
        audio.setDuration("art.scnassets/#Music/Space Brothers.mp3", 150.0);
        ASSERT_TRUE(vc->launch(microapps::BackgroundMusic));
        vc->mainButtonTapped();
        runFor(0.6);
        ASSERT_EQ(vc->media.radio.currentState, RadioStates::playing);
        vc->exitButtonTapped();
        drain();
    }
    const UIAlertController* alert() { return platform->chrome().alerts().presented().get(); }
    // The sounds since the last reset began.
    std::vector<std::string> soundsSince() {
        // One local copy supplies both iterators, which must come from the same vector. With 7
        // sounds before the reset and 9 now, the last two names are returned.
        const auto names = sounds().playedNames();
        return {names.begin() + static_cast<long>(soundsBefore), names.end()};
    }

    std::size_t soundsBefore = 0;
};

TEST_F(WorldResetTest, EmptiesTheRoomStopsTheMusicAndBringsTheStartUpCreatureBack) {
    markTutorialsComplete();
    fillTheRoom();
    // The world reset must leave stored tutorial progress as it was, unlike the hard reset tested
    // below, which erases it.
    const bool flagBefore = vc->tutorials.settingsTutComplete;
    resetFromSettings();

    // fillTheRoom puts a node in the first five lists; the pointer's two hold whatever start-up
    // left there.
    for (const auto* list : {&vc->art.decosInScene, &vc->art.strokesInScene, &vc->art.stickersInScene,
                             &vc->camera.photosInScene, &vc->agents.treatsInScene, &vc->pointer.cursorsInScene,
                             &vc->pointer.planesInScene}) {
        EXPECT_TRUE(list->empty());
    }
    EXPECT_TRUE(vc->art.penStrokes.empty());
    EXPECT_EQ(vc->sceneView->debugOptions, 0u);
    EXPECT_FALSE(vc->debugView);
    EXPECT_EQ(vc->art.currentColor, 0);
    EXPECT_EQ(vc->tutorials.settingsTutComplete, flagBefore) << "nothing stored is touched";

    EXPECT_EQ(vc->media.radio.currentState, RadioStates::stopped);
    EXPECT_FALSE(vc->media.songTimer->isValid()) << "no song starts later";
    EXPECT_TRUE(platform->services().audio->playingNow().empty());
    EXPECT_TRUE(platform->cameraNode()->audioPlayers().empty());
    EXPECT_TRUE(vc->media.radio.launcherEnabled);
    EXPECT_EQ(vc->media.radio.songs.size(), 3u) << "start-up's loading built the list again";

    // An exact count: 0 would mean the start-up creature did not come back, 2 that the old one
    // stayed or the delayed one came early.
    ASSERT_EQ(vc->agents.agentsInScene.size(), 1u) << "the start-up creature";
    EXPECT_TRUE(vc->agents.mindloomTimer->isValid());
    ASSERT_TRUE(vc->vr.glassesUI);
    EXPECT_EQ(vc->vr.glassesUI->parent(), platform->cameraNode());
    EXPECT_THAT(soundsSince(), ::testing::Contains("UISound - Reset"));

    // The buttons are Settings' again, not Home's.
    EXPECT_EQ(vc->currentApp, microapps::Settings);
    EXPECT_EQ(vc->rightButton->currentBackgroundImage(), "Right Hand Button");
    EXPECT_FALSE(vc->settingsView->isHidden());

    // Just past the two-second delay of the second creature, which takes the count from 1 to 2.
    runFor(2.1);
    EXPECT_EQ(vc->agents.agentsInScene.size(), 2u) << "a second creature at the pointer";
}

TEST_F(WorldResetTest, TenResetsLeaveTheSceneOneResetLeaves) {
    markTutorialsComplete();
    resetFromSettings();
    runFor(2.1);
    // The baseline is taken after the delayed creature has arrived. Each round below also runs 2.1
    // seconds, so both counts are made at the same stage; one node left behind per reset would
    // show as ten extra.
    const std::size_t afterOne = nodeCount();
    const std::size_t cameraChildren = platform->cameraNode()->childNodes().size();
    for (int reset = 0; reset < 10; ++reset) {
        vc->rightMenuItemFourTapped();
        drain();
        runFor(2.1);
    }
    EXPECT_EQ(nodeCount(), afterOne);
    EXPECT_EQ(platform->cameraNode()->childNodes().size(), cameraChildren) << "one launcher panel on the camera";
}

TEST_F(WorldResetTest, TheHardResetInDeveloperToolsKeepsItsButtonsAndErasesTheTutorials) {
    markTutorialsComplete();
    ASSERT_TRUE(vc->launch(microapps::DevTools));
    // In Developer Tools the right button is the hard reset. The current app and both button
    // images are checked afterwards because a reset that put Settings' or Home's buttons back
    // would change them.
    vc->rightButtonTapped();
    drain();
    EXPECT_EQ(vc->currentApp, microapps::DevTools);
    EXPECT_EQ(vc->rightButton->currentBackgroundImage(), "AE-Rotating") << "not Settings' look, not another reset";
    EXPECT_EQ(vc->mainButton->currentBackgroundImage(), "3D Prediction Button");
    EXPECT_FALSE(vc->tutorials.settingsTutComplete);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Hard Reset Vantiro!");
    EXPECT_THAT(vc->vantiroCrashLog, ::testing::Contains("-> Vantiro: Started hard reset of Vantiro!"));
}

TEST_F(WorldResetTest, DuringTheSettingsTutorialTheItemsItHasNotReachedStayHidden) {
    // The tutorials are not marked complete here, so launching Settings starts its tutorial.
    ASSERT_TRUE(vc->launch(microapps::Settings));
    vc->tutorialButtonTapped();  // on to the reset button's tip
    // Pins the step first, since which items should be hidden depends on it: at 3/7 items two and
    // three are both still to come.
    ASSERT_EQ(vc->tutorials.steps.front(), "settings3/7");
    vc->rightMenuItemFourTapped();
    drain();
    EXPECT_EQ(vc->currentApp, microapps::Settings);
    EXPECT_TRUE(vc->rightMenuItemTwo->isHidden());
    EXPECT_TRUE(vc->rightMenuItemThree->isHidden());
    EXPECT_FALSE(vc->settingsView->isHidden());

    vc->tutorialButtonTapped();  // on to the flash button's tip
    ASSERT_EQ(vc->tutorials.steps.front(), "settings4/7");
    // The same reset one step later must give a different result: item three has been reached and
    // shows, item two has not. Hiding a fixed set of items would fail one of the two halves.
    vc->rightMenuItemFourTapped();
    drain();
    EXPECT_TRUE(vc->rightMenuItemTwo->isHidden());
    EXPECT_FALSE(vc->rightMenuItemThree->isHidden());
}

}  // namespace
}  // namespace vantiro::testing
