// The runner as a script author meets it, on a small stand-in app: a few
// buttons in every state that can refuse a touch, AR-view tap recognisers as
// the controller sets them up, a session that detects planes. Each test runs
// a script through runCommandLine and reads what `dump` printed.
#include "app/CommandLine.h"
#include "app/HostedApp.h"

#include "platform/Platform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace vantiro {
namespace {

// Lives in the fixture rather than in the app, because a script's restart builds a new StandInApp
// and the counters inside the old one go with it. The app's constructor writes here, so a test can
// still read these values after runCommandLine has returned.
struct Counts {
    int generation = 0;
    // The folder that holds the config path, overwritten at each construction. The data folder
    // test checks after the run whether it still exists.
    std::filesystem::path dataFolder;
};

// The constructor sets up the whole app: buttons, gestures, nodes, then the session. The handlers
// capture this and do little more than raise counters, which state() reports at the moment of a
// dump.
class StandInApp final : public HostedApp {
public:
    StandInApp(Platform& platform, Counts& counts) : platform_(platform) {
        // Incremented before it is copied, so the first app of a test is generation 1 and the one
        // built by a restart is generation 2.
        generation_ = ++counts.generation;
        counts.dataFolder = platform.paths().config.parent_path();
        // Read once, here, and kept. A later change to the setting within the same run therefore
        // does not show in leftyAtStart; it takes a new construction to pick it up.
        leftyAtStart_ = platform.defaults().boolForKey("leftyMode");
        UIView& root = platform.chrome().rootView();

        main_ = button("mainButton", {20, 700, 100, 80});
        root.addSubview(main_);
        // This is the button's second action. The one added in button() sees the name mainButton
        // and counts nothing, so a tap here raises mainTaps_ alone.
        main_->addAction(ControlEvent::touchUpInside, [this](UIButton&) { ++mainTaps_; });
        auto hold = std::make_shared<UILongPressGestureRecognizer>();
        hold->setHandler([this](UIGestureRecognizer& r) {
            // One hold counts once, when it begins. Without this check a later state of the same
            // gesture would raise the counter again and present another alert.
            if (r.state() != GestureState::began) return;
            ++longPresses_;
            auto alert = UIAlertController::make("Held", "Long enough");
            alert->addAction({"OK", AlertActionStyle::defaultStyle, {}});
            // OK carries an empty handler and Again a counting one, so agains_ tells which of the
            // two a script chose.
            alert->addAction({"Again", AlertActionStyle::defaultStyle, [this](const UIAlertAction&) { ++agains_; }});
            platform_.chrome().alerts().present(alert);
        });
        main_->addGestureRecognizer(hold);

        // Every way a button refuses a touch; a tap on any of them must not
        // reach the AR view beneath either.
        auto hidden = button("exitButton", {20, 100, 80, 80});
        hidden->setHidden(true);
        auto disabled = button("rightButton", {120, 100, 80, 80});
        disabled->setEnabled(false);
        auto transparent = button("optionButton", {220, 100, 80, 80});
        transparent->setAlpha(0.005f);
        // leftButton itself is visible, enabled and opaque; only its parent is hidden. It
        // therefore checks that refusal is inherited from a containing view and not just read from
        // the button.
        auto container = std::make_shared<UIView>(Rect{0, 300, 390, 100});
        container->setHidden(true);
        auto inHiddenView = button("leftButton", {20, 0, 80, 80});
        container->addSubview(inHiddenView);
        // Three buttons go straight into the root. The fourth is already in the container, and
        // adding it here as well would take away the hidden parent that it is there to test.
        for (const auto& b : {hidden, disabled, transparent}) root.addSubview(b);
        root.addSubview(container);
        // Holds all four, the nested one included, so that elementNamed can find them by name
        // without searching the view tree.
        refusing_ = {hidden, disabled, transparent, inHiddenView};

        auto single = std::make_shared<UITapGestureRecognizer>();
        auto twice = std::make_shared<UITapGestureRecognizer>();
        twice->setNumberOfTapsRequired(2);
        // The single tap fires only once the double tap can no longer happen. Without this link
        // the first touch of a double tap would raise arTaps_ too, and the test expects arTaps to
        // stay at 1 across a doubletap line.
        single->requireGestureRecognizerToFail(twice);
        single->setHandler([this](UIGestureRecognizer& r) {
            ++arTaps_;
            lastTap_ = r.locationInView();
        });
        twice->setHandler([this](UIGestureRecognizer&) { ++arDoubleTaps_; });
        platform.chrome().gestures().addGestureRecognizer(single);
        platform.chrome().gestures().addGestureRecognizer(twice);

        // Two nodes share one name at different distances from the origin: about 2.03 for the
        // first and 4.03 for the second. That gives tapnode a real choice, and the test expects
        // the nearer one.
        for (const Vector3& at : {Vector3(0.3f, 0.2f, -2.0f), Vector3(-0.5f, 0.0f, -4.0f)}) {
            auto node = Node::make();
            node->setName("Target");
            node->setPosition(at);
            platform.scene().rootNode()->addChildNode(node);
        }
        // Placed straight ahead of a camera at the origin, so being hidden is the one reason
        // tapnode has to turn it down.
        auto hiddenNode = Node::make();
        hiddenNode->setName("Hidden");
        hiddenNode->setHidden(true);
        hiddenNode->setPosition({0, 0, -1});
        platform.scene().rootNode()->addChildNode(hiddenNode);

        // Runs at each construction, so the app built after a restart starts a session of its own.
        ARWorldTrackingConfiguration configuration;
        configuration.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
        platform.session().run(configuration);
    }

    // The returned pointer is borrowed: the buttons stay owned by main_ and refusing_, and it is
    // good only while this app lives. A name that matches none of the five gives null.
    UIButton* elementNamed(std::string_view field) const override {
        if (field == "mainButton") return main_.get();
        for (const auto& b : refusing_) {
            if (b->name() == field) return b.get();
        }
        return nullptr;
    }

    // These keys end up at the top level of a dump, beside the runner's own such as time and
    // alerts, and expect lines reach them by pointer, as in /currentApp.
    nlohmann::json state() const override {
        return {{"currentApp", "Home"},
                {"generation", generation_},
                {"leftyAtStart", leftyAtStart_},
                {"mainTaps", mainTaps_},
                {"refusingTaps", refusingTaps_},
                {"longPresses", longPresses_},
                {"agains", agains_},
                {"arTaps", arTaps_},
                {"arDoubleTaps", arDoubleTaps_},
                {"lastTap", {lastTap_.x, lastTap_.y}},
                {"debugOptions", 0}};
    }

private:
    // Gives each button an action that counts into one shared total. A touch that gets through to
    // any of the four refusing buttons thus makes refusingTaps_ non-zero, whichever it was. The
    // caller still has to put the button into a view.
    std::shared_ptr<UIButton> button(const char* name, Rect frame) {
        auto b = std::make_shared<UIButton>(frame);
        b->setName(name);
        b->addAction(ControlEvent::touchUpInside, [this](UIButton& pressed) {
            if (pressed.name() != "mainButton") ++refusingTaps_;
        });
        return b;
    }

    Platform& platform_;
    std::shared_ptr<UIButton> main_;
    std::vector<std::shared_ptr<UIButton>> refusing_;
    int generation_ = 0;
    bool leftyAtStart_ = false;
    int mainTaps_ = 0, refusingTaps_ = 0, longPresses_ = 0, agains_ = 0, arTaps_ = 0, arDoubleTaps_ = 0;
    // Starts left of the view, so a dump taken before any AR tap can't be mistaken for a tap at
    // the origin.
    Vector2 lastTap_{-1.0f};
};

// What one call of runCommandLine left behind: its exit status, one parsed object per line of
// standard output, and the whole error text.
struct RunResult {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string errors;
};

class RunnerTest : public ::testing::Test {
protected:
    // Feeds the script in through the input stream, which is what "-" after --script selects, and
    // appends the extra options behind the fixed ones.
    RunResult run(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {"--headless", "--script", "-"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::istringstream in(script);
        std::ostringstream out, err;
        RunResult result;
        // The factory may be called more than once in a run, as a restart asks for a second app.
        // Each one gets the same counts_.
        result.status = runCommandLine(
            arguments, [this](Platform& platform) { return std::make_unique<StandInApp>(platform, counts_); }, in, out,
            err);
        std::istringstream lines(out.str());
        // Each output line must be a complete JSON document. Parsing throws on anything else, so a
        // stray print to standard output fails the test.
        for (std::string line; std::getline(lines, line);) result.dumps.push_back(nlohmann::json::parse(line));
        result.errors = err.str();
        return result;
    }

    // GoogleTest makes a fresh fixture for each test, so this starts at zero every time, but
    // several run() calls within one test add up in it.
    Counts counts_;
};

// A refused press is not a script error: the run still exits with kExitOk and goes on to the next
// line. The final press on mainButton shows that touches do work, so the zeros are not just a dead
// screen.
TEST_F(RunnerTest, ElementsThatRefuseTouchesTakeNoTapAndPassNoneThrough) {
    const auto result = run(
        "press exitButton      # hidden\n"
        "press rightButton     # disabled\n"
        "press optionButton    # alpha below 0.01\n"
        "press leftButton      # inside a hidden view\n"
        "press mainButton\n"
        "dump\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    ASSERT_EQ(result.dumps.size(), 1u);
    const auto& state = result.dumps[0];
    EXPECT_EQ(state["mainTaps"], 1);
    EXPECT_EQ(state["refusingTaps"], 0);
    // A touch that fell through a refusing button would land on the AR view and be counted here.
    EXPECT_EQ(state["arTaps"], 0);
    // Five presses of more than 0.08 seconds each on average make more than 0.4 seconds, the four
    // refused ones included.
    EXPECT_GT(state["time"].get<double>(), 5 * 0.08);  // every press took a finger's time
}

// The point (100, 200) lies below the refusing buttons, which end at y 180, and above the
// container, which begins at 300, so no view of the app is in the way.
TEST_F(RunnerTest, TouchesOnTheArViewGoThroughTheRecognisers) {
    const auto result = run(
        "tap 100 200\n"
        "dump\n"
        "doubletap 100 200\n"
        "dump\n"
        "tap 200 40   # above the refusing buttons: nothing there takes it\n"
        "dump\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    // The single tap waits for the double tap to fail, and still fires within its own line.
    EXPECT_EQ(result.dumps[0]["arTaps"], 1);
    EXPECT_EQ(result.dumps[0]["lastTap"], nlohmann::json({100.0, 200.0}));
    // Still 1 after the double tap: it raised its own counter and did not also count as a single
    // tap.
    EXPECT_EQ(result.dumps[1]["arTaps"], 1);
    EXPECT_EQ(result.dumps[1]["arDoubleTaps"], 1);
    EXPECT_EQ(result.dumps[2]["arTaps"], 2);
}

// Covers both sides of the long press limit: 0.3 seconds held is a tap, 1 second is a long press.
// The alert from the second hold is answered with Again, and the one from longpress with a bare
// alert line, which picks OK.
TEST_F(RunnerTest, HoldingAButtonLongEnoughIsALongPressAndItsAlertAnswers) {
    const auto result = run(
        "hold mainButton\n"
        "wait 0.3\n"
        "release mainButton\n"
        "dump\n"
        "hold mainButton\n"
        "wait 1\n"
        "release mainButton\n"
        "dump\n"
        "alert Again\n"
        "longpress mainButton\n"
        "alert\n"
        "dump\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(result.dumps[0]["longPresses"], 0);
    EXPECT_EQ(result.dumps[0]["mainTaps"], 1);  // a short hold is a tap
    EXPECT_EQ(result.dumps[1]["longPresses"], 1);
    EXPECT_EQ(result.dumps[1]["mainTaps"], 1);  // the long press cancelled the button's touch
    ASSERT_EQ(result.dumps[1]["alerts"].size(), 1u);
    EXPECT_EQ(result.dumps[1]["alerts"][0],
              nlohmann::json({{"title", "Held"}, {"message", "Long enough"}, {"actions", {"OK", "Again"}}}));
    EXPECT_EQ(result.dumps[2]["longPresses"], 2);
    // Two alerts were answered but only one with Again, so this stays at 1 while longPresses
    // reaches 2.
    EXPECT_EQ(result.dumps[2]["agains"], 1);
    EXPECT_EQ(result.dumps[2]["alerts"], nlohmann::json::array());
}

TEST_F(RunnerTest, TapNodeTapsTheNearestDrawnNodeWhereItIsSeen) {
    const auto result = run("frames 1\ntapnode Target\ndump\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    // The nearer Target, at (0.3, 0.2, -2) before a camera at the origin looking along -z.
    Viewport viewport;
    // Works out the expected point independently of the tap: the identity matrix stands for a
    // camera at the origin, and the default viewport projects the nearer node's position to screen
    // coordinates.
    const Vector2 seen = viewport.project(Matrix4(1.0f), Vector3(0.3f, 0.2f, -2.0f));
    const auto tapped = result.dumps[0]["lastTap"];
    EXPECT_NEAR(tapped[0].get<double>(), seen.x, 0.01);
    EXPECT_NEAR(tapped[1].get<double>(), seen.y, 0.01);
    // The dump counts nodes by name, so both Targets are in the scene, and the tap had to choose
    // between them.
    EXPECT_EQ(result.dumps[0]["scene"]["names"]["Target"], 2);
}

// The first dump, after a single frame, is the baseline with no anchors and tracking still
// initializing. Only then does the device turn, so any plane in the second dump was found by
// looking.
TEST_F(RunnerTest, LookingAroundTheRoomFindsPlanes) {
    const auto result = run(
        "frames 1\n"
        "dump\n"
        "device turn 0 -35 1.5   # look down at the floor and the table\n"
        "wait 3\n"
        "dump\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    ASSERT_EQ(result.dumps.size(), 2u);
    EXPECT_EQ(result.dumps[0]["session"]["anchors"], nlohmann::json::array());
    EXPECT_EQ(result.dumps[0]["session"]["trackingState"], "limited(initializing)");
    const auto& later = result.dumps[1];
    EXPECT_EQ(later["session"]["trackingState"], "normal");
    // Scripted time adds up from the lines: one frame of 1/60, the turn of 1.5 and the wait of 3
    // make about 4.517 seconds.
    EXPECT_NEAR(later["time"].get<double>(), 1 / 60.0 + 1.5 + 3.0, 0.05);
    bool horizontal = false;
    // One horizontal anchor is enough, whatever else was found; on failure the whole session is
    // printed.
    for (const auto& anchor : later["session"]["anchors"]) horizontal |= anchor["alignment"] == "horizontal";
    EXPECT_TRUE(horizontal) << later["session"].dump();
    // A pitch of -35 degrees gives a forward y of -sin 35, about -0.574, which is just past the
    // limit of -0.5.
    EXPECT_LT(later["camera"]["forward"][1].get<double>(), -0.5);  // looking down
}

// The setting is changed while the first app is already running, so leftyAtStart is false before
// the restart and true after it. The first dump comes before the restart and the second one frame
// after it, which makes the differences between them small and exact.
TEST_F(RunnerTest, RestartKeepsSettingsDeviceAndCalendarButNotTheProcess) {
    const auto result = run(
        "defaults set leftyMode bool true\n"
        "device pose 1 0 0 90 0 0\n"
        "wait 2\n"
        "dump\n"
        "restart\n"
        "frames 1\n"
        "dump\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    ASSERT_EQ(result.dumps.size(), 2u);
    const auto& before = result.dumps[0];
    const auto& after = result.dumps[1];
    EXPECT_EQ(before["leftyAtStart"], false);
    EXPECT_EQ(after["generation"], 2);
    EXPECT_EQ(after["leftyAtStart"], true);  // read from the file at the new construction
    EXPECT_EQ(after["defaults"]["leftyMode"], true);
    // The device stays where it is held; the new session's world starts there.
    EXPECT_EQ(before["device"]["position"], nlohmann::json({1.0, 0.0, 0.0}));
    EXPECT_EQ(after["device"]["position"], nlohmann::json({1.0, 0.0, 0.0}));
    // A yaw of 90 degrees turns the forward direction from -z to -x.
    EXPECT_EQ(after["device"]["forward"], nlohmann::json({-1.0, 0.0, 0.0}));
    // The device is still at x = 1, but the camera is measured in the new session's world, whose
    // origin is where the device was at the restart.
    EXPECT_EQ(after["camera"]["position"], nlohmann::json({0.0, 0.0, 0.0}));
    EXPECT_NEAR(after["time"].get<double>(), 1 / 60.0, 1e-6);  // a new process's uptime
    const auto beforeDate = Date::fromIso8601(before["date"].get<std::string>());
    const auto afterDate = Date::fromIso8601(after["date"].get<std::string>());
    // Both dates must have parsed before the next line dereferences them.
    ASSERT_TRUE(beforeDate && afterDate);
    EXPECT_NEAR(afterDate->timeIntervalSince(*beforeDate), 1 / 60.0, 1e-3);  // the calendar carries on
}

TEST_F(RunnerTest, ADataFolderOfItsOwnIsRemovedAtExitAndAGivenOneIsKept) {
    ASSERT_EQ(run("dump\n").status, kExitOk);
    // An empty path does not exist either, so without this check the next line would pass even if
    // the app had never recorded a folder.
    ASSERT_FALSE(counts_.dataFolder.empty());
    EXPECT_FALSE(std::filesystem::exists(counts_.dataFolder));

    const auto given = std::filesystem::path(::testing::TempDir()) / "runner-given-data";
    // Clears what an interrupted earlier run may have left, so that the value read below can only
    // come from the run that follows.
    std::filesystem::remove_all(given);
    ASSERT_EQ(run("defaults set centiMode bool true\n", {"--data-dir", given.string()}).status, kExitOk);
    // A separate call of runCommandLine with the same folder. The expect line fails the run unless
    // the setting was written to disk by the first call and read back by this one.
    const auto second = run("expect /defaults/centiMode == true\n", {"--data-dir", given.string()});
    EXPECT_EQ(second.status, kExitOk) << second.errors;
    std::filesystem::remove_all(given);
}

TEST_F(RunnerTest, AFailingLineStopsTheRunAndIsNamed) {
    struct Case {
        std::string script;
        int status;
        std::string message;
        std::size_t dumpsBefore;
    };
    const Case cases[] = {
        {"dump\nframes 2\n# checked next\nexpect /currentApp == Intro\ndump\n", kExitScriptFailed,
         "<stdin>:4: expected /currentApp == \"Intro\", actual \"Home\"\n  4 | expect /currentApp == Intro", 1},
        {"dump\nfly to the moon\n", kExitUsage, "<stdin>:2: unknown command \"fly\"", 0},  // nothing runs
        {"snapshot screen.png\n", kExitScriptFailed, "snapshot screen.png: this build has no renderer", 0},
        {"release mainButton\n", kExitScriptFailed, "release: mainButton is not held", 0},
        {"hold mainButton\nhold mainButton\n", kExitScriptFailed, "<stdin>:2: hold: mainButton is already held", 0},
        {"alert\n", kExitScriptFailed, "alert: no alert is on screen", 0},
        {"longpress mainButton\nalert Later\n", kExitScriptFailed,
         "the alert \"Held\" has no action \"Later\" (it offers \"OK\", \"Again\")", 0},
        {"tapnode Ghost\n", kExitScriptFailed, "tapnode: no node named \"Ghost\" is in the scene", 0},
        {"tapnode Hidden\n", kExitScriptFailed, "every node named \"Hidden\" is hidden", 0},
        {"device turn 180 0 0.5\ntapnode Target\n", kExitScriptFailed, "all behind the camera or outside the view", 0},
    };
    for (const auto& c : cases) {
        const auto result = run(c.script);
        EXPECT_EQ(result.status, c.status) << c.script;
        // Looks for a fragment, so a case only needs to name the part of the message it cares
        // about.
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.script << "\ngave: " << result.errors;
        EXPECT_EQ(result.dumps.size(), c.dumpsBefore) << c.script;
    }
}

// The program hands in pictures and the window; relative snapshot files go
// to --output-dir, and a window build opens the window when no script is given.
TEST_F(RunnerTest, TheFrontEndTakesSnapshotsAndTheWindow) {
    std::vector<std::filesystem::path> written;
    int windows = 0;
    FrontEnd frontEnd;
    // An empty optional means the picture was taken; a string is the reason it was not, which
    // fails the script line and appears after the line's text in the error.
    frontEnd.snapshots = [&](Platform&, const HostedApp& app, const std::filesystem::path& file) -> std::optional<std::string> {
        EXPECT_EQ(app.viewOptions().debugOptions, 0u);
        // Recorded before the refusal is decided, so the refused file counts too and the total is
        // 3.
        written.push_back(file);
        if (file.filename() == "refused.png") return std::string("the disk is full");
        return std::nullopt;
    };
    frontEnd.window = [&](const CommandLineOptions& options, const AppFactory&, std::ostream&, std::ostream&) {
        ++windows;
        EXPECT_EQ(options.room, "office");
        // An arbitrary status, returned to check that runCommandLine passes the window's result on
        // unchanged.
        return 7;
    };
    const auto factory = [this](Platform& platform) { return std::make_unique<StandInApp>(platform, counts_); };
    std::ostringstream out, err;
    std::istringstream script("snapshot a.png\nsnapshot /tmp/abs.png\nsnapshot refused.png\n");
    // Called directly instead of through run(), which has no way to hand in a front end.
    EXPECT_EQ(runCommandLine({"--headless", "--script", "-", "--output-dir", "shots"}, factory, script, out, err, frontEnd),
              kExitScriptFailed);
    EXPECT_NE(err.str().find("<stdin>:3: snapshot refused.png: the disk is full"), std::string::npos) << err.str();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], std::filesystem::path("shots/a.png"));
    EXPECT_EQ(written[1], std::filesystem::path("/tmp/abs.png"));

    std::istringstream none;
    // Neither --headless nor --script is given, so the window is opened and its status becomes the
    // result.
    EXPECT_EQ(runCommandLine({"--room", "office"}, factory, none, out, err, frontEnd), 7);
    EXPECT_EQ(windows, 1);
}

// These runs are refused before any script line is carried out. Most are mistakes in the options
// themselves; the unknown room passes the option checks and fails at the start, with a status of
// its own.
TEST_F(RunnerTest, CommandLineMistakes) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless"}, kExitUsage, "--headless needs --script"},
        {{"--headless", "--script"}, kExitUsage, "--script needs a value"},
        {{"--headless", "--script", "-", "--seed", "-3"}, kExitUsage, "--seed needs a whole number"},
        {{"--frobnicate"}, kExitUsage, "unknown option \"--frobnicate\""},
        {{"--headless", "--script", "/nonexistent/x.vsc"}, kExitUsage, "cannot read the script /nonexistent/x.vsc"},
        {{"--headless", "--script", "-", "--room", "moon-base"}, kExitStartFailed, "could not start"},
        // Options of the window make no sense headless, and the other way round.
        {{"--headless", "--script", "-", "--record", "x.vsc"}, kExitUsage, "--record records a window session"},
        {{"--headless", "--script", "-", "--fullscreen"}, kExitUsage, "--fullscreen is for the window"},
        {{"--headless", "--script", "-", "--exit-after-frames", "5"}, kExitUsage, "are for the window"},
        {{"--output-dir", "pictures"}, kExitUsage, "--output-dir is where a --headless script's snapshots go"},
        {{"--exit-after-frames", "0"}, kExitUsage, "--exit-after-frames needs a whole number from 1"},
        {{"--record", ""}, kExitUsage, "--record needs a non-empty value"},
    };
    for (const auto& c : cases) {
        // The input holds a valid dump line, so a run that wrongly went ahead would print
        // something and break the check below that the output is empty.
        std::istringstream in("dump\n");
        std::ostringstream out, err;
        const int status = runCommandLine(
            c.arguments, [this](Platform& platform) { return std::make_unique<StandInApp>(platform, counts_); }, in,
            out, err);
        EXPECT_EQ(status, c.status) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

}  // namespace
}  // namespace vantiro
