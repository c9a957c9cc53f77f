// Gestures played as finger streams through the AR view reach the current
// mode's handler: a mode without a meaning for a gesture writes that
// gesture's warning and nothing else changes; the modes excused from the
// warning stay silent.
#include "ControllerFixture.h"

#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/TouchSynthesizer.h"

#include <functional>
#include <optional>

namespace vantiro::testing {
namespace {

using Stream = std::function<std::vector<TouchEvent>(TouchSynthesizer&, Vector2, double)>;

// One row of the table: the mode, how its recogniser is switched on, the fingers to play, and what
// the log must hold afterwards. The label becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct GestureCase {
    const char* label;
    microapps app;
    std::function<void(ViewController&)> enable;
    Stream stream;
    // nullopt: the mode must stay silent.
    std::optional<std::string> warning;
    // Discrete gestures call their handler once; continuous ones on every state change.
    bool discrete;
};

// Each stream is a recipe, not a finished list of touches. The test supplies the synthesizer, the
// starting point and the start time only when it plays the stream, because the run loop's clock is
// not known when the table is built.
const Stream kPan = [](TouchSynthesizer& s, Vector2 p, double t) { return s.pan(p, {120.0f, 0.0f}, 0.3, t); };
const Stream kPinch = [](TouchSynthesizer& s, Vector2 p, double t) { return s.pinch(p, 1.8f, 0.3, t); };
const Stream kLongPress = [](TouchSynthesizer& s, Vector2 p, double t) { return s.longPress(p, 0.6, t); };
const Stream kDoubleTap = [](TouchSynthesizer& s, Vector2 p, double t) { return s.doubleTap(p, t); };
// The direction is captured by value, since the returned stream is called long after this function
// has ended.
Stream swipe(SwipeDirection d) {
    return [d](TouchSynthesizer& s, Vector2 p, double t) { return s.swipe(p, d, t); };
}

// Builds the whole log line, with its final newline, because the test compares lines for equality.
// warning("panned", "Home") ends in "when the user panned in Home!".
std::string warning(const char* verb, const char* app) {
    return std::string("-> Vantiro Warning: Did nothing when the user ") + verb + " in " + app + "!\n";
}

class GestureDispatchTest : public ControllerFixture, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureDispatchTest, AModeWithoutAMeaningWritesOnlyTheWarning) {
    const GestureCase& c = GetParam();
    startUp();
    // Only the field is set and the mode is not launched, so no entry operation switches
    // recognisers. The case's enable step then turns on the one it needs.
    vc->currentApp = c.app;
    c.enable(*vc);
    GestureRouter& router = platform->chrome().gestures();
    const Vector2 point{195.0f, 420.0f};
    // A touch that lands on a button would go to the chrome and not to the recognisers, and a
    // silent case would then pass without testing anything.
    ASSERT_EQ(router.hitTestChrome(point), nullptr) << "the gesture must start on the AR view";

    // The snapshots are taken after the enable step, so the switched recogniser belongs to the
    // baseline. The log is taken out because warnings are expected to change it; it is checked on
    // its own below.
    auto fields = vc->fieldsState();
    fields.erase("vantiroCrashLog");
    const auto chrome = vc->chromeState();
    // Enabling a recogniser writes a log line of its own, which must be gone before the gesture is
    // played or it would be taken for a handler's output.
    vc->vantiroCrashLog.clear();

    TouchSynthesizer synthesizer;
    playTouches(router, c.stream(synthesizer, point, platform->runLoop().now() + 0.1));

    const auto& log = vc->vantiroCrashLog;
    if (c.warning) {
        // Needed because the loop over the lines would pass on an empty log without checking
        // anything.
        ASSERT_FALSE(log.empty()) << "the handler never ran";
        if (c.discrete) {
            EXPECT_EQ(log.size(), 1u);
        }
        // A continuous gesture may write the warning several times, once for each state change
        // that reaches the handler. The number is left open, but every line must be this warning.
        for (const auto& line : log) EXPECT_EQ(line, *c.warning);
    } else {
        // The streamed message is evaluated only when the check fails, that is when the log has a
        // line, so front() is not called on an empty log.
        EXPECT_TRUE(log.empty()) << log.front();
    }
    auto fieldsAfter = vc->fieldsState();
    fieldsAfter.erase("vantiroCrashLog");
    // Comparing whole snapshots catches a side effect in any field they cover, without naming the
    // fields one by one.
    EXPECT_EQ(fieldsAfter, fields);
    EXPECT_EQ(vc->chromeState(), chrome);
}

// Turns a pointer to a parameterless switch into the callable that the table stores.
// enableLongPress takes a duration and does not fit this signature, so its row uses a lambda.
auto on(void (ViewController::*op)()) {
    return [op](ViewController& c) { (c.*op)(); };
}

// The last value in each row says whether the warning count is checked: pans, pinches and long
// presses are continuous, taps and swipes are discrete. In rows that expect silence it has no
// effect. The generator at the end names each test after its label.
INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureDispatchTest,
    ::testing::Values(
        GestureCase{"PanInHome", microapps::Home, on(&ViewController::enablePan), kPan, warning("panned", "Home"), false},
        GestureCase{"PanInBrush", microapps::Brush, on(&ViewController::enablePan), kPan, warning("panned", "Brush"),
                    false},
        GestureCase{"PinchInHome", microapps::Home, on(&ViewController::enablePinch), kPinch,
                    warning("pinched", "Home"), false},
        GestureCase{"PinchInRotating", microapps::Rotating, on(&ViewController::enablePinch), kPinch,
                    warning("pinched", "Rotating"), false},
        GestureCase{"LongPressInSticker", microapps::Sticker, [](ViewController& c) { c.enableLongPress(0.2); },
                    kLongPress, warning("long pressed", "Sticker"), false},
        // Web: its single taps (which a double tap also makes) do nothing either.
        GestureCase{"DoubleTapInWeb", microapps::Web, on(&ViewController::enableDoubleTap), kDoubleTap,
                    warning("double tapped", "Web"), true},
        GestureCase{"SwipeLeftInCamera", microapps::Camera, on(&ViewController::enableLeftSwipe),
                    swipe(SwipeDirection::left), warning("swiped left", "Camera"), true},
        GestureCase{"SwipeRightInGrab", microapps::Grab, on(&ViewController::enableRightSwipe),
                    swipe(SwipeDirection::right), warning("swiped right", "Grab"), true},
        GestureCase{"SwipeUpInDecoration", microapps::Decoration, on(&ViewController::enableUpSwipe),
                    swipe(SwipeDirection::up), warning("swiped up", "Decoration"), true},
        GestureCase{"SwipeDownInRuler", microapps::Ruler, on(&ViewController::enableDownSwipe),
                    swipe(SwipeDirection::down), warning("swiped down", "Ruler"), true},
        // Sideways swipes in Home and FlightMode are excused from the warning.
        GestureCase{"SwipeLeftInHome", microapps::Home, on(&ViewController::enableLeftSwipe),
                    swipe(SwipeDirection::left), std::nullopt, true},
        GestureCase{"SwipeRightInFlightMode", microapps::FlightMode, on(&ViewController::enableRightSwipe),
                    swipe(SwipeDirection::right), std::nullopt, true},
        // Outside vrMode an up swipe in Home does nothing, silently.
        GestureCase{"SwipeUpInHome", microapps::Home, on(&ViewController::enableUpSwipe), swipe(SwipeDirection::up),
                    std::nullopt, true}),
    [](const ::testing::TestParamInfo<GestureCase>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace vantiro::testing
