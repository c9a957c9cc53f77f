// Gestures in the hubs and the cinematic mode, played as finger streams on
// the AR view after the real entry operations switched the recognisers: the
// sideways swipes in Bookbag and Settings start the cinematic mode, a hold or
// a double tap leaves it, the vertical swipes show the credit line for 3.5 s.
// Also which recognisers each entry and exit leaves switched on.
#include "ControllerFixture.h"

#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/TouchSynthesizer.h"

#include <functional>
#include <map>

namespace vantiro::testing {
namespace {

using Stream = std::function<std::vector<TouchEvent>(TouchSynthesizer&, Vector2, double)>;

// The direction is copied into the stream, which outlives this call: the tests play it later, with
// their own start time.
Stream swipe(SwipeDirection d) {
    return [d](TouchSynthesizer& s, Vector2 p, double t) { return s.swipe(p, d, t); };
}
const Stream kLongPress = [](TouchSynthesizer& s, Vector2 p, double t) { return s.longPress(p, 0.6, t); };
const Stream kDoubleTap = [](TouchSynthesizer& s, Vector2 p, double t) { return s.doubleTap(p, t); };

// Shared by all the tests on gestures in the hubs. It plays a stream on the AR view and reads back
// which recognisers are on and which warnings were logged.
class HubGesturesTest : public ControllerFixture {
protected:
    // The start time is taken from the run loop at the moment of the call, so several gestures can
    // follow each other in one test. The assertion returns only from this helper: when it fails,
    // the gesture is not played, the test is marked as failed and its remaining lines still run.
    void play(const Stream& stream) {
        GestureRouter& router = platform->chrome().gestures();
        const Vector2 point{195.0f, 420.0f};
        ASSERT_EQ(router.hitTestChrome(point), nullptr) << "the gesture must start on the AR view";
        playTouches(router, stream(synthesizer_, point, platform->runLoop().now() + 0.05), 0.2);
    }

    // A name without a recogniser counts as off, so the names passed in must match the
    // recognisers' own, such as "Long Press" with its space.
    bool enabled(const char* name) const {
        auto recognizer = platform->chrome().gestures().recognizerNamed(name);
        return recognizer && recognizer->isEnabled();
    }

    // A stream may also be recognised as single taps, and in some modes these write a warning of
    // their own. Leaving those lines out keeps the count to warnings about swipes, holds and
    // double taps.
    std::size_t warnings() const {
        std::size_t count = 0;
        // The single tap is the tap dispatch's business, not these gestures'.
        for (const auto& line : vc->vantiroCrashLog) {
            // The condition adds one or zero. A line counts if it contains "Warning" and does not
            // speak of a user who "tapped in" a mode; "double tapped in" still counts, since
            // "user" does not come directly before "tapped" there.
            count += line.find("Warning") != std::string::npos && line.find("user tapped in") == std::string::npos;
        }
        return count;
    }

    TouchSynthesizer synthesizer_{300};
};

struct SidewaysCase {
    const char* label;
    microapps hub;
    SwipeDirection direction;
};

// Joins the helpers above with the table of hubs and directions. The same body runs for both hubs
// and both sideways directions, as all four must behave alike.
class SidewaysSwipeTest : public HubGesturesTest, public ::testing::WithParamInterface<SidewaysCase> {};

TEST_P(SidewaysSwipeTest, EntersTheCinematicModeAndAHoldOrDoubleTapLeavesIt) {
    const SidewaysCase& c = GetParam();
    startUp();
    ASSERT_TRUE(vc->launch(c.hub));
    // Launching the hub may log lines, and only what the two gestures write is to be judged.
    vc->vantiroCrashLog.clear();

    play(swipe(c.direction));
    // Stops the test if the mode was not entered, since the hold that follows has a meaning only
    // there.
    ASSERT_EQ(vc->currentApp, microapps::Cinematic);
    EXPECT_EQ(vc->lastApp, c.hub);
    // Both ways out must be switched on by the entry, otherwise the mode could not be left by
    // gesture. Only the hold is played here; the double tap has its own test below.
    EXPECT_TRUE(enabled("Long Press"));
    EXPECT_TRUE(enabled("Double Tap"));

    // Leaving by holding the view.
    play(kLongPress);
    // The exit goes to Home and not back to the hub the swipe came from, although lastApp held
    // that hub.
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_FALSE(enabled("Long Press"));
    EXPECT_FALSE(enabled("Double Tap"));
    EXPECT_FALSE(enabled("Pan"));
    // The last log line is printed only on failure, when at least one warning exists, so back() is
    // not called on an empty log.
    EXPECT_EQ(warnings(), 0u) << vc->vantiroCrashLog.back();
}

INSTANTIATE_TEST_SUITE_P(
    Hubs, SidewaysSwipeTest,
    ::testing::Values(SidewaysCase{"LeftInBookbag", microapps::Bookbag, SwipeDirection::left},
                      SidewaysCase{"RightInBookbag", microapps::Bookbag, SwipeDirection::right},
                      SidewaysCase{"LeftInSettings", microapps::Settings, SwipeDirection::left},
                      SidewaysCase{"RightInSettings", microapps::Settings, SwipeDirection::right}),
    [](const ::testing::TestParamInfo<SidewaysCase>& param) { return std::string(param.param.label); });

TEST_F(HubGesturesTest, ADoubleTapLeavesTheCinematicModeOnce) {
    startUp();
    vc->launchBookbag();
    vc->launch(microapps::Cinematic);
    // Launching the two modes may give haptics as well. They are cleared so that the count below
    // belongs to the double tap alone.
    haptics().clear();
    vc->vantiroCrashLog.clear();
    play(kDoubleTap);
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_EQ(vc->lastApp, microapps::Cinematic);
    // A double tap consists of two taps, and either could be taken for a request to leave. A
    // single haptic shows that the exit ran once and not once per tap.
    EXPECT_EQ(haptics().selectionCount(), 1u) << "one exit, one haptic";
    EXPECT_EQ(warnings(), 0u);
}

struct CreditCase {
    const char* label;
    microapps hub;
    SwipeDirection direction;
    // What the label must read when the credit line is gone. It is the hub's own title and can
    // differ from the mode's name: Settings shows "Settings Menu".
    const char* ownText;
};

class CreditLineTest : public HubGesturesTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditLineTest, AVerticalSwipeShowsTheCreditLineForThreeAndAHalfSeconds) {
    const CreditCase& c = GetParam();
    startUp();
    ASSERT_TRUE(vc->launch(c.hub));
    // Clears what the launch itself may have caused, so that the count of one below is the
    // swipe's.
    haptics().clear();

    play(swipe(c.direction));
    // Unlike a sideways swipe, a vertical one does not leave the hub.
    EXPECT_EQ(vc->currentApp, c.hub);
    EXPECT_EQ(status(), std::optional<std::string>("Created by The Vantiro Makers"));
    EXPECT_EQ(haptics().selectionCount(), 1u);
    // Looks at 3.0 s, inside the 3.5 s display time, and then at 3.6 s, just after it. The pair
    // limits the duration from both sides.
    runFor(3.0);
    EXPECT_EQ(status(), std::optional<std::string>("Created by The Vantiro Makers"));
    runFor(0.6);
    drain();
    EXPECT_EQ(status(), std::optional<std::string>(c.ownText));

    // With battery saver the line still shows, silently.
    vc->batterySaverMode = true;
    // The count still holds the haptic of the first swipe, so it must go back to zero before
    // silence can be checked.
    haptics().clear();
    play(swipe(c.direction));
    EXPECT_EQ(status(), std::optional<std::string>("Created by The Vantiro Makers"));
    EXPECT_EQ(haptics().selectionCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Hubs, CreditLineTest,
    ::testing::Values(CreditCase{"UpInBookbag", microapps::Bookbag, SwipeDirection::up, "Bookbag"},
                      CreditCase{"DownInBookbag", microapps::Bookbag, SwipeDirection::down, "Bookbag"},
                      CreditCase{"UpInSettings", microapps::Settings, SwipeDirection::up, "Settings Menu"},
                      CreditCase{"DownInSettings", microapps::Settings, SwipeDirection::down, "Settings Menu"}),
    [](const ::testing::TestParamInfo<CreditCase>& param) { return std::string(param.param.label); });

TEST_F(HubGesturesTest, InAVirtualWorldTheVerticalSwipesShowNoCreditLine) {
    startUp();
    // Set before the launch, so that the bookbag is already entered as part of a virtual world.
    // The swipe then leaves both the label and the haptics alone.
    vc->vr.vrMode = true;
    vc->launchBookbag();
    haptics().clear();
    play(swipe(SwipeDirection::up));
    EXPECT_EQ(status(), std::optional<std::string>("Bookbag"));
    EXPECT_EQ(haptics().selectionCount(), 0u);
}

// --- which recognisers the entries and exits leave on ---

using Switches = std::map<std::string, bool>;

// The steps are ordinary controller calls, not gestures. They may hold more than the operation
// under test, for instance a launch that has to come before an exit.
struct SwitchCase {
    const char* label;
    std::function<void(ViewController&)> steps;
    Switches expected;
};

class GestureSwitchTest : public HubGesturesTest, public ::testing::WithParamInterface<SwitchCase> {};

// The reinstallation matters because start-up ends in Home with the vertical swipes on. Without
// it, cases that expect few or no recognisers, such as "HomeOutsideAWorld", would see what
// start-up left.
TEST_P(GestureSwitchTest, LeavesExactlyTheseRecognisersOn) {
    const SwitchCase& c = GetParam();
    startUp();
    // Start from a clean slate: only the tap on.
    vc->installGestureRecognizers();
    c.steps(*vc);
    // Goes through all eight names that only() fills in, so a recogniser left on by mistake fails
    // just like a missing one. The tap is not in the map and is checked separately.
    for (const auto& [name, on] : c.expected) EXPECT_EQ(enabled(name.c_str()), on) << name;
    EXPECT_TRUE(enabled("Tapped"));
}

// Grab is entered by picking an agent up: the newest one here.
void grabNewest(ViewController& c) {
    // The agent must be chosen before the launch, because the mode acts on the one that is held.
    // back() needs at least one agent in the scene, so this may only be called after start-up has
    // placed one or a step has added one.
    c.agents.grabbedAgent = c.agents.agentsInScene.back();
    c.launch(microapps::Grab);
}

// Starts with all eight off and then turns on the ones named, so a case lists only its exceptions:
// only({"Pan"}) still expects seven others to be off. A name must be spelled as in the map, since
// any other would add a ninth entry.
Switches only(std::initializer_list<const char*> on) {
    Switches s = {{"Long Press", false}, {"Pinched", false},    {"Left Swipe", false}, {"Right Swipe", false},
                  {"Pan", false},        {"Double Tap", false}, {"Up Swipe", false},   {"Down Swipe", false}};
    for (const char* name : on) s[name] = true;
    return s;
}

// Several cases first switch on something that the operation has to clear. "Brush" enables the
// double tap before the launch and "SettingsExit" the pan before the exit; neither is in the
// expected list, so the case fails unless the operation turns it off.
INSTANTIATE_TEST_SUITE_P(
    EntriesAndExits, GestureSwitchTest,
    ::testing::Values(
        SwitchCase{"Bookbag", [](ViewController& c) { c.launchBookbag(); },
                   only({"Left Swipe", "Right Swipe", "Up Swipe", "Down Swipe"})},
        SwitchCase{"BookbagExit", [](ViewController& c) { c.launchBookbag(); c.exitButtonTapped(); },
                   only({"Up Swipe", "Down Swipe"})},
        SwitchCase{"SettingsExit", [](ViewController& c) { c.launch(microapps::Settings); c.enablePan(); c.exitButtonTapped(); },
                   only({"Up Swipe", "Down Swipe"})},
        SwitchCase{"HomeOutsideAWorld", [](ViewController& c) { c.launchHome(); }, only({})},
        SwitchCase{"HomeInAWorld", [](ViewController& c) { c.vr.vrMode = true; c.launchHome(); },
                   only({"Up Swipe", "Down Swipe"})},
        SwitchCase{"Brush", [](ViewController& c) { c.enableDoubleTap(); c.launch(microapps::Brush); },
                   only({"Long Press", "Pinched", "Left Swipe", "Right Swipe"})},
        SwitchCase{"BrushExit", [](ViewController& c) { c.launch(microapps::Brush); c.exitButtonTapped(); },
                   only({"Left Swipe", "Right Swipe"})},
        SwitchCase{"Sticker", [](ViewController& c) { c.launch(microapps::Sticker); },
                   only({"Pinched", "Up Swipe", "Down Swipe"})},
        SwitchCase{"Decoration", [](ViewController& c) { c.launch(microapps::Safari); c.launch(microapps::Decoration); },
                   only({"Double Tap", "Pinched", "Pan"})},
        SwitchCase{"DecorationExit", [](ViewController& c) { c.launch(microapps::Decoration); c.exitButtonTapped(); },
                   // Back in the bookbag, which switches the four swipes on.
                   only({"Left Swipe", "Right Swipe", "Up Swipe", "Down Swipe"})},
        SwitchCase{"Camera", [](ViewController& c) { c.launch(microapps::Camera); }, only({"Double Tap", "Up Swipe", "Down Swipe"})},
        SwitchCase{"CameraExit", [](ViewController& c) {
                       // The exit from the camera depends on this button. It is hidden here so
                       // that the exit leaves the mode and returns to the bookbag, whose four
                       // swipes are then expected.
                       c.tutorialButton->setHidden(true);  // no photo preview open
                       c.launch(microapps::Camera);
                       c.exitButtonTapped();
                   },
                   only({"Left Swipe", "Right Swipe", "Up Swipe", "Down Swipe"})},
        SwitchCase{"Cinematic", [](ViewController& c) { c.launch(microapps::Cinematic); },
                   only({"Long Press", "Double Tap", "Pan", "Up Swipe", "Down Swipe"})},
        SwitchCase{"Grab", [](ViewController& c) { c.launch(microapps::Safari); grabNewest(c); }, only({"Pan"})},
        SwitchCase{"GrabExit", [](ViewController& c) { grabNewest(c); c.exitButtonTapped(); },
                   only({"Left Swipe", "Right Swipe"})},
        SwitchCase{"BackgroundMusic", [](ViewController& c) { c.launch(microapps::Cinematic); c.launch(microapps::BackgroundMusic); },
                   only({"Long Press", "Double Tap", "Pan"})},
        SwitchCase{"VR", [](ViewController& c) { c.launch(microapps::VR); },
                   only({"Left Swipe", "Right Swipe", "Up Swipe", "Down Swipe"})},
        SwitchCase{"DevSettingsExit", [](ViewController& c) { c.launch(microapps::DevSettings); c.enablePan(); c.exitButtonTapped(); },
                   only({})},
        SwitchCase{"SaveLoad", [](ViewController& c) { c.launch(microapps::DevSettings); c.launch(microapps::SaveLoad); }, only({})}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.label); });

TEST_F(HubGesturesTest, DoubleTapsInTheDeveloperModesToggleTheScreenCentrePair) {
    startUp();
    vc->launch(microapps::DevSettings);
    // Makes sure the pair starts hidden. Otherwise the checks after the gesture could pass without
    // the double tap having done anything.
    ASSERT_TRUE(vc->screenCenterLeftButton->isHidden());
    play(kDoubleTap);
    EXPECT_FALSE(vc->screenCenterLeftButton->isHidden());
    EXPECT_FALSE(vc->screenCenterRightButton->isHidden());
}

}  // namespace
}  // namespace vantiro::testing
