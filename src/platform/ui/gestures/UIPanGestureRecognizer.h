// Recognises a dragging finger (continuous): began once the touches' centroid
// moved more than `slop` points from where it went down, changed on every move,
// ended when the last finger lifts (failed if it never began).
//
// The translation counts from the touch-down point, so the slop is part of it
// and a finger moved 180 points reads 180 at the end. A finger added or
// lifted mid-pan shifts the centroid; that shift is taken out so the
// translation does not jump. Velocity is in points per second.
#pragma once

#include "UIGestureRecognizer.h"
#include "VelocityTracker.h"

namespace vantiro {

class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    float slop = 10.0f;

    // The view argument exists for symmetry with the device toolkit: every
    // chrome view shares the screen's scale, so the value is the same.
    Vector2 translationInView(const UIView* view = nullptr) const;
    void setTranslation(Vector2 translation, const UIView* view = nullptr);
    Vector2 velocityInView(const UIView* view = nullptr) const;

protected:
    void touchBegan(const TouchEvent& event) override;
    void touchMoved(const TouchEvent& event) override;
    void touchEnded(const TouchEvent& event) override;
    void resetGesture() override;

private:
    Vector2 centroidWithout(std::int64_t touchId) const;

    Vector2 compensation_{0.0f};  // centroid shifts from fingers added or lifted
    Vector2 base_{0.0f};          // where translation is zero (compensated space)
    Vector2 velocity_{0.0f};
    VelocityTracker<Vector2> tracker_;
};

}  // namespace vantiro
