// Recognises one or more quick taps in place (discrete: possible -> recognized).
//
// A tap is a touch that lifts within `maximumTapDuration` without moving more
// than `allowableMovement`; the taps of a multi-tap follow each other within
// `maximumTapInterval` and land within `maximumTapDistance` of the first.
//
// A single-tap and a double-tap recogniser on the same view both hear a
// double tap. On their own, the single tap fires on the first tap's lift and
// the double tap on the second's. When the single tap requires the double tap
// to fail (`requireGestureRecognizerToFail`), it holds the first tap until the
// double tap fails (no second tap within the interval: the single tap fires
// then) or recognises (the single tap fails). The controller chooses.
#pragma once

#include "UIGestureRecognizer.h"

namespace vantiro {

class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    int numberOfTapsRequired = 1;
    float allowableMovement = 10.0f;
    double maximumTapDuration = 0.5;
    double maximumTapInterval = 0.35;
    float maximumTapDistance = 45.0f;

    void setNumberOfTapsRequired(int taps) { numberOfTapsRequired = taps < 1 ? 1 : taps; }

protected:
    void touchBegan(const TouchEvent& event) override;
    void touchMoved(const TouchEvent& event) override;
    void touchEnded(const TouchEvent& event) override;
    void timeAdvanced(double now) override;
    void resetGesture() override;

private:
    int tapsSoFar_ = 0;
    bool down_ = false;
    bool waitingForNextTap_ = false;
    double downTime_ = 0.0;
    double liftTime_ = 0.0;
    Vector2 downPoint_{0.0f};
    Vector2 firstPoint_{0.0f};
};

}  // namespace vantiro
