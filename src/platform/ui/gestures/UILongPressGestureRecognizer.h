// Recognises a finger held in place (continuous): began once it has been down
// `minimumPressDuration` seconds without moving more than `allowableMovement`
// (checked on every event and every `update`), changed on each move after
// that (any distance), ended on lift. Lifting or moving too far earlier fails it.
#pragma once

#include "UIGestureRecognizer.h"

namespace vantiro {

class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    double minimumPressDuration = 0.5;
    float allowableMovement = 10.0f;

    void setMinimumPressDuration(double seconds) { minimumPressDuration = seconds < 0.0 ? 0.0 : seconds; }

protected:
    void touchBegan(const TouchEvent& event) override;
    void touchMoved(const TouchEvent& event) override;
    void touchEnded(const TouchEvent& event) override;
    void timeAdvanced(double now) override;
    void resetGesture() override { down_ = false; }

private:
    bool beginIfHeldLongEnough(double now);

    bool down_ = false;
    double downTime_ = 0.0;
    Vector2 downPoint_{0.0f};
};

}  // namespace vantiro
