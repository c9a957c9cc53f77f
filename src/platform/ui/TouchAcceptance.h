// The one rule for whether a touch can reach a chrome element; the gesture
// router (and so the desktop front end and the headless runner) uses it.
#pragma once

namespace vantiro {

class UIView;
class UIButton;

// Below this alpha an element counts as invisible and lets touches through.
inline constexpr float minimumTouchableAlpha = 0.01f;

// Not hidden, no hidden ancestor, and it and every ancestor at least
// minimumTouchableAlpha opaque.
bool isVisibleForTouches(const UIView& view);

// A visible (as above) and enabled button.
bool acceptsTouches(const UIButton& button);

}  // namespace vantiro
