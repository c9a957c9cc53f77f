// Each recogniser's state sequence and values from synthesised finger
// streams, played frame by frame through the router as the app does.
#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/TouchSynthesizer.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"
#include "platform/ui/gestures/UIPanGestureRecognizer.h"
#include "platform/ui/gestures/UIPinchGestureRecognizer.h"
#include "platform/ui/gestures/UISwipeGestureRecognizer.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vantiro {

// Readable failure messages.
void PrintTo(GestureState state, std::ostream* out) { *out << gestureStateName(state); }

namespace {

using States = std::vector<GestureState>;

// The states a handler saw, with repeated changed collapsed to one so the
// expected sequences stay readable; `changes` counts them.
struct StateLog {
    States states;
    int changes = 0;

    UIGestureRecognizer::Handler handler() {
        // The lambda holds a pointer to this log, so the log must stay in place and alive for as
        // long as the recogniser can call it.
        return [this](UIGestureRecognizer& r) {
            if (r.state() == GestureState::changed) {
                ++changes;
                // The count goes up before this return. For began, changed, changed, changed,
                // ended the log holds three states and changes is 3.
                if (!states.empty() && states.back() == GestureState::changed) return;
            }
            states.push_back(r.state());
        };
    }
};

// Builds a recogniser from the trailing arguments, connects it to the log and adds it to the
// router. The pointer is returned so that a test can configure the recogniser or replace its
// handler; a replacement drops the logging unless it calls the log's handler itself.
template <typename Recognizer, typename... Args>
std::shared_ptr<Recognizer> attach(GestureRouter& router, StateLog& log, Args&&... args) {
    auto r = std::make_shared<Recognizer>(std::forward<Args>(args)...);
    r->setHandler(log.handler());
    router.addGestureRecognizer(r);
    return r;
}

const Vector2 centre{195.0f, 422.0f};

TEST(TapGesture, SingleTapRecognisesOnLiftWithItsLocation) {
    GestureRouter router;
    StateLog log;
    auto tap = attach<UITapGestureRecognizer>(router, log);
    Vector2 where{0.0f};
    // This replaces the handler that attach() installed, so the state has to be pushed here as
    // well. The location is read during the callback, before the recogniser goes back to possible.
    tap->setHandler([&](UIGestureRecognizer& r) {
        log.states.push_back(r.state());
        where = r.locationInView();
    });
    TouchSynthesizer fingers;
    playTouches(router, fingers.tap({100, 200}, 1.0));
    EXPECT_EQ(log.states, States{GestureState::recognized});
    EXPECT_EQ(where, Vector2(100, 200));
    EXPECT_EQ(tap->state(), GestureState::possible) << "ready for the next tap";

    // A finger that drags is not a tap.
    playTouches(router, fingers.pan({100, 200}, {40, 0}, 0.1, 3.0));
    // The log was not cleared, so the single entry is the first tap's and the drag has added
    // nothing.
    EXPECT_EQ(log.states, States{GestureState::recognized});
}

// The double tap and single tap recognisers of the AR view, heard together.
class TapAndDoubleTap : public ::testing::Test {
protected:
    // The two recognisers start out alike and differ only in the taps they need. No failure
    // requirement is set here; each test adds its own, so both behaviours can be compared on the
    // same setup.
    void SetUp() override {
        doubleTap->setNumberOfTapsRequired(2);
        single->setHandler([this](UIGestureRecognizer&) { ++singles; });
        doubleTap->setHandler([this](UIGestureRecognizer&) { ++doubles; });
        router.addGestureRecognizer(single);
        router.addGestureRecognizer(doubleTap);
    }

    GestureRouter router;
    std::shared_ptr<UITapGestureRecognizer> single = std::make_shared<UITapGestureRecognizer>();
    std::shared_ptr<UITapGestureRecognizer> doubleTap = std::make_shared<UITapGestureRecognizer>();
    TouchSynthesizer fingers;
    int singles = 0;
    int doubles = 0;
};

TEST_F(TapAndDoubleTap, WithoutARequirementTheSingleTapFiresForEachTap) {
    playTouches(router, fingers.doubleTap(centre, 0.0));
    EXPECT_EQ(doubles, 1);
    // The first lift fires the single tap, and the second lift fires it again while also
    // completing the double tap.
    EXPECT_EQ(singles, 2);
}

TEST_F(TapAndDoubleTap, RequiringTheDoubleTapToFailHoldsTheSingleTap) {
    // The single tap now waits for the outcome of the double tap: it is dropped if the double tap
    // is recognised and fires if that fails.
    single->requireGestureRecognizerToFail(doubleTap);

    playTouches(router, fingers.doubleTap(centre, 0.0));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(singles, 0);

    // A lone tap: held until the double tap gives up, then it fires.
    const auto events = fingers.tap(centre, 5.0);
    // The events are fed by hand so that the test alone decides when time moves on after the lift.
    for (const auto& e : events) router.handleTouch(e);
    router.update(5.1);
    EXPECT_EQ(singles, 0) << "still within the double tap's interval";
    // No further touch arrives, so only the clock can tell the double tap that its second tap is
    // not coming. Without calls to update() the single tap would stay held.
    router.update(5.5);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(doubles, 1);
}

TEST_F(TapAndDoubleTap, ADisabledRequirementDoesNotHoldTheSingleTap) {
    single->requireGestureRecognizerToFail(doubleTap);
    doubleTap->setEnabled(false);
    const auto events = fingers.tap(centre, 0.0);
    for (const auto& e : events) router.handleTouch(e);
    // No update() has been called, so the tap was not held for even one frame: a disabled
    // recogniser cannot fail, and waiting for it would block the single tap.
    EXPECT_EQ(singles, 1) << "fires on the lift itself";
}

TEST(LongPressGesture, BeginsOnlyAfterTheMinimumDurationWhileStillDown) {
    GestureRouter router;
    StateLog log;
    auto press = attach<UILongPressGestureRecognizer>(router, log);
    press->setMinimumPressDuration(0.5);

    router.handleTouch({1, TouchPhase::began, centre, 10.0});
    // The finger went down at 10.0, so this is 0.49 s, just short of the minimum. The next update
    // reaches exactly 0.5 s, which is enough. Both steps come from the clock alone, since a still
    // finger sends no events.
    router.update(10.49);
    EXPECT_TRUE(log.states.empty());
    router.update(10.5);
    EXPECT_EQ(log.states, States{GestureState::began});
    router.handleTouch({1, TouchPhase::moved, centre + Vector2(60, 0), 10.6});  // any distance after began
    router.handleTouch({1, TouchPhase::ended, centre + Vector2(60, 0), 10.7});
    EXPECT_EQ(log.states, (States{GestureState::began, GestureState::changed, GestureState::ended}));

    // Too short, or moved too far before the duration: nothing.
    TouchSynthesizer fingers(10);
    // Only the list is emptied; the same recogniser goes on, which also shows that it is ready
    // again after a finished press.
    log.states.clear();
    playTouches(router, fingers.longPress(centre, 0.3, 20.0));
    playTouches(router, fingers.pan(centre, {30, 0}, 0.2, 30.0));
    EXPECT_TRUE(log.states.empty());
    playTouches(router, fingers.longPress(centre, 1.0, 40.0));
    // The finger stays still during this press, so there is no changed state between began and
    // ended.
    EXPECT_EQ(log.states, (States{GestureState::began, GestureState::ended}));
}

TEST(PanGesture, TranslationAndVelocityFollowTheFinger) {
    GestureRouter router;
    StateLog log;
    auto pan = attach<UIPanGestureRecognizer>(router, log);
    Vector2 translationAtBegan{0.0f};
    Vector2 translationAtEnd{0.0f};
    Vector2 velocityAtEnd{0.0f};
    // Wraps the log's handler so that states are still recorded, and reads the values while the
    // callback runs. The recogniser is captured by reference: a copy of the shared pointer inside
    // its own handler would keep it alive for ever.
    pan->setHandler([&, inner = log.handler()](UIGestureRecognizer& r) mutable {
        inner(r);
        if (r.state() == GestureState::began) translationAtBegan = pan->translationInView();
        if (r.state() == GestureState::ended) {
            translationAtEnd = pan->translationInView();
            velocityAtEnd = pan->velocityInView();
        }
    });

    TouchSynthesizer fingers;
    playTouches(router, fingers.pan({100, 400}, {180, 0}, 0.5, 0.0));
    EXPECT_EQ(log.states, (States{GestureState::began, GestureState::changed, GestureState::ended}));
    // The log folds repeated changes into one entry, so this count is what shows that the drag was
    // reported in many small steps and not in one jump.
    EXPECT_GT(log.changes, 20);
    EXPECT_GT(glm::length(translationAtBegan), pan->slop) << "began only past the slop";
    EXPECT_NEAR(translationAtEnd.x, 180.0f, 1e-3);
    EXPECT_NEAR(translationAtEnd.y, 0.0f, 1e-3);
    EXPECT_NEAR(velocityAtEnd.x, 360.0f, 1.0f);  // 180 points in 0.5 s
    EXPECT_NEAR(velocityAtEnd.y, 0.0f, 1e-3);
}

TEST(PanGesture, SetTranslationRebasesAndASecondFingerDoesNotJump) {
    GestureRouter router;
    StateLog log;
    auto pan = attach<UIPanGestureRecognizer>(router, log);
    router.handleTouch({1, TouchPhase::began, {100, 100}, 0.0});
    router.handleTouch({1, TouchPhase::moved, {150, 100}, 0.1});
    ASSERT_EQ(pan->state(), GestureState::began);
    // Moves the zero point to the finger's present place, x = 150. The move to 160 then reads as
    // 10, not as 60 from the touch-down.
    pan->setTranslation({0, 0});
    router.handleTouch({1, TouchPhase::moved, {160, 100}, 0.2});
    EXPECT_NEAR(pan->translationInView().x, 10.0f, 1e-4);

    // The midpoint of the fingers jumps from (160, 100) to (230, 200) here. Measured from that
    // point without a new base, the translation would leap by 70 and 100 although no finger moved.
    router.handleTouch({2, TouchPhase::began, {300, 300}, 0.3});
    EXPECT_NEAR(pan->translationInView().x, 10.0f, 1e-4);
    EXPECT_NEAR(pan->translationInView().y, 0.0f, 1e-4);
    EXPECT_EQ(pan->numberOfTouches(), 2u);
    router.handleTouch({2, TouchPhase::ended, {300, 300}, 0.4});
    router.handleTouch({1, TouchPhase::moved, {170, 100}, 0.5});
    // Lifting the second finger must not shift the value either: the 10 points from before are
    // kept, and the move from 160 to 170 adds 10 more.
    EXPECT_NEAR(pan->translationInView().x, 20.0f, 1e-4);
}

TEST(PinchGesture, SpreadingGrowsTheScaleWithPositiveVelocity) {
    struct Case {
        float targetScale;
        bool spreading;
    };
    // Both directions run over 0.5 s: doubling gives a velocity of (2 - 1) / 0.5 = 2, and halving
    // gives (0.5 - 1) / 0.5 = -1. Each case has its own router and log, so nothing carries over.
    for (const Case c : {Case{2.0f, true}, Case{0.5f, false}}) {
        GestureRouter router;
        StateLog log;
        auto pinch = attach<UIPinchGestureRecognizer>(router, log);
        float scaleAtEnd = 0.0f;
        float velocityAtEnd = 0.0f;
        // As in the pan test, the final scale and velocity are taken inside the ended callback,
        // before the recogniser can be reset for the next gesture.
        pinch->setHandler([&, inner = log.handler()](UIGestureRecognizer& r) mutable {
            inner(r);
            if (r.state() == GestureState::ended) {
                scaleAtEnd = pinch->scale();
                velocityAtEnd = pinch->velocity();
            }
        });
        TouchSynthesizer fingers;
        playTouches(router, fingers.pinch(centre, c.targetScale, 0.5, 0.0));
        EXPECT_EQ(log.states, (States{GestureState::began, GestureState::changed, GestureState::ended}));
        EXPECT_NEAR(scaleAtEnd, c.targetScale, 1e-4);
        // Scale moves linearly by (target - 1) over 0.5 s.
        EXPECT_NEAR(velocityAtEnd, (c.targetScale - 1.0f) / 0.5f, 0.05f);
        EXPECT_EQ(velocityAtEnd > 0.0f, c.spreading);
    }
}

TEST(PinchGesture, OneFingerIsNotAPinch) {
    GestureRouter router;
    StateLog log;
    attach<UIPinchGestureRecognizer>(router, log);
    TouchSynthesizer fingers;
    // The finger travels 100 points, so it is the missing second finger, not a lack of movement,
    // that keeps the log empty.
    playTouches(router, fingers.pan(centre, {100, 0}, 0.3, 0.0));
    EXPECT_TRUE(log.states.empty());
}

TEST(SwipeGesture, OnlyTheRecogniserOfTheSwipedDirectionFires) {
    GestureRouter router;
    std::vector<SwipeDirection> heard;
    for (const auto d : {SwipeDirection::left, SwipeDirection::right, SwipeDirection::up, SwipeDirection::down}) {
        auto swipe = std::make_shared<UISwipeGestureRecognizer>(d);
        // The direction is copied because the loop variable is gone by the time the handler runs,
        // while the shared list is held by reference.
        swipe->setHandler([&heard, d](UIGestureRecognizer& r) {
            EXPECT_EQ(r.state(), GestureState::recognized);
            heard.push_back(d);
        });
        // The router keeps the recogniser alive: the local pointer ends with this pass of the
        // loop, yet the swipes played later are still heard.
        router.addGestureRecognizer(swipe);
    }
    TouchSynthesizer fingers;
    double t = 0.0;
    for (const auto d : {SwipeDirection::left, SwipeDirection::right, SwipeDirection::up, SwipeDirection::down}) {
        heard.clear();
        // Playback returns a time that the next stream starts one second after, so the clock keeps
        // rising and the swipes stay separate. The exact comparison also catches a second
        // recogniser firing for the same swipe.
        t = playTouches(router, fingers.swipe(centre, d, t + 1.0));
        EXPECT_EQ(heard, std::vector<SwipeDirection>{d}) << swipeDirectionName(d);
    }

    // Too slow, too short, or too crooked: no swipe.
    heard.clear();
    // This swipe covers 150 points but takes a full second. The next is quick but only 30 points
    // long, and the last moves as far down as it does left, so it has no clear direction.
    t = playTouches(router, fingers.swipe(centre, SwipeDirection::left, t + 1.0, 150.0f, 1.0));
    t = playTouches(router, fingers.swipe(centre, SwipeDirection::left, t + 1.0, 30.0f, 0.1));
    playTouches(router, fingers.pan(centre, {-100, 100}, 0.15, t + 1.0));
    EXPECT_TRUE(heard.empty());
}

TEST(FailureRequirement, PanWaitsForASwipeToFailBeforeItBegins) {
    GestureRouter router;
    StateLog panLog;
    StateLog swipeLog;
    auto swipe = attach<UISwipeGestureRecognizer>(router, swipeLog, SwipeDirection::left);
    auto pan = attach<UIPanGestureRecognizer>(router, panLog);
    // The swipe gets the first say: the pan may begin only once the swipe has failed, however far
    // the finger has already moved.
    pan->requireGestureRecognizerToFail(swipe);
    TouchSynthesizer fingers;

    // A quick flick is the swipe's: the pan fails.
    double t = playTouches(router, fingers.swipe(centre, SwipeDirection::left, 0.0));
    EXPECT_EQ(swipeLog.states, States{GestureState::recognized});
    EXPECT_TRUE(panLog.states.empty());

    // A slow drag: the pan begins once the swipe runs out of time, with the whole translation.
    Vector2 translationAtBegan{0.0f};
    // Installed after the flick, whose states are already checked; it still logs through panLog,
    // which is empty at this point.
    pan->setHandler([&, inner = panLog.handler()](UIGestureRecognizer& r) mutable {
        inner(r);
        if (r.state() == GestureState::began) translationAtBegan = pan->translationInView();
    });
    const double start = t + 1.0;
    // The drag is held as a playback so that it can be delivered in stages, with checks made
    // between them.
    TouchPlayback drag(fingers.pan(centre, {-120, 0}, 1.0, start));
    const auto runUntil = [&](double until) {
        // The small margin absorbs rounding in frame / 60.0, so a frame that falls right on the
        // limit still runs, such as frame 27 at 0.45 s.
        for (int frame = 0; start + frame / 60.0 <= until + 1e-9; ++frame) {
            // Touches due by this frame go in before the clock is advanced, so update() judges the
            // time limit with the finger's latest position known.
            drag.deliverUpTo(router, start + frame / 60.0 + 1e-9);
            router.update(start + frame / 60.0);
        }
    };
    runUntil(start + 0.45);
    // At 120 points a second the finger has moved about 54 points by now, more than a pan needs to
    // begin, so only the requirement is holding it back.
    EXPECT_TRUE(panLog.states.empty()) << "held while the swipe may still happen";
    runUntil(start + 0.6);
    ASSERT_FALSE(panLog.states.empty());
    EXPECT_EQ(panLog.states.front(), GestureState::began);
    // Counted from touch-down: about 60 points when the swipe gave up at 0.5 s.
    EXPECT_LE(translationAtBegan.x, -59.0f);
    // The drag reaches 60 points at 0.5 s and 72 at 0.6 s, where this stage ends; one point of
    // margin on each side gives 59 and 73. A translation counted from the moment the pan began
    // would be near zero.
    EXPECT_GE(translationAtBegan.x, -73.0f);
    runUntil(start + 1.5);
    EXPECT_EQ(panLog.states, (States{GestureState::began, GestureState::changed, GestureState::ended}));
}

TEST(DisabledRecognizer, SeesNothingAndSwitchingOffMidGestureCancels) {
    GestureRouter router;
    StateLog log;
    auto pan = attach<UIPanGestureRecognizer>(router, log);
    pan->setEnabled(false);
    TouchSynthesizer fingers;
    playTouches(router, fingers.pan(centre, {100, 0}, 0.3, 0.0));
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(pan->state(), GestureState::possible);

    pan->setEnabled(true);
    router.handleTouch({50, TouchPhase::began, centre, 1.0});
    router.handleTouch({50, TouchPhase::moved, centre + Vector2(40, 0), 1.1});
    // The pan has begun by now, so its handler must hear that it is over. The move and lift that
    // follow add nothing after cancelled.
    pan->setEnabled(false);
    router.handleTouch({50, TouchPhase::moved, centre + Vector2(80, 0), 1.2});
    router.handleTouch({50, TouchPhase::ended, centre + Vector2(80, 0), 1.3});
    EXPECT_EQ(log.states, (States{GestureState::began, GestureState::cancelled}));
}

TEST(EnabledMidTouch, OnlyTouchesThatBeginLaterCount) {
    GestureRouter router;
    StateLog log;
    auto tap = attach<UITapGestureRecognizer>(router, log);
    tap->setEnabled(false);
    router.handleTouch({1, TouchPhase::began, centre, 0.0});
    tap->setEnabled(true);
    // The press is short and still enough for a tap, but the recogniser was off when the finger
    // went down, so the lift has no beginning to belong to.
    router.handleTouch({1, TouchPhase::ended, centre, 0.05});
    EXPECT_TRUE(log.states.empty());
}

}  // namespace
}  // namespace vantiro
