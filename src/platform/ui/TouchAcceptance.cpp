/*
 * Checks a view and each superview separately, without multiplying their alphas; a button must
 * also be enabled to take touches.
 */
#include "TouchAcceptance.h"

#include "UIButton.h"

namespace vantiro {

bool isVisibleForTouches(const UIView& view) {
    for (const UIView* v = &view; v != nullptr; v = v->superview()) {
        if (v->isHidden() || v->alpha() < minimumTouchableAlpha) return false;
    }
    return true;
}

bool acceptsTouches(const UIButton& button) { return button.isEnabled() && isVisibleForTouches(button); }

}  // namespace vantiro
