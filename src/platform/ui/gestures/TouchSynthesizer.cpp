/*
 * Builds timestamped touch events for single gestures and plays them through a GestureRouter on a
 * fixed 60 Hz clock. Each generator draws new touch ids from the shared `nextId_`, so the order of
 * calls decides the ids. The streams can be joined with `mergeTouchStreams`, then fed by
 * `TouchPlayback`, which keeps its own sorted copy and a cursor into it. `playTouches` drives that
 * playback, delivering the due events of a frame before it advances the router's time.
 */
#include "TouchSynthesizer.h"

#include "GestureRouter.h"

#include <algorithm>
#include <cmath>

namespace vantiro {
namespace {

// Rounds to the nearest whole frame, and to at least one, so `k / frames` never divides by zero
// and a drag has at least one move. 0.15 s gives 9 frames, while 0 or a negative time gives 1.
int frameCount(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / TouchSynthesizer::frameInterval)));
}

TouchEvent touch(std::int64_t id, TouchPhase phase, Vector2 point, double time) { return {id, phase, point, time}; }

}  // namespace

std::vector<TouchEvent> TouchSynthesizer::tap(Vector2 point, double start) {
    const auto id = nextId_++;
    return {touch(id, TouchPhase::began, point, start), touch(id, TouchPhase::ended, point, start + tapDuration)};
}

// With `start` 0 the events fall at 0, 0.08, 0.20 and 0.28 s, and the two taps have different ids.
std::vector<TouchEvent> TouchSynthesizer::doubleTap(Vector2 point, double start) {
    auto events = tap(point, start);
    const auto second = tap(point, start + tapDuration + doubleTapGap);
    events.insert(events.end(), second.begin(), second.end());
    return events;
}

// Nothing is emitted while the finger rests, so a press can only begin before the lift if the
// router's `update` runs in between. A negative `seconds` counts as 0, which keeps the lift from
// preceding the touch.
std::vector<TouchEvent> TouchSynthesizer::longPress(Vector2 point, double seconds, double start) {
    const auto id = nextId_++;
    return {touch(id, TouchPhase::began, point, start),
            touch(id, TouchPhase::ended, point, start + std::max(0.0, seconds))};
}

std::vector<TouchEvent> TouchSynthesizer::pan(Vector2 from, Vector2 delta, double seconds, double start) {
    const auto id = nextId_++;
    const int frames = frameCount(seconds);
    std::vector<TouchEvent> events{touch(id, TouchPhase::began, from, start)};
    for (int k = 1; k <= frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        events.push_back(touch(id, TouchPhase::moved, from + delta * f, start + k * frameInterval));
    }
    // The lift shares its time with the last move, so any sorting must keep their order.
    events.push_back(touch(id, TouchPhase::ended, from + delta, start + frames * frameInterval));
    return events;
}

std::vector<TouchEvent> TouchSynthesizer::pinch(Vector2 center, float scale, double seconds, double start,
                                                float startDistance) {
    const auto a = nextId_++;
    const auto b = nextId_++;
    const int frames = frameCount(seconds);
    const auto at = [&](float distance, float sign) { return center + Vector2(sign * distance * 0.5f, 0.0f); };
    std::vector<TouchEvent> events{touch(a, TouchPhase::began, at(startDistance, -1.0f), start),
                                   touch(b, TouchPhase::began, at(startDistance, 1.0f), start)};
    for (int k = 1; k <= frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        // The distance grows linearly: from 100 with `scale` 2, halfway gives 100 * (1 + 1 * 0.5)
        // = 150, which puts each finger 75 points from `center`.
        const float distance = startDistance * (1.0f + (scale - 1.0f) * f);
        const double t = start + k * frameInterval;
        events.push_back(touch(a, TouchPhase::moved, at(distance, -1.0f), t));
        events.push_back(touch(b, TouchPhase::moved, at(distance, 1.0f), t));
    }
    const double end = start + frames * frameInterval;
    events.push_back(touch(a, TouchPhase::ended, at(startDistance * scale, -1.0f), end));
    events.push_back(touch(b, TouchPhase::ended, at(startDistance * scale, 1.0f), end));
    return events;
}

std::vector<TouchEvent> TouchSynthesizer::swipe(Vector2 from, SwipeDirection direction, double start, float distance,
                                                double seconds) {
    return pan(from, swipeDirectionVector(direction) * distance, seconds, start);
}

TouchPlayback::TouchPlayback(std::vector<TouchEvent> events) : events_(std::move(events)) {
    // `deliverUpTo` stops at the first event not yet due and `endTime` reads the last element, so
    // both rely on this order. The sort is stable to keep a lift behind a move of the same time.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const TouchEvent& x, const TouchEvent& y) { return x.timestamp < y.timestamp; });
}

void TouchPlayback::deliverUpTo(GestureRouter& router, double now) {
    while (next_ < events_.size() && events_[next_].timestamp <= now) router.handleTouch(events_[next_++]);
}

// Ids are left as they are, so streams that overlap in time need distinct ones, for example by
// coming from one synthesizer.
std::vector<TouchEvent> mergeTouchStreams(std::vector<std::vector<TouchEvent>> streams) {
    std::vector<TouchEvent> merged;
    for (auto& s : streams) merged.insert(merged.end(), s.begin(), s.end());
    std::stable_sort(merged.begin(), merged.end(),
                     [](const TouchEvent& x, const TouchEvent& y) { return x.timestamp < y.timestamp; });
    return merged;
}

double playTouches(GestureRouter& router, const std::vector<TouchEvent>& events, double settleSeconds) {
    TouchPlayback playback(events);
    if (events.empty()) return 0.0;
    const double first = std::min_element(events.begin(), events.end(), [](const auto& x, const auto& y) {
                              return x.timestamp < y.timestamp;
                          })->timestamp;
    // A tap at 0 with 0.5 s to settle ends at 0.58 s, or 34.8 intervals. That rounds up to 35, so
    // frames 0 to 35 run and the tap's lift at 0.08 s arrives in frame 5.
    const double last = playback.endTime() + std::max(0.0, settleSeconds);
    // Count frames rather than adding up intervals so frame times match the streams' times.
    const int frames = static_cast<int>(std::ceil((last - first) / TouchSynthesizer::frameInterval));
    double now = first;
    for (int frame = 0; frame <= frames; ++frame) {
        now = first + frame * TouchSynthesizer::frameInterval;
        // The small allowance absorbs rounding differences between event times and frame times,
        // which could otherwise push a due event into the next frame.
        playback.deliverUpTo(router, now + 1e-9);
        router.update(now);
    }
    return now;
}

}  // namespace vantiro
