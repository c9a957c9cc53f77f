/*
 * Turns the distance between two touches into a scale and its velocity. The first touch only
 * claims a slot; the second fixes the reference distance, and moves of either finger then rescale
 * against it. Both ids stay claimed until resetGesture, so a finger landing later is ignored.
 */
#include "UIPinchGestureRecognizer.h"

#include <algorithm>

namespace vantiro {

namespace {
// Two fingers closer than this would make the scale explode.
constexpr float minimumStartDistance = 1.0f;
}  // namespace

// Both ids must be set and still in touches(), since neither lookup is checked; setScale therefore
// tests for them first.
float UIPinchGestureRecognizer::currentDistance() const {
    const auto& t = touches();
    const auto a = t.find(*first_);
    const auto b = t.find(*second_);
    return glm::distance(a->second, b->second);
}

void UIPinchGestureRecognizer::setScale(float scale) {
    // Keep the finger geometry, move the reference so the next reading continues from `scale`.
    if (first_ && second_ && touches().count(*first_) && touches().count(*second_)) {
        // With fingers 100 apart at the start and 200 now, setScale(1) makes the base 0.5, so the
        // next reading is 0.5 * 200 / 100 = 1.
        scaleBase_ = scale / (currentDistance() / startDistance_);
    } else {
        scaleBase_ = scale;
    }
    scale_ = scale;
}

void UIPinchGestureRecognizer::touchBegan(const TouchEvent& event) {
    if (!first_) {
        first_ = event.touchId;
        return;
    }
    if (second_) return;
    second_ = event.touchId;
    // The floor also keeps the divisions by startDistance_ away from zero.
    startDistance_ = std::max(minimumStartDistance, currentDistance());
    scaleBase_ = 1.0f;
    scale_ = 1.0f;
    tracker_.clear();
    tracker_.add(event.timestamp, scale_);
}

void UIPinchGestureRecognizer::touchMoved(const TouchEvent& event) {
    if (!second_ || !isPinchTouch(event.touchId)) return;
    const float distance = currentDistance();
    scale_ = scaleBase_ * distance / startDistance_;
    tracker_.add(event.timestamp, scale_);
    velocity_ = tracker_.velocity();
    if (state() == GestureState::possible) {
        // Slop is a distance, not a scale: by default a start of 100 begins above 108 or below 92.
        if (std::abs(distance - startDistance_) > slop) transition(GestureState::began);
        return;
    }
    transition(GestureState::changed);
}

void UIPinchGestureRecognizer::touchEnded(const TouchEvent& event) {
    if (!isPinchTouch(event.touchId)) return;
    if (state() == GestureState::began || state() == GestureState::changed) {
        transition(GestureState::ended);
    } else {
        transition(GestureState::failed);
    }
}

void UIPinchGestureRecognizer::resetGesture() {
    first_.reset();
    second_.reset();
    startDistance_ = 1.0f;
    scaleBase_ = 1.0f;
    scale_ = 1.0f;
    velocity_ = 0.0f;
    tracker_.clear();
}

}  // namespace vantiro
