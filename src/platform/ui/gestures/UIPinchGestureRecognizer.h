// Recognises two fingers moving apart or together (continuous). The scale is
// the fingers' distance over their distance when the second finger landed;
// began once the distance changed by more than `slop` points, changed on each
// move, ended when either of the two lifts (failed if it never began).
// Velocity is scale per second: positive while spreading. Further fingers are
// ignored.
#pragma once

#include "UIGestureRecognizer.h"
#include "VelocityTracker.h"

#include <optional>

namespace vantiro {

class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    float slop = 8.0f;

    float scale() const { return scale_; }
    void setScale(float scale);
    float velocity() const { return velocity_; }

protected:
    void touchBegan(const TouchEvent& event) override;
    void touchMoved(const TouchEvent& event) override;
    void touchEnded(const TouchEvent& event) override;
    void resetGesture() override;

private:
    bool isPinchTouch(std::int64_t id) const { return id == first_ || id == second_; }
    float currentDistance() const;

    std::optional<std::int64_t> first_;
    std::optional<std::int64_t> second_;
    float startDistance_ = 1.0f;
    float scaleBase_ = 1.0f;  // setScale rescales from here
    float scale_ = 1.0f;
    float velocity_ = 0.0f;
    VelocityTracker<float> tracker_;
};

}  // namespace vantiro
