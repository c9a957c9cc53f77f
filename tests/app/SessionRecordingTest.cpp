// Recording a live desktop session: the new script lines it writes read back
// exactly, and a session driven with window-like events (clicks, a drag, a
// wheel pinch, an arrow swipe, walking and looking, a fault, a darker room)
// replays headless to the same state dump as the live run.
#include "app/CommandLine.h"
#include "app/ScriptParser.h"
#include "app/TemporaryFolder.h"
#include "app/desktop/LiveSession.h"
#include "app/desktop/MotionControls.h"
#include "app/desktop/SessionRecorder.h"

#include "platform/Platform.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"
#include "platform/ui/gestures/UIPanGestureRecognizer.h"
#include "platform/ui/gestures/UIPinchGestureRecognizer.h"
#include "platform/ui/gestures/UISwipeGestureRecognizer.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantiro {
namespace {

using namespace script;

// Returns the action one text line stands for, by way of the same splitWords and parseCommand that
// scripts go through. A refused line first records a test failure with the parser's reason; the
// std::get that follows then throws, so no caller goes on with a made-up action.
script::Action parsedLine(const std::string& line) {
    auto split = splitWords(line);
    auto parsed = parseCommand(std::get<std::vector<Word>>(split));
    if (auto* error = std::get_if<std::string>(&parsed)) ADD_FAILURE() << line << ": " << *error;
    return std::get<script::Action>(parsed);
}

// Each action goes to text, back to an action and to text again. Equal text covers the fields that
// are not compared one by one below.
TEST(RecordedLines, ReadBackBitForBit) {
    // Values with no short decimal form: the written digits must still give the same floats.
    const float awkward = 1.0f / 3.0f;
    // The values are picked to expose lossy writing: thirds and sevenths, a negative zero, a tiny
    // exponent, an absent light level. The id 500000001 is more than a float can hold exactly;
    // passed through one it would come back as 500000000.
    const std::vector<script::Action> actions = {
        Frames{17},
        TouchRaw{TouchEventPhase::down, 3, awkward, 843.999f},
        TouchRaw{TouchEventPhase::cancel, 500000001, 0.1f, 1e-7f},
        DeviceStep{awkward / 60.0f, -0.0f, 2.5e-3f, -0.2f, 1.0f / 7.0f},
        DevicePose{0.1f, 1.4f, -3.0f, 123.456f, -85.0f, 0.0f},
        DeviceLight{false, 0.35f},
        DeviceLight{true, std::nullopt},
        DeviceFault{Fault::insufficientFeatures, 3.0},
        DeviceFault{Fault::none, 0.0},
    };
    for (const auto& action : actions) {
        const auto line = formatRecordedAction(action);
        // formatRecordedAction answers with an optional, so this must hold before the line is
        // dereferenced.
        ASSERT_TRUE(line);
        const script::Action back = parsedLine(*line);
        // The index tells which kind of action came back. It is asserted first because the
        // std::get calls below throw when the kind differs.
        ASSERT_EQ(back.index(), action.index()) << *line;
        EXPECT_EQ(formatRecordedAction(back), line);
        if (const auto* step = std::get_if<DeviceStep>(&action)) {
            const auto& read = std::get<DeviceStep>(back);
            EXPECT_EQ(read.dx, step->dx);
            EXPECT_EQ(read.pitch, step->pitch);
        }
        // Plain equality is deliberate here: EXPECT_FLOAT_EQ would let a difference of a few units
        // in the last place through.
        if (const auto* touch = std::get_if<TouchRaw>(&action)) {
            const auto& read = std::get<TouchRaw>(back);
            EXPECT_EQ(read.x, touch->x);
            EXPECT_EQ(read.y, touch->y);
            EXPECT_EQ(read.id, touch->id);
        }
    }
    // Commands a recording never holds have no line.
    EXPECT_FALSE(formatRecordedAction(Tap{1, 2}));
    EXPECT_FALSE(formatRecordedAction(Dump{}));
}

// Messages are matched as substrings, so the words around the quoted reason may change. The id 0
// is refused although it is whole, and the two light levels lie just outside either end of the
// range.
TEST(RecordedLines, BadRecordedLinesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"touch press 1 2 3", "the phase must be down|move|up|cancel"},
        {"touch down 0 2 3", "ID must be a whole number"},
        {"touch down 1.5 2 3", "ID must be a whole number"},
        {"touch down 1 2", "too few words"},
        {"device step 1 2 3 4", "too few words"},
        {"device step 1 2 x 4 5", "DZ must be a number"},
        {"device light 1.5", "a level from 0 to 1"},
        {"device light -0.1", "a level from 0 to 1"},
    };
    for (const auto& [line, message] : cases) {
        auto parsed = parseCommand(std::get<std::vector<Word>>(splitWords(line)));
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        EXPECT_NE(std::get<std::string>(parsed).find(message), std::string::npos) << std::get<std::string>(parsed);
    }
}

// seed and room land in fields of the Script instead of its command list, which is why four lines
// of text yield a single command.
TEST(RecordedLines, SeedAndRoomComeFirst) {
    auto script = parseScript("# a recording\nseed 42\nroom office\nframes 2\n", "r.vsc");
    ASSERT_TRUE(std::holds_alternative<Script>(script));
    EXPECT_EQ(std::get<Script>(script).seed, 42u);
    EXPECT_EQ(std::get<Script>(script).room, "office");
    EXPECT_EQ(std::get<Script>(script).commands.size(), 1u);

    // One header line placed too late, one with a negative number and one without its word; each
    // must give a ParseError and not fall back to a default.
    const std::pair<const char*, const char*> bad[] = {
        {"frames 1\nseed 3\n", "must come before every command"},
        {"seed -1\n", "seed: N must be a whole number"},
        {"room\n", "expected one word"},
    };
    for (const auto& [text, message] : bad) {
        auto parsed = parseScript(text, "bad.vsc");
        ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << text;
        EXPECT_NE(std::get<ParseError>(parsed).message.find(message), std::string::npos)
            << std::get<ParseError>(parsed).message;
    }
}

// The counts of neighbouring Frames are added up, 1 + 1 giving "frames 2", and the sum is written
// ahead of the touch. Were it written later, the touch would replay two frames early.
TEST(RecordedLines, FramesAreMergedAndWrittenBeforeTheNextInput) {
    std::ostringstream out;
    {
        // The recorder lives in its own block so that it is destroyed before the stream is read,
        // which gives a frame count it still holds its last chance to be written.
        SessionRecorder recorder(out, 9, "garden");
        recorder.record(Frames{1});
        recorder.record(Frames{1});
        recorder.record(TouchRaw{TouchEventPhase::down, 1, 10, 20});
        recorder.record(Frames{3});
        recorder.record(Tap{1, 1});  // not a recorded command: no line
    }
    // A search rather than a full comparison, so other text may stand ahead of the seed line.
    EXPECT_NE(out.str().find("seed 9\nroom garden\nframes 2\ntouch down 1 10 20\nframes 3\n"), std::string::npos)
        << out.str();
}

// Counts what each kind of recogniser made of the touches on the AR view.
class GestureCounter final : public HostedApp {
public:
    // The handlers keep a bare pointer to this counter, so it has to stay alive and in place for
    // as long as the platform can deliver gestures to them.
    explicit GestureCounter(Platform& platform) {
        auto single = std::make_shared<UITapGestureRecognizer>();
        auto twice = std::make_shared<UITapGestureRecognizer>();
        twice->setNumberOfTapsRequired(2);
        // A single tap counts only once the double tap has given up. Without this a double click
        // would add to taps_ as well.
        single->requireGestureRecognizerToFail(twice);
        single->setHandler([this](UIGestureRecognizer& r) {
            ++taps_;
            lastTap_ = r.locationInView();
        });
        twice->setHandler([this](UIGestureRecognizer&) { ++doubleTaps_; });
        auto hold = std::make_shared<UILongPressGestureRecognizer>();
        // The handler may run in several states of one hold; adding the comparison's result counts
        // only the state where it begins, so one hold adds 1.
        hold->setHandler([this](UIGestureRecognizer& r) { longPresses_ += r.state() == GestureState::began; });
        auto pan = std::make_shared<UIPanGestureRecognizer>();
        // The lambda takes the raw pointer because a shared one, stored inside the recogniser's
        // own handler, would keep the recogniser alive forever. Only the ended state counts, so a
        // cancelled pan changes nothing.
        pan->setHandler([this, pan = pan.get()](UIGestureRecognizer& r) {
            if (r.state() == GestureState::ended) {
                ++pans_;
                panTranslation_ = pan->translationInView();
            }
        });
        auto pinch = std::make_shared<UIPinchGestureRecognizer>();
        pinch->setHandler([this, pinch = pinch.get()](UIGestureRecognizer& r) {
            if (r.state() == GestureState::ended) {
                ++pinches_;
                pinchScale_ = pinch->scale();
            }
        });
        for (const auto& r : std::vector<std::shared_ptr<UIGestureRecognizer>>{single, twice, hold, pan, pinch}) {
            platform.chrome().gestures().addGestureRecognizer(r);
        }
        ARWorldTrackingConfiguration configuration;
        // The live test later expects anchors from the walk, which needs plane detection switched
        // on.
        configuration.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
        platform.session().run(configuration);
    }

    UIButton* elementNamed(std::string_view) const override { return nullptr; }
    // These values become part of the compared dump, so a touch that is read differently in the
    // replay shows up as a changed count, position or scale. currentApp and debugOptions are
    // constants here.
    nlohmann::json state() const override {
        return {{"currentApp", "Home"},  {"taps", taps_},         {"doubleTaps", doubleTaps_},
                {"longPresses", longPresses_}, {"pans", pans_}, {"pinches", pinches_},
                {"lastTap", {lastTap_.x, lastTap_.y}},           {"panTranslation", {panTranslation_.x, panTranslation_.y}},
                {"pinchScale", pinchScale_},  {"debugOptions", 0}};
    }

private:
    int taps_ = 0, doubleTaps_ = 0, longPresses_ = 0, pans_ = 0, pinches_ = 0;
    // The negative start keeps "no tap yet" distinct from a tap at the view's origin.
    Vector2 lastTap_{-1.0f}, panTranslation_{0.0f};
    float pinchScale_ = 1.0f;
};

// Both the live session and the command line get this factory, so the two runs host the same app.
std::unique_ptr<HostedApp> makeCounter(Platform& platform) { return std::make_unique<GestureCounter>(platform); }

// A person at the window: every call is one displayed frame's input.
class LivePerson {
public:
    explicit LivePerson(LiveSession& session) : session_(session) {}

    // The heading is read afresh for each frame, so a walk follows the turn made by the frames
    // before it. The step is applied before the frame advances, so that frame already sees the new
    // pose; when motionStep gives nothing, the frame simply advances.
    void frames(int n, const MotionInput& held = {}) {
        for (int k = 0; k < n; ++k) {
            if (auto step = motionStep(held, headingOf(session_.platform().simulation().devicePose()), 1.0 / 60.0)) {
                session_.act(*step);
            }
            session_.advanceFrame();
        }
    }
    // At 60 frames a second the default hold lasts about 0.07 s, and 50 frames about 0.83 s. The
    // frame after the release lets it be processed before the next input.
    void click(Vector2 at, int heldFrames = 4) {
        session_.fingerDown(0, at);
        frames(heldFrames);
        session_.fingerUp(0, at);
        frames(1);
    }
    void drag(Vector2 from, Vector2 by, int steps) {
        session_.fingerDown(0, from);
        frames(1);
        for (int k = 1; k <= steps; ++k) {
            // The fraction is taken from k instead of being summed up, so the last move lands on
            // the point where the finger is lifted. With 20 steps and {150, -80} the finger moves
            // by {7.5, -4} per frame.
            session_.fingerMove(0, from + by * (static_cast<float>(k) / static_cast<float>(steps)));
            frames(1);
        }
        session_.fingerUp(0, from + by);
        frames(1);
    }

private:
    LiveSession& session_;
};

// The replay receives only the recorded text and the app factory, so whatever shaped the live
// state, the starting pose included, has to be in that text.
TEST(SessionRecording, ALiveSessionReplaysHeadlessToTheSameState) {
    auto folder = TemporaryFolder::make("desktop-live-");
    ASSERT_TRUE(folder);
    SystemOptions system;
    system.dataDirectory = folder->path();
    system.seed = 77;
    std::ostringstream recording;
    nlohmann::json live;
    {
        // Declared before the session, which is given its address, so that it is destroyed after
        // it. The seed and room are those the session starts with.
        SessionRecorder recorder(recording, system.seed, system.roomName);
        auto started = LiveSession::start(system, makeCounter, DevicePose{0.0f, 0.0f, 0.0f, 10.0f, -5.0f, 0.0f}, &recorder);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<LiveSession>>(started));
        auto& session = *std::get<std::unique_ptr<LiveSession>>(started);
        LivePerson person(session);

        person.frames(70);                  // the session initialises, then tracks
        person.click({120.5f, 300.25f});    // a tap (after the double tap fails)
        // Half a second without touches, in which the double tap can fail and release the single
        // tap.
        person.frames(30);
        person.click({200, 500}, 3);        // a double click
        // With the three held frames and the one after the release, the second press comes 8
        // frames after the first, about 0.13 s.
        person.frames(4);
        person.click({200, 500}, 3);
        person.frames(30);
        person.click({60, 700}, 50);        // press and hold
        person.drag({100, 400}, {150, -80}, 20);
        session.pinch(1.5f);                // the wheel
        session.swipe(Direction::left);     // an arrow key, queued behind the pinch
        person.frames(60);
        MotionInput walk;
        walk.forward = true;
        walk.lookPixels = {-3.0f, 2.0f};    // walking while the mouse looks left and down
        // The same look input applies in all 45 frames, 135 pixels left and 90 down in total.
        person.frames(45, walk);
        session.act(DeviceFault{Fault::excessiveMotion, 0.5});
        person.frames(10);
        session.act(DeviceLight{false, 0.6f});
        person.frames(40);
        // No frame runs after this, so the state matches a dump placed behind the last recorded
        // line.
        live = session.state();
        recorder.finish();
    }

    // The live run did what the events asked, so the comparison means something.
    EXPECT_EQ(live["taps"], 1) << live.dump();
    EXPECT_EQ(live["lastTap"], nlohmann::json({120.5, 300.25}));
    EXPECT_EQ(live["doubleTaps"], 1);
    EXPECT_EQ(live["longPresses"], 1);
    // A lower bound, since finger movement other than the drag may count as a pan too.
    EXPECT_GE(live["pans"].get<int>(), 1);
    EXPECT_EQ(live["pinches"], 1);
    EXPECT_GT(live["pinchScale"].get<double>(), 1.3);
    EXPECT_FALSE(live["session"]["anchors"].empty()) << "the walk found no plane";
    EXPECT_LT(live["device"]["position"][2].get<double>(), -0.5) << live["device"].dump();
    // 0.6f widened to a double is about 0.60000002, so this also needs the state to give the level
    // in its short decimal form.
    EXPECT_EQ(live["device"]["light"], 0.6);

    // The recording has no dump line of its own; the added one makes the replay print its state.
    std::istringstream in(recording.str() + "dump\n");
    std::ostringstream out, err;
    const int status = runCommandLine({"--headless", "--script", "-"}, makeCounter, in, out, err);
    ASSERT_EQ(status, kExitOk) << err.str() << "\n" << recording.str();
    // Parsing throws if anything but one JSON value was printed.
    const auto replayed = nlohmann::json::parse(out.str());
    EXPECT_EQ(replayed, live) << "replayed:\n" << replayed.dump() << "\nlive:\n" << live.dump();
}

TEST(SessionRecording, TheScriptsSeedAndRoomStartTheReplayUnlessTheCommandLineSaysOtherwise) {
    const std::string script = "seed 1234\nroom office\nframes 1\ndump\n";
    // Runs the same script with extra arguments behind the common ones. The streams are new for
    // each call, so no run reads what another left over.
    const auto runWith = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"--headless", "--script", "-"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::istringstream in(script);
        std::ostringstream out, err;
        EXPECT_EQ(runCommandLine(arguments, makeCounter, in, out, err), kExitOk) << err.str();
        return nlohmann::json::parse(out.str());
    };
    const auto fromScript = runWith({});
    const auto overridden = runWith({"--room", "garden"});
    // Each room has its own light: the office's 0.7, the garden's 1.
    EXPECT_EQ(fromScript["device"]["light"], 0.7);
    EXPECT_EQ(overridden["device"]["light"], 1.0);
    // Giving the script's own values on the command line must change nothing anywhere in the
    // state, not just in the light.
    EXPECT_EQ(fromScript, runWith({"--room", "office", "--seed", "1234"}));
}

}  // namespace
}  // namespace vantiro
