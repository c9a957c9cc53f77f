// Virtual worlds: entering loads a world around the device once, switching
// wraps and takes only the old world's content along, steps move the world
// one metre along the view wherever the device stands, walking and flight
// move it over time, and the flight tips come back only for a user who
// never finished them.
#include "PointerFixture.h"
#include "ScriptedGesture.h"

#include "agents/AgentFactory.h"
#include "vr/VirtualWorlds.h"

#include <algorithm>

namespace vantiro::testing {
namespace {

// Shared setup for the world tests. SetUp runs the base class first, since tracking and the
// tutorial marks need the controller it prepares; each test then calls enterVR once the device has
// been placed, because the world is positioned around the device on first entry.
class VirtualWorldsTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
    }

    // Launches the mode and runs two frames so that the world is there before a test touches it.
    // It returns void because the ASSERT macros leave a function with a plain return.
    void enterVR() {
        ASSERT_TRUE(vc->launch(microapps::VR));
        runFrames(2);
        ASSERT_NE(vc->vr.VRWorld, nullptr);
    }

    // Looks in whatever world is loaded at the time of the call, so after a switch it finds the
    // new floor. A world must be loaded.
    NodePtr floorOfWorld() const { return vc->vr.VRWorld->childNodeWithName("VRFloor", true); }
    std::string worldTitle() const { return vc->infoLabelButton->title(ControlState::normal).value_or(""); }

    // One gesture serves all the swipe tests, as the direction comes from the handler that is
    // called and not from the gesture.
    ScriptedGesture swipe;
};

TEST_F(VirtualWorldsTest, EnteringLoadsTheFirstWorldAroundTheDeviceWithItsSoundscapeOnce) {
    // The first point is where the device stands, the second is what it looks at. Standing away
    // from the origin matters: a world placed at zero would otherwise pass the position check
    // below.
    look({0.5f, 0.0f, 1.0f}, {0.5f, 0.0f, -3.0f});
    const int runsBefore = platform->session().runCount();
    enterVR();

    EXPECT_EQ(vc->currentApp, microapps::VR);
    EXPECT_TRUE(vc->vr.vrMode);
    ASSERT_EQ(vc->vr.VRWorlds.size(), 11u);
    EXPECT_EQ(worldTitle(), "Desert Dream");
    expectNear(vc->vr.VRWorld->position(), {0.5f, 0.0f, 1.0f}, 1e-3f);
    EXPECT_FALSE(vc->sceneView->rendersCameraGrain);
    EXPECT_FALSE(vc->screenCenterLeftButton->isHidden());
    EXPECT_TRUE(vc->mainButton->isHidden());
    EXPECT_EQ(platform->session().runCount(), runsBefore + 1);
    const auto& log = vc->vantiroCrashLog;
    EXPECT_NE(std::find(log.begin(), log.end(), "-> Vantiro: Running VRWorldTrackingConfiguration!\n"), log.end());
    ASSERT_NE(floorOfWorld(), nullptr);
    ASSERT_EQ(floorOfWorld()->audioPlayers().size(), 1u);
    const AudioSource& ambience = *floorOfWorld()->audioPlayers().front()->source();
    EXPECT_EQ(ambience.fileName, "art.scnassets/#Ambiance/Ambiance - Desert.mp3");
    EXPECT_TRUE(ambience.loops);
    EXPECT_FLOAT_EQ(ambience.volume, 0.07f);

    // Out to Home and in again: the same world, tracking not restarted.
    const NodePtr first = vc->vr.VRWorld;
    vc->exitButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_TRUE(vc->vr.vrMode) << "leaving the mode keeps the world";
    enterVR();
    // Comparing the node itself, not its title, shows that the world was kept; a fresh copy of
    // Desert Dream would fail.
    EXPECT_EQ(vc->vr.VRWorld, first);
    EXPECT_EQ(platform->session().runCount(), runsBefore + 1);
}

TEST_F(VirtualWorldsTest, SwitchingWrapsBothWaysAndTheMoonIsSilent) {
    enterVR();
    struct Case {
        bool next;
        std::int64_t from, to;
        const char* title;
    };
    // Eleven worlds give the indexes 0 to 10, so going back from 0 lands on 10 and going on from
    // 10 lands on 0. The order of the rows matters: each starts where the one before ended, and
    // the last leaves the Moon loaded for the checks after the loop.
    for (const Case& c : {Case{false, 0, 10, "Sunset Dream"}, Case{true, 10, 0, "Desert Dream"},
                          Case{true, 0, 1, "Moon Dream"}}) {
        vc->vr.currentVRWorld = c.from;
        // Holding the old node keeps it alive past the switch, so it can still be asked whether it
        // has left the scene.
        const NodePtr before = vc->vr.VRWorld;
        c.next ? vc->screenCenterRightButtonTapped() : vc->leftScreenCenterButtonTapped();
        runFrames(1);
        EXPECT_EQ(vc->vr.currentVRWorld, c.to);
        EXPECT_EQ(worldTitle(), c.title);
        ASSERT_NE(vc->vr.VRWorld, nullptr);
        EXPECT_NE(vc->vr.VRWorld, before);
        EXPECT_FALSE(before->isInScene()) << "the old world leaves the scene";
    }
    ASSERT_NE(floorOfWorld(), nullptr);
    EXPECT_TRUE(floorOfWorld()->audioPlayers().empty()) << "the Moon has no ambience";
}

TEST_F(VirtualWorldsTest, SwitchingForgetsOnlyTheContentOfTheWorldLeft) {
    enterVR();
    const NodePtr inRoom = Node::make();
    // One node hangs from the scene's root and the other from the world. That parentage decides
    // which entries a switch removes from the lists below, where the two are mixed on purpose.
    platform->scene().rootNode()->addChildNode(inRoom);
    const NodePtr inWorld = Node::make();
    vc->vr.VRWorld->addChildNode(inWorld);
    vc->art.stickersInScene = {inRoom, inWorld};
    vc->art.strokesInScene = {inWorld};
    vc->art.penStrokes = {stroke{{inWorld}}, stroke{{inRoom}}};
    const auto roomAgents = vc->agents.agentsInScene;  // the start-up creatures, in the room
    AgentFactory(*vc).spawnAgentAtPointer();
    ASSERT_EQ(vc->agents.agentsInScene.size(), roomAgents.size() + 1);
    ASSERT_TRUE(vc->agents.agentsInScene.back()->body->parent() == vc->vr.VRWorld) << "made in the world, hangs in it";

    vc->swipeLeft(swipe);
    runFrames(1);
    EXPECT_EQ(vc->art.stickersInScene, std::vector<NodePtr>{inRoom});
    EXPECT_TRUE(vc->art.strokesInScene.empty());
    ASSERT_EQ(vc->art.penStrokes.size(), 1u) << "a finished stroke painted in the world leaves with it";
    EXPECT_EQ(vc->art.penStrokes[0].nodes, std::vector<NodePtr>{inRoom});
    EXPECT_EQ(vc->agents.agentsInScene, roomAgents);
    // The registry of agent IDs must shrink together with the list, or the ID of the agent that
    // left with the world would stay behind.
    EXPECT_EQ(vc->agents.agentIDRegistry.size(), roomAgents.size());
    EXPECT_TRUE(inRoom->isInScene());
}

TEST_F(VirtualWorldsTest, AStepMovesTheWorldOneMetreAlongTheViewWhereverTheDeviceStands) {
    look({2.0f, 0.0f, 3.0f}, {2.0f, 0.0f, -3.0f});  // facing -z, far from the origin
    enterVR();
    const Vector3 start = vc->vr.VRWorld->position();
    vc->swipeUp(swipe);
    runFor(0.1);
    // The device stays put and the world moves the opposite way: flying forward along -z shifts
    // the world by +1 on z. Starting at (2, 0, 3) shows that the step follows the direction of
    // view and not the device's position.
    expectNear(vc->vr.VRWorld->position(), start + Vector3(0.0f, 0.0f, 1.0f), 1e-3f);
    vc->swipeDown(swipe);
    runFor(0.1);
    expectNear(vc->vr.VRWorld->position(), start, 1e-3f);

    // In Home the swipes fly only while a world is loaded.
    vc->exitButtonTapped();
    vc->swipeUp(swipe);
    runFor(0.1);
    // The step down undid the first one, so the world was back at its start and a single step is
    // expected again.
    expectNear(vc->vr.VRWorld->position(), start + Vector3(0.0f, 0.0f, 1.0f), 1e-3f);
}

TEST_F(VirtualWorldsTest, WalkingToAMarkerMovesTheWorldUnderTheDevice) {
    enterVR();
    const NodePtr marker = vc->vr.VRWorld->childNodeWithName("walkPoint", true);
    ASSERT_NE(marker, nullptr);
    const Vector3 at = marker->position();
    VirtualWorlds(*vc).walkToPoint(marker);
    // rfind with position 0 tests whether the line starts with this text; it looks nowhere else in
    // the line.
    EXPECT_EQ(vc->consoleLines().back().rfind("Walking to ", 0), 0u);
    runFor(2.1);
    // The world moves by the marker's offset reversed: a marker at x 2 and z -3 puts the world at
    // x -2 and z 3. The height is a fixed value and does not come from the marker.
    expectNear(vc->vr.VRWorld->position(), {-at.x, -0.187f, -at.z}, 1e-3f);
}

TEST_F(VirtualWorldsTest, FlightModeFliesOnATimerUntilStoppedOrLeft) {
    look({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f});
    enterVR();
    vc->infoRightButtonTapped();
    ASSERT_EQ(vc->currentApp, microapps::FlightMode);
    EXPECT_EQ(status(), "Flight Mode");
    const Vector3 start = vc->vr.VRWorld->position();

    vc->mainButtonTapped();
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Music Player Pause Icon");
    runFor(1.0);
    const float flown = vc->vr.VRWorld->position().z - start.z;
    // One second at a step every 0.2 s makes five metres. The tolerance admits one step more or
    // less, so anything from about 4 to 6 passes, depending on where the timer falls.
    EXPECT_NEAR(flown, 5.0f, 1.01f) << "a metre every 0.2 s";

    vc->mainButtonTapped();
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "VR Walk");
    runFor(0.1);  // the last step under way finishes
    const Vector3 stopped = vc->vr.VRWorld->position();
    runFor(1.0);
    expectNear(vc->vr.VRWorld->position(), stopped, 1e-3f);

    // The flight is started again so that a timer is running when the mode is left; otherwise the
    // check would only see the one already stopped.
    vc->mainButtonTapped();
    vc->exitButtonTapped();
    EXPECT_FALSE(vc->vr.vrWalk->isValid()) << "leaving FlightMode ends the flight";
}

TEST_F(VirtualWorldsTest, TheFlightTipsRunOnceEverAndLeavingDoesNotReplayThemForAReturningUser) {
    enterVR();
    EXPECT_EQ(vc->tipsLabel->text(), "Swipe Up to Fly Forward!");
    // Long enough for the tips to run to their end, which stores the key. markTutorialsComplete in
    // SetUp does not cover these tips, as their appearance on entry shows.
    runFor(7.5);
    EXPECT_TRUE(platform->defaults().boolForKey("vrTutComplete"));

    // A new session of the same user: no tips on entry, none on leaving.
    construct();
    // The new controller is taken through the view callbacks by hand, in the order UIKit calls
    // them. The stored defaults outlive the old controller, and that is what makes this a
    // returning user.
    vc->viewDidLoad();
    vc->viewWillAppear();
    vc->viewDidAppear();
    for (int step = 0; step < 4; ++step) vc->tutorialButtonTapped();
    markTutorialsComplete();
    runFor(1.2);
    enterVR();
    vc->exitButtonTapped();
    runFrames(1);
    EXPECT_NE(vc->tipsLabel->text(), "Swipe Up to Fly Forward!");
    // Either no timer was ever made or it is no longer running; both count as no tips.
    EXPECT_FALSE(vc->tutorials.vrTutTimer && vc->tutorials.vrTutTimer->isValid());
}

// The volume buttons: every press that changes the level is heard, in
// whatever mode; at the top a press changes nothing and says nothing.
TEST_F(VirtualWorldsTest, TheVolumeButtonsAreHeardInEveryModeUntilTheLevelStops) {
    OutputVolume& buttons = *platform->services().outputVolume;
    const auto heard = [&](const std::string& mode) {
        return std::count(vc->vantiroCrashLog.begin(), vc->vantiroCrashLog.end(),
                          "-> Vantiro: User adjusted the volume in " + mode + "\n");
    };
    buttons.pressVolumeButton(false);
    EXPECT_EQ(heard("Home"), 1);
    EXPECT_FLOAT_EQ(buttons.outputVolume(), 0.5f - 1.0f / 16.0f);
    enterVR();
    // Emptying the log starts the count at zero and leaves room for the new lines, since a log
    // past fifty entries clears itself. The level stands at 0.4375, and nine steps of 1/16 bring
    // it to 1; the other eleven presses must log nothing.
    vc->vantiroCrashLog.clear();
    for (int press = 0; press < 20; ++press) buttons.pressVolumeButton(true);
    EXPECT_FLOAT_EQ(buttons.outputVolume(), 1.0f);
    EXPECT_EQ(heard("VR"), 9) << "nine steps up to the top; the rest change nothing";
}

TEST_F(VirtualWorldsTest, LeavingTheWorldFromTheDeveloperSettingsRestoresTheRoom) {
    enterVR();
    // The world is held here because the controller lets go of its own pointer, and the test still
    // has to ask whether the node has left the scene.
    const NodePtr world = vc->vr.VRWorld;
    const NodePtr inWorld = Node::make();
    world->addChildNode(inWorld);
    vc->art.decosInScene = {inWorld};
    ASSERT_TRUE(vc->launch(microapps::DevSettings));
    // Unlike the exit button, which keeps the world for the next visit, this button unloads it:
    // the mode flag goes off, the world's content leaves the lists and the camera grain returns.
    vc->mainButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_FALSE(vc->vr.vrMode);
    EXPECT_EQ(vc->vr.VRWorld, nullptr);
    EXPECT_FALSE(world->isInScene());
    EXPECT_TRUE(vc->art.decosInScene.empty());
    EXPECT_TRUE(vc->sceneView->rendersCameraGrain);
}

}  // namespace
}  // namespace vantiro::testing
