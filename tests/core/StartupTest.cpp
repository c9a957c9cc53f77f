// Start-up on a real platform: construction values, the three lifecycle
// steps, the frame tick and the identity the banner prints.
#include "ControllerFixture.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/services/IdleTimer.h"

#include <fstream>

namespace vantiro::testing {
namespace {

using StartupTest = ControllerFixture;

// Both app fields begin at Home, and the console and the log stay empty until the lifecycle steps
// run. The later tests build on this: their exact line counts hold only because construction
// writes nothing.
TEST_F(StartupTest, ConstructionOnAFreshStoreSetsTheStartingValues) {
    construct();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_EQ(vc->lastApp, microapps::Home);
    for (const auto& key : ViewController::tutorialFlagKeys()) EXPECT_FALSE(*vc->tutorialFlag(key)) << key;
    EXPECT_EQ(ViewController::tutorialFlagKeys().size(), 11u);
    EXPECT_FALSE(vc->leftyMode);
    EXPECT_FALSE(vc->ruler.centimeterMode);
    EXPECT_EQ(vc->saves.savedTimes, (std::map<std::string, std::string>{{"Slot A", ""}, {"Slot B", ""}, {"Slot C", ""}}));

    const auto fields = vc->fieldsState();
    EXPECT_EQ(fields["vantiroVersion"], "Vantiro 5");
    EXPECT_EQ(fields["appName"], "Zendrack");
    EXPECT_EQ(fields["latestPrediction"], "\xE2\x80\xA6");
    EXPECT_EQ(fields["temporaryDecoration"]["name"], "???");
    EXPECT_EQ(fields["temporaryDecoration"]["model"], nullptr);
    EXPECT_EQ(fields["colorBook"], 17);
    EXPECT_EQ(fields["stickerBook"].size(), 15u);
    // Indices start at 0 and the names at 1, so the last of the 15 entries is index 14, "Sticker
    // 15".
    EXPECT_EQ(fields["stickerBook"][14], "Sticker 15");
    EXPECT_EQ(fields["mindloomModels"].size(), 11u);
    EXPECT_EQ(fields["brainMap"]["UFO3.scn"], "UFO");
    EXPECT_EQ(fields["lastNames"].size(), 11u);
    EXPECT_EQ(fields["mindloomTimer"]["valid"], false);
    EXPECT_EQ(fields["radio"]["currentState"], "stopped");
    EXPECT_EQ(fields["countingDown"], nullptr);
    EXPECT_EQ(fields["scansRemaining"], 25);
    EXPECT_EQ(fields["brushSize"], 0.03);
    EXPECT_EQ(fields["worldMapURL"], (platform->paths().documents / "worldMapURL").string());
    EXPECT_TRUE(vc->copyrightHolder.starts_with("\n\n"));
    // Nothing is shown for the modes until the view loads.
    EXPECT_TRUE(vc->vantiroCrashLog.empty());
    EXPECT_TRUE(vc->consoleLines().empty());
}

TEST_F(StartupTest, StoredTutorialFlagsAreReadAtConstruction) {
    construct();
    platform->defaults().setBool("artTutComplete", true);
    platform->defaults().setBool("rulerTutComplete", true);
    // The second construct reads the flags back from storage, so the write has to succeed first;
    // an assertion stops the test here instead of letting the flag checks fail for a misleading
    // reason.
    ASSERT_TRUE(platform->defaults().synchronize());
    construct();
    EXPECT_TRUE(vc->tutorials.artTutComplete);
    EXPECT_TRUE(vc->tutorials.rulerTutComplete);
    EXPECT_FALSE(vc->tutorials.introTutComplete);
    EXPECT_FALSE(vc->tutorials.settingsTutComplete);
}

TEST_F(StartupTest, TheThreeStepsPrepareViewSessionAndChrome) {
    construct();
    vc->viewDidLoad();
    // The eight labels hang under their menu items.
    EXPECT_EQ(vc->leftMenuItemThreeLabel->superview(), vc->leftMenuItemThree.get());
    EXPECT_EQ(vc->rightMenuItemOneLabel->superview(), vc->rightMenuItemOne.get());
    // The label centres mirror each other around x = 25 in their item's coordinates: 155 is 130
    // points to the right of it and -105 is 130 points to the left. Right alignment on the
    // right-hand side keeps the text at the label edge nearer its item.
    EXPECT_EQ(vc->leftMenuItemOneLabel->center(), Vector2(155.0f, 19.0f));
    EXPECT_EQ(vc->rightMenuItemOneLabel->center(), Vector2(-105.0f, 19.0f));
    EXPECT_EQ(vc->rightMenuItemOneLabel->textAlignment(), TextAlignment::right);
    // The banner: empty line, notice, welcome line, empty line.
    ASSERT_EQ(vc->consoleLines().size(), 4u);
    EXPECT_EQ(vc->consoleLines()[0], "");
    EXPECT_EQ(vc->consoleLines()[1], "--- " + vc->copyrightHolder + " ---");
    EXPECT_FALSE(vc->consoleLines()[2].empty());
    EXPECT_EQ(vc->consoleLines()[3], "");

    vc->viewWillAppear();
    EXPECT_EQ(platform->session().runCount(), 1);
    EXPECT_EQ(vc->configuration.planeDetection, ARPlaneDetection::horizontal | ARPlaneDetection::vertical);
    // The simulated camera has no depth segmentation, so the session runs without it and says so.
    EXPECT_EQ(vc->configuration.frameSemantics, ARFrameSemantics::none);
    // The order matters as well as the count: the message about frame semantics comes before the
    // intro's, so the session is configured before the tutorial starts. The assertion guards the
    // indexing below.
    ASSERT_EQ(vc->vantiroCrashLog.size(), 2u);
    EXPECT_EQ(vc->vantiroCrashLog[0],
              "---> Vantiro: This device does not support segmentation with depth, rendering AR content without "
              "frame semantics! \n");
    EXPECT_EQ(vc->vantiroCrashLog[1], "--> Vantiro: Intro Tutorial started!\n");
    EXPECT_FALSE(vc->sceneView->automaticallyUpdatesLighting);
    EXPECT_TRUE(vc->sceneView->autoenablesDefaultLighting);
    EXPECT_TRUE(vc->sceneView->technique.has_value());
    EXPECT_TRUE(platform->services().idleTimer->isIdleTimerDisabled());
    EXPECT_EQ(vc->audioSession.category, "ambient");
    EXPECT_EQ(vc->billboardConstraint->freeAxes, BillboardConstraint::Y);
    EXPECT_EQ(vc->freeConstraint->freeAxes, BillboardConstraint::X | BillboardConstraint::Y);
    EXPECT_EQ(vc->blurredInfoView->cornerRadius(), 25.0f);
    // The intro's first step has run: its tip on the banner, the controller in Intro.
    EXPECT_FALSE(vc->tutorialButton->isHidden());
    EXPECT_EQ(vc->tutorialButton->title(ControlState::normal), "Open your Bookbag to make art and more!");
    // The list holds the steps still to come. The first one has already run, so three of the four
    // remain, with "intro2/4" next.
    EXPECT_EQ(vc->tutorials.steps, (std::vector<std::string>{"intro2/4", "intro3/4", "intro4/4"}));
    // A fresh store has leftyMode off, so the left-handed layout alert does not appear here.
    EXPECT_FALSE(platform->chrome().alerts().isPresenting());

    vc->viewDidAppear();
    runFor(0.5);
    // The info sheet slid away and hid itself once its animation ended.
    EXPECT_TRUE(vc->blurredInfoView->isHidden());
    // The constant is the negated height of the sheet, so a sheet 300 points tall would get -300;
    // it moves by its whole height whatever its size.
    EXPECT_EQ(vc->blurredInfoViewBottomConstraint->constant(), -vc->blurredInfoView->frame().height);
    EXPECT_EQ(vc->currentApp, microapps::Intro);
    // Construction set both fields to Home; entering Intro changed currentApp and left Home behind
    // as the previous mode.
    EXPECT_EQ(vc->lastApp, microapps::Home);
}

TEST_F(StartupTest, VirtualWorldAppearanceLeavesSemanticsAndLightingAlone) {
    construct();
    vc->viewDidLoad();
    // Has to be set before viewWillAppear, which picks its branch by this flag. With it on, the
    // log carries the intro message alone and automatic lighting stays true, while plane detection
    // and the single session run are the same as without it.
    vc->vr.vrMode = true;
    vc->viewWillAppear();
    EXPECT_EQ(vc->vantiroCrashLog, std::vector<std::string>{"--> Vantiro: Intro Tutorial started!\n"});
    EXPECT_TRUE(vc->sceneView->automaticallyUpdatesLighting);
    EXPECT_EQ(vc->configuration.planeDetection, ARPlaneDetection::horizontal | ARPlaneDetection::vertical);
    EXPECT_EQ(platform->session().runCount(), 1);
}

TEST_F(StartupTest, TheFrameTickTurnsTheNewestCursorToTheCamera) {
    startUp();
    auto older = Node::make();
    auto newest = Node::make();
    platform->scene().rootNode()->addChildNode(older);
    platform->scene().rootNode()->addChildNode(newest);
    // The newest cursor is the last element. The frame tick turns that one only, so the order of
    // this list decides which node follows the camera.
    vc->pointer.cursorsInScene = {older, newest};
    platform->simulation().moveDevice({0.0f, 0.0f, 0.0f}, 0.6f, 0.0f, 0.2f);
    runFor(0.5);

    const Vector3 camera = platform->cameraNode()->eulerAngles();
    // Makes sure the camera has really turned. With a yaw near zero, a cursor that was never
    // touched would match it and the next check would prove nothing.
    ASSERT_GT(std::abs(camera.y), 0.1f);
    EXPECT_NEAR(newest->eulerAngles().y, camera.y, 1e-5f);
    EXPECT_EQ(older->eulerAngles(), Vector3(0.0f));
}

TEST_F(StartupTest, DestroyingTheControllerStopsItsTimersAndQueuedTicks) {
    startUp();
    vc->showTransientStatus("Soon gone", 0.5);
    // The status timer is due after 0.5 seconds and is still pending here. Running the loop for
    // 1.0 second afterwards carries it past its due time with the controller already gone.
    vc.reset();
    // Neither the timer nor a queued frame tick may reach the dead controller
    // (the sanitizer build catches a stray call); the orphaned timer retires itself.
    runFor(1.0);
    EXPECT_EQ(platform->runLoop().scheduledTimerCount(), 0u);
}

TEST(Identity, FallsBackToBuiltInsAndTakesWhatTheFileGives) {
    // The process id keeps test processes running side by side out of each other's folder, and
    // remove_all clears whatever an earlier run with the same id left there.
    const auto root = std::filesystem::temp_directory_path() / ("vantiro-identity-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const Identity builtIn;

    ContentLocator content({root});
    const Identity missing = Identity::load(content);
    EXPECT_EQ(missing.welcomeLine, builtIn.welcomeLine);
    EXPECT_EQ(missing.homepage, builtIn.homepage);

    std::filesystem::create_directories(root / "data");
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Identity::load opens it. The three keys take different paths: null
        // clears the homepage, a string replaces the welcome line, and a number where text is
        // expected keeps the built-in maker name and is logged.
        std::ofstream(root / "data/identity.json") << R"({"homepage": null, "welcomeLine": "Hello", "makerName": 7})";
    }
    ScopedPlatformLogCapture log;
    const Identity partial = Identity::load(content);
    EXPECT_EQ(partial.homepage, std::nullopt);
    EXPECT_EQ(partial.welcomeLine, "Hello");
    EXPECT_EQ(partial.makerName, builtIn.makerName);
    EXPECT_TRUE(log.contains("makerName"));

    { std::ofstream(root / "data/identity.json") << "{ not json"; }
    const Identity malformed = Identity::load(content);
    // The built-in line is back, not the "Hello" of the previous load: text that does not parse
    // contributes nothing, and nothing carries over between loads.
    EXPECT_EQ(malformed.welcomeLine, builtIn.welcomeLine);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vantiro::testing
