// The recognisers of the AR view: what start-up installs, what a second
// appearance leaves, and the switches with their log lines.
#include "ControllerFixture.h"

#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"
#include "platform/ui/gestures/UISwipeGestureRecognizer.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <functional>

namespace vantiro::testing {
namespace {

// Reads the recognisers in two ways: straight from the router, for their order, types and
// settings, and through the controller's chromeState, which gives an on or off value for each
// name.
class GestureRecognizersTest : public ControllerFixture {
protected:
    GestureRouter& router() { return platform->chrome().gestures(); }
    // Keeps the router's order, so comparing the result with kNames checks the names, their number
    // and their sequence at once.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& r : router().gestureRecognizers()) out.push_back(r->name());
        return out;
    }
};

// The order is part of what is tested. The start-up test below picks recognisers by position: 0 is
// the tap, 1 the long press, 3 and 4 the sideways swipes, 6 the double tap, 7 and 8 the vertical
// ones.
const std::vector<std::string> kNames = {"Tapped", "Long Press", "Pinched", "Left Swipe", "Right Swipe",
                                         "Pan",    "Double Tap", "Up Swipe", "Down Swipe"};

// Stops after viewWillAppear on purpose. viewDidAppear switches further recognisers on, depending
// on the mode, and would hide the state that installation itself leaves.
TEST_F(GestureRecognizersTest, StartUpInstallsNineInOrderWithTheirKindsAndOnlyTheTapOnBeforeAppearing) {
    construct();
    vc->viewDidLoad();
    vc->viewWillAppear();
    EXPECT_EQ(names(), kNames);
    const auto& all = router().gestureRecognizers();
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->isEnabled(), i == 0) << all[i]->name();

    // Both are of the same class and differ only in the number of taps they require, so the type
    // alone would not reveal that the two had been swapped.
    auto* tap = dynamic_cast<UITapGestureRecognizer*>(all[0].get());
    auto* doubleTap = dynamic_cast<UITapGestureRecognizer*>(all[6].get());
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(doubleTap, nullptr);
    EXPECT_EQ(tap->numberOfTapsRequired, 1);
    EXPECT_EQ(doubleTap->numberOfTapsRequired, 2);
    EXPECT_NE(dynamic_cast<UILongPressGestureRecognizer*>(all[1].get()), nullptr);
    // Pairs each position in kNames with its direction. A swipe installed under the right name but
    // with the wrong direction is caught here.
    const std::vector<std::pair<std::size_t, SwipeDirection>> swipes = {
        {3, SwipeDirection::left}, {4, SwipeDirection::right}, {7, SwipeDirection::up}, {8, SwipeDirection::down}};
    for (const auto& [index, direction] : swipes) {
        auto* swipe = dynamic_cast<UISwipeGestureRecognizer*>(all[index].get());
        ASSERT_NE(swipe, nullptr) << index;
        EXPECT_EQ(swipe->direction, direction) << index;
    }
}

TEST_F(GestureRecognizersTest, AppearingInTheIntroLeavesOnlyTheTapOn) {
    // The intro's first step runs before the appearance ends, so the swipes
    // that an appearance in Home would switch on stay off.
    startUpInIntro();
    ASSERT_EQ(vc->currentApp, microapps::Intro);
    const auto gestures = vc->chromeState()["gestures"];
    // Compares with a computed value, so the loop checks both sides: the tap must be on and the
    // other eight must be off.
    for (const auto& name : kNames) EXPECT_EQ(gestures[name], name == "Tapped") << name;

    // Repeats the appearance with only the mode changed. The vertical swipes now come on, which
    // shows that the Intro result came from the mode and not from an appearance that switches
    // nothing.
    vc->currentApp = microapps::Home;
    vc->viewDidAppear();
    const auto inHome = vc->chromeState()["gestures"];
    for (const auto& name : kNames) {
        const bool on = name == "Tapped" || name == "Up Swipe" || name == "Down Swipe";
        EXPECT_EQ(inHome[name], on) << name;
    }
}

// The contrast to Home, where an appearance leaves the sideways swipes off. The mode must be set
// before viewDidAppear, which chooses the swipes by it.
TEST_F(GestureRecognizersTest, AppearingInVRSwitchesOnAllFourSwipes) {
    construct();
    vc->viewDidLoad();
    vc->viewWillAppear();
    vc->currentApp = microapps::VR;
    vc->viewDidAppear();
    const auto gestures = vc->chromeState()["gestures"];
    for (const auto& name : kNames) {
        // All four swipe names contain "Swipe" and no other name does, so the search selects
        // exactly those.
        const bool on = name == "Tapped" || name.find("Swipe") != std::string::npos;
        EXPECT_EQ(gestures[name], on) << name;
    }
}

TEST_F(GestureRecognizersTest, AppearingAgainReplacesTheSetInsteadOfStackingASecond) {
    startUp();
    // The second appearance installs the recognisers again. If the old ones stayed, names() would
    // return eighteen entries and not nine.
    vc->viewWillAppear();
    EXPECT_EQ(names(), kNames);
    // The switches reach the recognisers that are on the view now.
    vc->enablePinch();
    // Looks the recogniser up again after the second installation. A switch still holding the one
    // from the first set would leave this one off.
    EXPECT_TRUE(router().recognizerNamed("Pinched")->isEnabled());
}

TEST_F(GestureRecognizersTest, ASecondControllerOnTheSamePlatformTakesOverTheNames) {
    startUp();
    // The first controller is destroyed before the second is built, while the platform with its
    // router lives on. Recognisers that remain from the first must not show up beside the new
    // ones.
    vc.reset();
    vc = std::make_unique<ViewController>(*platform);
    vc->setConsoleEcho(false);
    vc->viewDidLoad();
    vc->viewWillAppear();
    EXPECT_EQ(names(), kNames);
}

// The name is used twice: as the key in the gesture states and as the text inside the log line. It
// must therefore match the recogniser's own name exactly.
struct SwitchCase {
    const char* name;
    std::function<void(ViewController&)> on, off;
};

TEST_F(GestureRecognizersTest, EachSwitchReachesExactlyItsRecognizerAndLogsEveryTime) {
    startUp();
    // The log lines end with the name of the current mode, so a fixed mode makes the expected text
    // the same for every switch.
    vc->currentApp = microapps::Brush;
    const std::vector<SwitchCase> cases = {
        {"Long Press", [](ViewController& c) { c.enableLongPress(0.1); }, [](ViewController& c) { c.disableLongPress(); }},
        {"Pinched", [](ViewController& c) { c.enablePinch(); }, [](ViewController& c) { c.disablePinch(); }},
        {"Left Swipe", [](ViewController& c) { c.enableLeftSwipe(); }, [](ViewController& c) { c.disableLeftSwipe(); }},
        {"Right Swipe", [](ViewController& c) { c.enableRightSwipe(); }, [](ViewController& c) { c.disableRightSwipe(); }},
        {"Pan", [](ViewController& c) { c.enablePan(); }, [](ViewController& c) { c.disablePan(); }},
        {"Double Tap", [](ViewController& c) { c.enableDoubleTap(); }, [](ViewController& c) { c.disableDoubleTap(); }},
        {"Up Swipe", [](ViewController& c) { c.enableUpSwipe(); }, [](ViewController& c) { c.disableUpSwipe(); }},
        {"Down Swipe", [](ViewController& c) { c.enableDownSwipe(); }, [](ViewController& c) { c.disableDownSwipe(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the recogniser to a known off state before the baseline is taken. The last
        // comparison with that baseline then proves that it was switched off again, whatever
        // start-up had left.
        c.off(*vc);
        const auto before = vc->chromeState()["gestures"];
        // Cleared after the first off call, because that call logs too. Without this the log would
        // hold five lines and not the four expected at the end.
        vc->vantiroCrashLog.clear();

        c.on(*vc);
        c.on(*vc);  // already on: logs again
        auto after = vc->chromeState()["gestures"];
        EXPECT_EQ(after[c.name], true);
        // Puts the one expected change back, so that the comparison covers only the other
        // recognisers. If a switch touched a neighbour as well, the two snapshots would differ.
        after[c.name] = before[c.name];
        EXPECT_EQ(after, before) << "another recogniser moved";

        c.off(*vc);
        c.off(*vc);
        EXPECT_EQ(vc->chromeState()["gestures"], before);
        const std::string enabled = std::string("-> Vantiro Gesture: Enabled ") + c.name + " in Brush\n";
        const std::string disabled = std::string("-> Vantiro Gesture: Disabled ") + c.name + " in Brush\n";
        // Repeating a switch changes nothing but is still logged: two calls each way give two
        // equal lines each way, in the order of the calls.
        EXPECT_EQ(vc->vantiroCrashLog, (std::vector<std::string>{enabled, enabled, disabled, disabled}));
    }
    // The single tap has no row in the table, so it is checked once after all the switches have
    // run.
    EXPECT_TRUE(router().recognizerNamed("Tapped")->isEnabled());
}

TEST_F(GestureRecognizersTest, EnableLongPressSetsTheMinimumDuration) {
    startUp();
    vc->enableLongPress(0.2);
    // The pointer is kept across the second call. Because it then shows 0.1, the switch must have
    // adjusted the same recogniser and not installed another.
    auto longPress = std::dynamic_pointer_cast<UILongPressGestureRecognizer>(router().recognizerNamed("Long Press"));
    ASSERT_NE(longPress, nullptr);
    EXPECT_DOUBLE_EQ(longPress->minimumPressDuration, 0.2);
    vc->enableLongPress(0.1);
    EXPECT_DOUBLE_EQ(longPress->minimumPressDuration, 0.1);
}

}  // namespace
}  // namespace vantiro::testing
