// Recognises a quick, mostly straight one-finger stroke in one direction
// (discrete), decided when the finger lifts: at least `minimumDistance`
// points along the direction, sideways drift at most `maximumDeviation` times
// that, within `maximumDuration` seconds. Moving back against the direction
// or a second finger fails it early.
#pragma once

#include "UIGestureRecognizer.h"

namespace vantiro {

enum class SwipeDirection { left, right, up, down };
const char* swipeDirectionName(SwipeDirection direction);
// Unit vector in screen points (y down: up is (0, -1)).
Vector2 swipeDirectionVector(SwipeDirection direction);

class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    explicit UISwipeGestureRecognizer(SwipeDirection swipeDirection = SwipeDirection::right)
        : direction(swipeDirection) {}

    SwipeDirection direction;
    float minimumDistance = 50.0f;
    float maximumDeviation = 0.5f;
    double maximumDuration = 0.5;
    float backtrackSlop = 10.0f;

    void setDirection(SwipeDirection d) { direction = d; }

protected:
    void touchBegan(const TouchEvent& event) override;
    void touchMoved(const TouchEvent& event) override;
    void touchEnded(const TouchEvent& event) override;
    void timeAdvanced(double now) override;
    void resetGesture() override { down_ = false; }

private:
    bool down_ = false;
    double startTime_ = 0.0;
    Vector2 startPoint_{0.0f};
};

}  // namespace vantiro
