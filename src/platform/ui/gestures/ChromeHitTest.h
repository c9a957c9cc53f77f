// Which chrome element takes a touch. Elements are searched topmost first
// (later siblings over earlier ones, children over their parent); the root
// itself never takes a touch, so a miss means the AR view beneath.
//
// - A button takes it when `acceptsTouches` and the point lies in its frame or
//   in the frame of a non-interactive element inside it (a menu item's label:
//   a tap on the label reaches the item). A button that does not accept
//   touches is transparent.
// - Any other element that takes touches itself (`isUserInteractionEnabled`:
//   the info sheet, the text view) absorbs the touch when visible.
// - Hidden or nearly transparent elements hide their whole subtree.
// Parents do not clip: an element is hit where its own frame is.
#pragma once

#include "platform/foundation/Math.h"

namespace vantiro {

class UIView;

// The button's frame and the frames of the non-interactive elements inside
// it, each grown by `margin` points.
bool buttonTouchAreaContains(const UIView& button, Vector2 screenPoint, float margin = 0.0f);

// nullptr: the touch belongs to the AR view.
UIView* hitTestChrome(UIView& root, Vector2 screenPoint);

}  // namespace vantiro
