/*
 * Judges a single stroke against the unit vector of its direction. The touch down stores the time
 * and point that later checks measure from; moves and the clock can only fail the stroke, and the
 * lift alone can recognise it.
 */
#include "UISwipeGestureRecognizer.h"

#include <cmath>

namespace vantiro {

const char* swipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::left: return "left";
        case SwipeDirection::right: return "right";
        case SwipeDirection::up: return "up";
        case SwipeDirection::down: return "down";
    }
    return "unknown";
}

Vector2 swipeDirectionVector(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::left: return {-1.0f, 0.0f};
        case SwipeDirection::right: return {1.0f, 0.0f};
        case SwipeDirection::up: return {0.0f, -1.0f};
        case SwipeDirection::down: return {0.0f, 1.0f};
    }
    return {1.0f, 0.0f};
}

void UISwipeGestureRecognizer::touchBegan(const TouchEvent& event) {
    if (touches().size() > 1) {
        transition(GestureState::failed);
        return;
    }
    down_ = true;
    startTime_ = event.timestamp;
    startPoint_ = event.point;
}

void UISwipeGestureRecognizer::touchMoved(const TouchEvent& event) {
    const float along = glm::dot(event.point - startPoint_, swipeDirectionVector(direction));
    // A positive `along` is progress: by default a right swipe fails once the finger is more than
    // 10 points left of its start.
    if (along < -backtrackSlop || event.timestamp - startTime_ > maximumDuration) transition(GestureState::failed);
}

void UISwipeGestureRecognizer::touchEnded(const TouchEvent& event) {
    down_ = false;
    const Vector2 d = swipeDirectionVector(direction);
    const Vector2 moved = event.point - startPoint_;
    const float along = glm::dot(moved, d);
    // The cross product with a unit vector is the distance off the line. A right swipe moved by
    // (60, 20) has along 60 and sideways 20, within 0.5 * 60 = 30, so it passes if quick enough.
    const float sideways = std::fabs(moved.x * d.y - moved.y * d.x);
    const bool recognised = event.timestamp - startTime_ <= maximumDuration && along >= minimumDistance &&
                            sideways <= maximumDeviation * along;
    transition(recognised ? GestureState::recognized : GestureState::failed);
}

void UISwipeGestureRecognizer::timeAdvanced(double now) {
    // Catches a finger held still, which may bring no move to check the time on.
    if (down_ && now - startTime_ > maximumDuration) transition(GestureState::failed);
}

}  // namespace vantiro
