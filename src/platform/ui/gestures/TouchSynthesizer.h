// The touch streams a real finger makes, for the headless runner and the
// tests: each function returns the events of one gesture, timestamped from
// `start` at 60 Hz where a finger moves. The caller feeds them frame by frame
// (`TouchPlayback`), so time-based recognition sees the frames in between.
#pragma once

#include "TouchEvent.h"
#include "UISwipeGestureRecognizer.h"

#include <cstddef>
#include <vector>

namespace vantiro {

class GestureRouter;

class TouchSynthesizer {
public:
    static constexpr double frameInterval = 1.0 / 60.0;
    static constexpr double tapDuration = 0.08;
    static constexpr double doubleTapGap = 0.12;  // lift of the first tap to touch of the second

    // Ids start here and count up, one per finger, so streams never share an id.
    explicit TouchSynthesizer(std::int64_t firstTouchId = 1) : nextId_(firstTouchId) {}

    std::vector<TouchEvent> tap(Vector2 point, double start);
    std::vector<TouchEvent> doubleTap(Vector2 point, double start);
    // Down at `start`, up `seconds` later, no movement.
    std::vector<TouchEvent> longPress(Vector2 point, double seconds, double start);
    // Down, a move each frame along a straight line at constant speed, up at the end point.
    std::vector<TouchEvent> pan(Vector2 from, Vector2 delta, double seconds, double start);
    // Two fingers on a horizontal line through `center`, `startDistance` apart,
    // ending `scale` times as far apart.
    std::vector<TouchEvent> pinch(Vector2 center, float scale, double seconds, double start,
                                  float startDistance = 100.0f);
    std::vector<TouchEvent> swipe(Vector2 from, SwipeDirection direction, double start, float distance = 150.0f,
                                  double seconds = 0.15);

private:
    std::int64_t nextId_;
};

// Feeds a timed stream to a router as the frames go by.
class TouchPlayback {
public:
    explicit TouchPlayback(std::vector<TouchEvent> events);

    // Delivers every event up to and including `now`, in time order.
    void deliverUpTo(GestureRouter& router, double now);
    bool finished() const { return next_ >= events_.size(); }
    double endTime() const { return events_.empty() ? 0.0 : events_.back().timestamp; }

private:
    std::vector<TouchEvent> events_;
    std::size_t next_ = 0;
};

// Merges streams into one, in time order (stable for equal times).
std::vector<TouchEvent> mergeTouchStreams(std::vector<std::vector<TouchEvent>> streams);

// Runs frames at 60 Hz from the stream's first event until `settleSeconds`
// after its last: each frame delivers the due events, then `router.update(now)`.
// Returns the time of the last frame.
double playTouches(GestureRouter& router, const std::vector<TouchEvent>& events, double settleSeconds = 0.5);

}  // namespace vantiro
