/*
 * Counts taps through two alternating waits: down_ while a finger rests, waitingForNextTap_
 * between a lift and the next touch. Each wait has its own start time and limit, checked by the
 * touch event that ends it and by timeAdvanced.
 */
#include "UITapGestureRecognizer.h"

namespace vantiro {

void UITapGestureRecognizer::touchBegan(const TouchEvent& event) {
    if (touches().size() > 1) {  // a second finger makes it something else
        transition(GestureState::failed);
        return;
    }
    if (waitingForNextTap_) {
        if (event.timestamp - liftTime_ > maximumTapInterval ||
            glm::distance(event.point, firstPoint_) > maximumTapDistance) {
            transition(GestureState::failed);
            return;
        }
    } else {
        // Set by the first tap only, so every later tap is measured from it and a series cannot
        // creep across the screen.
        firstPoint_ = event.point;
    }
    waitingForNextTap_ = false;
    down_ = true;
    downTime_ = event.timestamp;
    downPoint_ = event.point;
}

void UITapGestureRecognizer::touchMoved(const TouchEvent& event) {
    if (glm::distance(event.point, downPoint_) > allowableMovement) transition(GestureState::failed);
}

void UITapGestureRecognizer::touchEnded(const TouchEvent& event) {
    down_ = false;
    if (event.timestamp - downTime_ > maximumTapDuration ||
        glm::distance(event.point, downPoint_) > allowableMovement) {
        transition(GestureState::failed);
        return;
    }
    ++tapsSoFar_;
    if (tapsSoFar_ >= numberOfTapsRequired) {
        transition(GestureState::recognized);
        return;
    }
    waitingForNextTap_ = true;
    liftTime_ = event.timestamp;
}

void UITapGestureRecognizer::timeAdvanced(double now) {
    // Without the clock, a finger held down or a next tap that never comes would leave the gesture
    // undecided.
    if ((down_ && now - downTime_ > maximumTapDuration) ||
        (waitingForNextTap_ && now - liftTime_ > maximumTapInterval)) {
        transition(GestureState::failed);
    }
}

void UITapGestureRecognizer::resetGesture() {
    tapsSoFar_ = 0;
    down_ = false;
    waitingForNextTap_ = false;
}

}  // namespace vantiro
