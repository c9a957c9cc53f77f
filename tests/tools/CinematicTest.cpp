// Cinematic mode: the chrome, planes, debug overlays and nametags away and
// back, the clapperboard and its timer, leaving by hold or double tap. And
// the screen recording from the camera: one start per hold, the blink on its
// own timer, a failed start or stop, and the preview sheet.
#include "PointerFixture.h"
#include "ScriptedGesture.h"

#include "agents/AgentFactory.h"

#include "platform/services/RecordingScreenRecorder.h"
#include "platform/ui/AlertPresenter.h"
#include "platform/ui/UIAlertController.h"

#include <algorithm>

namespace vantiro::testing {
namespace {

// Enters cinematic mode and records from the Camera, checking that what was hidden or changed
// comes back on each way out. Holds reach the controller in two ways: as synthesised touches that
// the recognisers must time, or as scripted states handed straight to the handler. The recorder
// answers a frame after it is asked, so tests look at the state both before and after that frame.
// The clapperboard sits in the temporary decoration slot that other modes use too, which is why
// its timer must not outlive the mode.
class CinematicTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
        look({0, 0, 0}, {0, 0, -1});
    }

    RecordingScreenRecorder& recorder() {
        return dynamic_cast<RecordingScreenRecorder&>(*platform->services().screenRecorder);
    }
    const UIAlertController* sheet() { return platform->chrome().alerts().presented().get(); }
    // Matches the whole line, so the trailing newline has to be given as well.
    bool logged(const std::string& line) const {
        return std::find(vc->vantiroCrashLog.begin(), vc->vantiroCrashLog.end(), line) != vc->vantiroCrashLog.end();
    }
    // Goes through the real recognisers, so the minimum length of a hold applies. The touches
    // begin 0.05 seconds from now, which keeps their times ahead of the run loop's clock.
    void hold(double seconds) {
        TouchSynthesizer synthesizer;
        playTouches(platform->chrome().gestures(), synthesizer.longPress(centre(), seconds, platform->runLoop().now() + 0.05));
    }
    // The camera's hold on its main button, as its recogniser reports it.
    void cameraHold(std::initializer_list<GestureState> states) {
        // One gesture object carries all the states, as in a single hold. The handler is called
        // directly, so no minimum time is involved.
        ScriptedGesture gesture;
        for (GestureState state : states) {
            gesture.force(state);
            vc->longPress(gesture);
        }
    }
    void enterCameraAndRecord() {
        ASSERT_TRUE(vc->launch(microapps::Camera));
        cameraHold({GestureState::began, GestureState::changed, GestureState::ended});
        // Until this frame the start is merely pending and the recording flag is not yet set.
        runFrames(1);  // the recorder answers
        ASSERT_TRUE(vc->cinematic.recording);
    }
};

TEST_F(CinematicTest, EnteringClearsTheScreenAndLeavingBringsTheChromeBack) {
    // Two agents, one with its nametag wanted and showing, one without: leaving must bring back
    // the first and must not turn on the second.
    auto agent = AgentFactory(*vc).createAgent(std::string("Zed"), "UFO1.scn", 0, 0, -2);
    ASSERT_NE(agent, nullptr);
    agent->nametagEnabled = true;
    agent->nametag->setHidden(false);
    auto shy = AgentFactory(*vc).createAgent(std::string("Shy"), "UFO1.scn", 1, 0, -2);
    ASSERT_NE(shy, nullptr);
    shy->nametagEnabled = false;
    // Both debug settings are switched on first, so that finding them off afterwards shows that
    // entering cleared them.
    vc->debugView = true;
    vc->sceneView->debugOptions = 3;

    ASSERT_TRUE(vc->launch(microapps::Cinematic));
    EXPECT_EQ(status(), "Cinematic Mode");
    for (const auto& view : std::vector<ViewRef>{vc->exitButton, vc->mainButton, vc->leftButton, vc->rightButton,
                                                 vc->bookbagView, vc->settingsView}) {
        EXPECT_TRUE(view->isHidden());
    }
    EXPECT_FALSE(vc->debugView);
    EXPECT_EQ(vc->sceneView->debugOptions, 0u);
    EXPECT_TRUE(agent->nametag->isHidden());
    // Copied because leaving the mode takes the board away, and the node is still asked about
    // after that.
    const NodePtr board = vc->art.temporaryDecoration.model;
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isInScene());
    expectNear(board->position(), {0, 0, -1});
    expectNear(board->scale(), Vector3(0.001f));
    // A snapshot of the switches, so it is fetched anew after leaving. at() throws for an unknown
    // name, so a misspelt gesture cannot pass unnoticed.
    const auto gestures = vc->gestureSwitches();
    for (const char* name : {"longPress", "doubleTap", "pan", "swipeUp", "swipeDown"}) EXPECT_TRUE(gestures.at(name)) << name;

    ScriptedGesture doubleTap;
    // The double tap is reported as completed, the state in which the handler is expected to act.
    doubleTap.force(GestureState::ended);
    vc->doubleTapped(doubleTap);
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_FALSE(board->isInScene());
    EXPECT_FALSE(vc->mainButton->isHidden());
    EXPECT_FALSE(agent->nametag->isHidden());
    EXPECT_TRUE(shy->nametag->isHidden()) << "only agents that want a nametag show it again";
    EXPECT_FALSE(vc->gestureSwitches().at("longPress"));
}

TEST_F(CinematicTest, TheClapperboardGoesAfterTwoPointFourSecondsAndNeverTakesAnotherModel) {
    ASSERT_TRUE(vc->launch(microapps::Cinematic));
    const NodePtr board = vc->art.temporaryDecoration.model;
    // The two runs straddle the timer: the board is still there at 2.3 seconds and gone by 2.5.
    runFor(2.3);
    EXPECT_TRUE(board->isInScene());
    runFor(0.2);
    EXPECT_FALSE(board->isInScene());
    // The gesture switch goes off with the board, but the mode itself goes on.
    EXPECT_FALSE(vc->gestureSwitches().at("pan"));
    EXPECT_EQ(vc->currentApp, microapps::Cinematic);

    // Left before its timer: the timer is cancelled, the boombox shown next stays.
    vc->exitButtonTapped();
    ASSERT_TRUE(vc->launch(microapps::Cinematic));
    vc->exitButtonTapped();
    ASSERT_TRUE(vc->launch(microapps::BackgroundMusic));
    const NodePtr boombox = vc->art.temporaryDecoration.model;
    ASSERT_NE(boombox, nullptr);
    // Longer than the 2.4 seconds of the board's timer. Had that timer survived the exit, it would
    // have emptied the slot the boombox now fills.
    runFor(3.0);
    EXPECT_TRUE(boombox->isInScene());
    EXPECT_EQ(platform->runLoop().scheduledTimersByTarget().count("removeTemporaryDecoration"), 0u);
}

TEST_F(CinematicTest, OnlyAHoldOfAtLeastAFifthOfASecondLeaves) {
    ASSERT_TRUE(vc->launch(microapps::Cinematic));
    // 0.1 seconds falls short of the 0.2 needed and changes nothing; 0.4 is enough.
    hold(0.1);
    EXPECT_EQ(vc->currentApp, microapps::Cinematic);
    hold(0.4);
    EXPECT_EQ(vc->currentApp, microapps::Home);
}

TEST_F(CinematicTest, AHoldInTheCameraStartsOneRecordingThatBlinksAndStops) {
    ASSERT_TRUE(vc->launch(microapps::Camera));
    // The hold reports three states but the recorder is asked once, at the beginning. The button
    // and the hidden chrome are checked before any frame runs, so they change without waiting for
    // the recorder's answer.
    cameraHold({GestureState::began, GestureState::changed, GestureState::ended});
    EXPECT_EQ(recorder().startCount(), 1u) << "one start per hold, on its beginning";
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Music Player Pause Icon");
    EXPECT_TRUE(vc->exitButton->isHidden());
    EXPECT_TRUE(vc->leftMenuItemFour->isHidden());
    cameraHold({GestureState::began});
    EXPECT_EQ(recorder().startCount(), 1u) << "a hold while the start is pending is ignored";

    runFrames(1);
    ASSERT_TRUE(vc->cinematic.recording);
    EXPECT_TRUE(logged("---> Vantiro: Started Video Recording!\n"));
    cameraHold({GestureState::began});
    EXPECT_EQ(recorder().startCount(), 1u) << "and so is a hold while recording";

    // The blink alternates every 0.6 s, dimmed and bordered in red,
    // whatever a tutorial does meanwhile.
    vc->tutorials.tutName = "Settings";
    // The blink alternates, so one look could fall in the wrong phase. Each flag remembers whether
    // its look was seen at all; 80 frames, at 60 a second about 1.3 seconds, cover both phases of
    // 0.6.
    bool dimmed = false, bordered = false;
    for (int frame = 0; frame < 80; ++frame) {
        runFrames(1);
        dimmed = dimmed || vc->mainButton->alpha() < 0.5f;
        bordered = bordered || vc->mainButton->layer().borderWidth == 4.0f;
    }
    EXPECT_TRUE(dimmed);
    EXPECT_TRUE(bordered);
    EXPECT_TRUE(vc->cinematic.recordingBlinkTimer->isValid());

    // The tap stops the recording at once as far as the controller goes: flag, timer, border and
    // image are back before the recorder has answered. The preview sheet needs one more frame,
    // because it shows the file from that answer.
    vc->mainButtonTapped();
    EXPECT_EQ(recorder().stopCount(), 1u) << "a running tutorial cannot keep the recording going";
    EXPECT_FALSE(vc->cinematic.recording);
    EXPECT_FALSE(vc->cinematic.recordingBlinkTimer->isValid());
    EXPECT_EQ(vc->mainButton->alpha(), 1.0f);
    EXPECT_EQ(vc->mainButton->layer().borderWidth, 0.0f);
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Camera Final");
    EXPECT_FALSE(vc->exitButton->isHidden());
    EXPECT_TRUE(logged("---> Vantiro: Stopped Video Recording!\n"));
    EXPECT_TRUE(vc->camera.photosInScene.empty()) << "the tap that stops takes no photo";

    runFrames(1);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->message(), *recorder().file());
    ASSERT_NE(sheet()->action("Open"), nullptr);
    ASSERT_NE(sheet()->action("Show in Folder"), nullptr);
    ASSERT_NE(sheet()->action("Done"), nullptr);
    // Calls the action's handler with the action itself, as choosing it on the sheet would, and
    // then looks for the call in the recorder's log.
    sheet()->action("Open")->handler(*sheet()->action("Open"));
    EXPECT_EQ(recorder().calls().back(), "open");
}

TEST_F(CinematicTest, ARefusedStartRestoresTheCameraAndSaysSo) {
    // Set before the hold, so the pending start is answered with the error on the next frame. What
    // the hold changed must then be undone although no recording ever ran.
    recorder().setStartError(std::string("The user declined"));
    ASSERT_TRUE(vc->launch(microapps::Camera));
    cameraHold({GestureState::began});
    runFrames(1);
    EXPECT_FALSE(vc->cinematic.recording);
    EXPECT_FALSE(vc->cinematic.recordingBlinkTimer->isValid());
    EXPECT_EQ(status(), "Recording Failed");
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Camera Final");
    EXPECT_FALSE(vc->exitButton->isHidden());
    EXPECT_FALSE(vc->leftMenuItemFour->isHidden());
    EXPECT_FALSE(logged("---> Vantiro: Started Video Recording!\n"));

    // With the recording flag down, the main button must take a photo again and not try to stop a
    // recording.
    vc->mainButtonTapped();
    EXPECT_EQ(vc->camera.photosInScene.size(), 1u) << "the main button takes photos again";
}

TEST_F(CinematicTest, AFailedStopSaysSoAndOffersNoPreview) {
    enterCameraAndRecord();
    vc->mainButtonTapped();
    // Answers the pending stop by hand before any frame runs, so the failure arrives in place of a
    // finished file. Without a file there is nothing to preview, and the flag for a stop under way
    // must still come down.
    ASSERT_TRUE(recorder().answerStop(false, std::string("disk full")));
    EXPECT_EQ(status(), "Recording Not Saved");
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_FALSE(vc->cinematic.recordingStopping);
}

}  // namespace
}  // namespace vantiro::testing
