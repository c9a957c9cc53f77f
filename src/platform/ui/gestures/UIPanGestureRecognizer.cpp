/*
 * Tracks the touches' centroid as one dragged point. Shifts caused by fingers joining or leaving
 * collect in `compensation_`; translation is the centroid less that and less `base_`, and velocity
 * is sampled from the same compensated point.
 */
#include "UIPanGestureRecognizer.h"

namespace vantiro {

Vector2 UIPanGestureRecognizer::translationInView(const UIView* /*view*/) const {
    // When idle, `base_` is zero and the centroid is the last lift point, so the formula would
    // return a screen position.
    if (state() == GestureState::possible && !isTracking()) return Vector2(0.0f);
    return centroid() - compensation_ - base_;
}

void UIPanGestureRecognizer::setTranslation(Vector2 translation, const UIView* /*view*/) {
    // Moves the zero point so that the next reading equals `translation`; later moves add to it.
    base_ = centroid() - compensation_ - translation;
}

Vector2 UIPanGestureRecognizer::velocityInView(const UIView* /*view*/) const { return velocity_; }

Vector2 UIPanGestureRecognizer::centroidWithout(std::int64_t touchId) const {
    Vector2 sum(0.0f);
    int count = 0;
    for (const auto& [id, point] : touches()) {
        if (id == touchId) continue;
        sum += point;
        ++count;
    }
    return count == 0 ? centroid() : sum / static_cast<float>(count);
}

void UIPanGestureRecognizer::touchBegan(const TouchEvent& event) {
    // A finger at (100, 100) joined by one at (200, 100) moves the centroid to (150, 100).
    // Compensation becomes (50, 0), and the tracked point stays at (100, 100).
    if (touches().size() == 1 && state() == GestureState::possible) {
        compensation_ = Vector2(0.0f);
        base_ = event.point;
        tracker_.clear();
        tracker_.add(event.timestamp, event.point);
        return;
    }
    // Another finger: the centroid jumps to include it; cancel the jump.
    compensation_ += centroid() - centroidWithout(event.touchId);
}

void UIPanGestureRecognizer::touchMoved(const TouchEvent& event) {
    tracker_.add(event.timestamp, centroid() - compensation_);
    // Updated before the transition so the handler reads the current velocity.
    velocity_ = tracker_.velocity();
    if (state() == GestureState::possible) {
        if (glm::length(translationInView()) > slop) transition(GestureState::began);
        return;
    }
    transition(GestureState::changed);
}

void UIPanGestureRecognizer::touchEnded(const TouchEvent& event) {
    if (touches().size() > 1) {
        // After the base erases this finger the centroid moves to the others'.
        compensation_ += centroidWithout(event.touchId) - centroid();
        return;
    }
    tracker_.add(event.timestamp, centroid() - compensation_);
    velocity_ = tracker_.velocity();
    if (state() == GestureState::began || state() == GestureState::changed) {
        transition(GestureState::ended);
    } else {
        transition(GestureState::failed);
    }
}

// Clears the velocity too, so a final velocity must be read while the ended handler runs.
void UIPanGestureRecognizer::resetGesture() {
    compensation_ = Vector2(0.0f);
    base_ = Vector2(0.0f);
    velocity_ = Vector2(0.0f);
    tracker_.clear();
}

}  // namespace vantiro
