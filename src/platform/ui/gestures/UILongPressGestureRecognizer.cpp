/*
 * Turns one finger held in place into a continuous gesture. Moves, lifts and time steps all go
 * through `beginIfHeldLongEnough`, so whichever comes first after the deadline starts the press.
 */
#include "UILongPressGestureRecognizer.h"

namespace vantiro {

// True means began was requested, not entered: a failure requirement may hold it back or fail it.
// A touch at 2.0 s with a 0.5 s minimum qualifies from exactly 2.5 s.
bool UILongPressGestureRecognizer::beginIfHeldLongEnough(double now) {
    if (state() != GestureState::possible || !down_) return false;
    if (now - downTime_ < minimumPressDuration) return false;
    transition(GestureState::began);
    return true;
}

void UILongPressGestureRecognizer::touchBegan(const TouchEvent& event) {
    if (state() != GestureState::possible) return;  // extra fingers during a press are ignored
    if (touches().size() > 1) {
        transition(GestureState::failed);
        return;
    }
    down_ = true;
    downTime_ = event.timestamp;
    downPoint_ = event.point;
}

void UILongPressGestureRecognizer::touchMoved(const TouchEvent& event) {
    if (state() == GestureState::possible) {
        // Time is tested before distance, so a far move arriving after the deadline still begins
        // the press.
        if (beginIfHeldLongEnough(event.timestamp)) {
            if (state() == GestureState::began) transition(GestureState::changed);
            return;
        }
        if (glm::distance(event.point, downPoint_) > allowableMovement) transition(GestureState::failed);
        return;
    }
    transition(GestureState::changed);
}

void UILongPressGestureRecognizer::touchEnded(const TouchEvent& event) {
    if (touches().size() > 1) return;  // not the last finger
    beginIfHeldLongEnough(event.timestamp);
    down_ = false;
    if (state() == GestureState::began || state() == GestureState::changed) {
        transition(GestureState::ended);
    } else if (state() == GestureState::possible) {
        // If began is waiting on a requirement, `transition` ignores this failure.
        transition(GestureState::failed);
    }
}

void UILongPressGestureRecognizer::timeAdvanced(double now) { beginIfHeldLongEnough(now); }

}  // namespace vantiro
