/*
 * Finds the chrome element under a point by a depth-first search from the topmost child down. The
 * same button area test serves the first hit, without a margin, and callers that track a finger
 * with a wider one. Both read frames in screen points, so the point must be in screen points too.
 */
#include "ChromeHitTest.h"

#include "platform/ui/TouchAcceptance.h"
#include "platform/ui/UIButton.h"

namespace vantiro {
namespace {

// Looks at the view's own alpha only; ancestors count because the searches stop at a view that is
// not shown.
bool shown(const UIView& v) { return !v.isHidden() && v.alpha() >= minimumTouchableAlpha; }

// A shown, non-interactive element inside `view` (at any depth) that contains the point.
bool passiveDescendantContains(const UIView& view, Vector2 p, float margin) {
    for (const auto& child : view.subviews()) {
        if (!shown(*child)) continue;
        // A negative inset grows the frame: a margin of 10 turns a width of 40 into 60.
        if (!child->isUserInteractionEnabled() && child->frameInScreen().insetBy(-margin, -margin).contains(p)) {
            return true;
        }
        if (passiveDescendantContains(*child, p, margin)) return true;
    }
    return false;
}

UIView* hitView(UIView& view, Vector2 p) {
    if (!shown(view)) return nullptr;
    const auto& children = view.subviews();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UIView* hit = hitView(**it, p)) return hit;
    }
    if (view.kind() == ViewKind::button) {
        const auto& button = static_cast<const UIButton&>(view);
        // Its children have been tried by now, so returning null lets the search go on to what
        // lies beneath.
        if (!acceptsTouches(button)) return nullptr;
        return buttonTouchAreaContains(view, p) ? &view : nullptr;
    }
    if (view.isUserInteractionEnabled() && view.frameInScreen().contains(p)) return &view;
    return nullptr;
}

}  // namespace

bool buttonTouchAreaContains(const UIView& button, Vector2 screenPoint, float margin) {
    return button.frameInScreen().insetBy(-margin, -margin).contains(screenPoint) ||
           passiveDescendantContains(button, screenPoint, margin);
}

UIView* hitTestChrome(UIView& root, Vector2 screenPoint) {
    if (!shown(root)) return nullptr;
    const auto& children = root.subviews();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UIView* hit = hitView(**it, screenPoint)) return hit;
    }
    return nullptr;
}

}  // namespace vantiro
