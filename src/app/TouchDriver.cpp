/*
 * Plays touches against the run loop. The gesture methods have the synthesizer build a stream of
 * timed events, play hands them to the chrome's router as the clock reaches them, and settle then
 * runs frames until the recognisers are at rest. Held elements and raw events skip the stream and
 * go straight to the router. held_ carries a finger that is still down from holdElement to the
 * matching releaseElement.
 */
#include "TouchDriver.h"

#include "FrameStep.h"

#include "platform/ui/TouchAcceptance.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"

#include <cmath>

namespace vantiro {
namespace {

// Touch times are sums of frame intervals made in a different order than the
// clock's: a touch "at" a frame must not slip to the next one by rounding.
constexpr double kTimeSlack = 1e-6;
// A gesture that still has not settled after this long is left as it is.
constexpr int kMaximumSettleFrames = 120;

bool isSettled(const std::vector<std::shared_ptr<UIGestureRecognizer>>& recognizers) {
    for (const auto& recognizer : recognizers) {
        // A disabled recogniser is ignored. An enabled one must be back in the possible state: one
        // that has ended but not yet reset still counts as busy.
        if (recognizer->isEnabled() &&
            (recognizer->isTracking() || recognizer->state() != GestureState::possible)) {
            return false;
        }
    }
    return true;
}

// Every recogniser a touch might have reached: the AR view's and those on chrome elements.
void collectRecognizers(UIView& view, std::vector<std::shared_ptr<UIGestureRecognizer>>& into) {
    into.insert(into.end(), view.gestureRecognizers().begin(), view.gestureRecognizers().end());
    for (const auto& child : view.subviews()) collectRecognizers(*child, into);
}

SwipeDirection toSwipe(script::Direction direction) {
    switch (direction) {
        case script::Direction::left: return SwipeDirection::left;
        case script::Direction::right: return SwipeDirection::right;
        case script::Direction::up: return SwipeDirection::up;
        case script::Direction::down: return SwipeDirection::down;
    }
    // Reached only by a value outside the enum; leaving out a default lets compilers warn when a
    // new direction is added.
    return SwipeDirection::left;
}

}  // namespace

Vector2 screenCenter(const Platform& platform) {
    return Vector2(platform.viewport().width * 0.5f, platform.viewport().height * 0.5f);
}

// Events should be stamped from the current run-loop time. Due touches go out before each frame,
// so the first needs no wait. The loop stops right after the last delivery, and the frame that
// follows it is run by settle.
void TouchDriver::play(Platform& platform, const std::vector<TouchEvent>& events) {
    TouchPlayback playback(events);
    GestureRouter& router = platform.chrome().gestures();
    for (;;) {
        playback.deliverUpTo(router, platform.runLoop().now() + kTimeSlack);
        if (playback.finished()) break;
        runOneFrame(platform);
    }
    settle(platform);
}

void TouchDriver::settle(Platform& platform) {
    // The frame after the last touch always runs, so work the touch queued
    // on the main queue is done when the line ends.
    runOneFrame(platform);
    // With the frame above, this runs at most 121 frames.
    for (int frame = 0; frame < kMaximumSettleFrames; ++frame) {
        // Gathered anew each time, because a frame can add or remove views and their recognisers.
        // One found by both routes is just checked twice.
        std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers = platform.chrome().gestures().gestureRecognizers();
        collectRecognizers(platform.chrome().rootView(), recognizers);
        if (isSettled(recognizers)) return;
        runOneFrame(platform);
    }
}

std::optional<Vector2> TouchDriver::touchPoint(Platform& platform, UIButton& button) {
    if (!acceptsTouches(button)) return std::nullopt;
    GestureRouter& router = platform.chrome().gestures();
    const Rect frame = button.frameInScreen();
    const Vector2 center = frame.center();
    // The hit must be this very button; a hit on another view counts as covered.
    if (router.hitTestChrome(center) == &button) return center;
    // Something lies over the middle: a finger can still reach an edge.
    constexpr int kSteps = 6;
    // Tries a 5 x 5 grid of inner points, at 1/6 to 5/6 of each side and never on the border. A
    // button at x = 60 and 120 wide is probed at x = 80, 100, 120, 140 and 160, the left column
    // first.
    for (int i = 1; i < kSteps; ++i) {
        for (int j = 1; j < kSteps; ++j) {
            const Vector2 point(frame.x + frame.width * static_cast<float>(i) / kSteps,
                                frame.y + frame.height * static_cast<float>(j) / kSteps);
            if (router.hitTestChrome(point) == &button) return point;
        }
    }
    return std::nullopt;
}

void TouchDriver::pressElement(Platform& platform, UIButton& button) {
    const double start = platform.runLoop().now();
    if (auto point = touchPoint(platform, button)) {
        play(platform, synthesizer_.tap(*point, start));
        return;
    }
    // No touch lands, but the finger's time passes all the same.
    while (platform.runLoop().now() + kTimeSlack < start + TouchSynthesizer::tapDuration) runOneFrame(platform);
    // Stands in for the frame settle always runs after a touch that did land.
    runOneFrame(platform);
}

void TouchDriver::longPressElement(Platform& platform, UIButton& button) {
    const double start = platform.runLoop().now();
    if (auto point = touchPoint(platform, button)) {
        play(platform, synthesizer_.longPress(*point, kElementLongPressSeconds, start));
        return;
    }
    while (platform.runLoop().now() + kTimeSlack < start + kElementLongPressSeconds) runOneFrame(platform);
    runOneFrame(platform);
}

// Sends only the touch down and runs a single frame. It doesn't settle, since a recogniser
// tracking the resting finger could use up all the settle frames.
void TouchDriver::holdElement(Platform& platform, const std::string& field, UIButton& button) {
    Held held;
    if (auto point = touchPoint(platform, button)) {
        held.down = TouchEvent{nextHeldId_++, TouchPhase::began, *point, platform.runLoop().now()};
        platform.chrome().gestures().handleTouch(*held.down);
    }
    // Stored even when no touch landed, so that isHeld and the later release still know the
    // element.
    held_[field] = held;
    runOneFrame(platform);
}

bool TouchDriver::releaseElement(Platform& platform, const std::string& field) {
    const auto found = held_.find(field);
    if (found == held_.end()) return false;
    // Copied first, because erasing the entry invalidates the iterator.
    const Held held = found->second;
    held_.erase(found);
    if (held.down) {
        // The lift repeats the id and the position of the touch down, so it belongs to the same
        // finger and ends where it began, even if the button has moved since.
        TouchEvent up = *held.down;
        up.phase = TouchPhase::ended;
        up.timestamp = platform.runLoop().now();
        platform.chrome().gestures().handleTouch(up);
    }
    settle(platform);
    return true;
}

// Passes on the script's own id and position but stamps the event with the present time. Running
// frames between events is left to the caller.
void TouchDriver::deliver(Platform& platform, const script::TouchRaw& touch) {
    TouchPhase phase = TouchPhase::began;
    switch (touch.phase) {
        case script::TouchEventPhase::down: phase = TouchPhase::began; break;
        case script::TouchEventPhase::move: phase = TouchPhase::moved; break;
        case script::TouchEventPhase::up: phase = TouchPhase::ended; break;
        case script::TouchEventPhase::cancel: phase = TouchPhase::cancelled; break;
    }
    platform.chrome().gestures().handleTouch(
        TouchEvent{touch.id, phase, Vector2(touch.x, touch.y), platform.runLoop().now()});
}

// This and the gestures below start their stream at the present time. An earlier start would bunch
// the overdue touches into one delivery; a later one would run idle frames first.
void TouchDriver::tap(Platform& platform, Vector2 point) { play(platform, synthesizer_.tap(point, platform.runLoop().now())); }

void TouchDriver::doubleTap(Platform& platform, Vector2 point) {
    play(platform, synthesizer_.doubleTap(point, platform.runLoop().now()));
}

void TouchDriver::longPress(Platform& platform, Vector2 point, double seconds) {
    play(platform, synthesizer_.longPress(point, seconds, platform.runLoop().now()));
}

void TouchDriver::pan(Platform& platform, Vector2 delta, double seconds) {
    play(platform, synthesizer_.pan(screenCenter(platform), delta, seconds, platform.runLoop().now()));
}

void TouchDriver::pinch(Platform& platform, float scale, double seconds) {
    play(platform, synthesizer_.pinch(screenCenter(platform), scale, seconds, platform.runLoop().now()));
}

void TouchDriver::swipe(Platform& platform, script::Direction direction) {
    play(platform, synthesizer_.swipe(screenCenter(platform), toSwipe(direction), platform.runLoop().now()));
}

}  // namespace vantiro
