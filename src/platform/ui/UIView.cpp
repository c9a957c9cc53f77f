/*
 * Maintains the view tree and the lists hung on each view. Ownership runs downwards through shared
 * pointers while the parent link is a plain pointer, so attaching, detaching and destruction each
 * have to keep both sides in step. Questions about ancestors, such as hiding, screen position and
 * descent, walk the parent links on each call instead of using stored results.
 */
#include "UIView.h"

#include "AnimationCapture.h"
#include "LayoutConstraint.h"
#include "LayoutSolver.h"
#include "gestures/UIGestureRecognizer.h"
#include "platform/foundation/PlatformLog.h"

#include <algorithm>

namespace vantiro {

UIView::UIView(Rect frame) : frame_(frame) {}

UIView::~UIView() {
    // A child may outlive its parent through another reference, and its parent link would then
    // dangle.
    for (auto& child : subviews_) child->superview_ = nullptr;
}

bool UIView::isEffectivelyHidden() const {
    for (const UIView* v = this; v != nullptr; v = v->superview_) {
        if (v->hidden_) return true;
    }
    return false;
}

void UIView::setAlpha(float alpha) {
    const float clamped = std::clamp(alpha, 0.0f, 1.0f);
    // The recorder is handed the old value, so this has to come before the assignment.
    if (auto* recorder = activeAnimationRecorder()) recorder->willSetAlpha(*this, alpha_);
    alpha_ = clamped;
}

void UIView::setCenter(Vector2 center) {
    // Moves the origin and keeps the size: a width of 40 centred on x = 100 gives x = 80.
    frame_.x = center.x - frame_.width * 0.5f;
    frame_.y = center.y - frame_.height * 0.5f;
}

Rect UIView::frameInScreen() const {
    Rect r = frame_;
    // Adds up the ancestors' origins. A button at (5, 5) in a panel at (10, 30) under a root at
    // (0, 20) lands at (15, 55).
    for (const UIView* p = superview_; p != nullptr; p = p->superview_) {
        r.x += p->frame_.x;
        r.y += p->frame_.y;
    }
    return r;
}

bool UIView::addSubview(const std::shared_ptr<UIView>& child) {
    if (!child) {
        platformLog("UIView::addSubview()", "refused a null child");
        return false;
    }
    // If this view descends from the child, the child is an ancestor, and adding it would make the
    // upward walks endless.
    if (child.get() == this || isDescendantOf(*child)) {
        platformLog("UIView::addSubview()", "refused a child that would make a cycle");
        return false;
    }
    // The argument may refer to the very slot in the old parent's list that is about to be erased.
    const std::shared_ptr<UIView> keep = child;  // survives leaving its old parent
    if (keep->superview_ != nullptr) keep->removeFromSuperview();
    keep->superview_ = this;
    // Adding a child that is already here takes it out first, so it ends up last and draws on top.
    subviews_.push_back(keep);
    return true;
}

void UIView::removeFromSuperview() {
    UIView* parent = superview_;
    if (parent == nullptr) return;
    superview_ = nullptr;
    auto& siblings = parent->subviews_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (it != siblings.end()) {
        // The parent may hold the last reference: erase last, touch nothing after.
        std::shared_ptr<UIView> last = std::move(*it);
        siblings.erase(it);
    }
}

bool UIView::isDescendantOf(const UIView& ancestor) const {
    for (const UIView* p = superview_; p != nullptr; p = p->superview_) {
        if (p == &ancestor) return true;
    }
    return false;
}

UIView& UIView::rootView() {
    UIView* v = this;
    while (v->superview_ != nullptr) v = v->superview_;
    return *v;
}

UIView* UIView::findViewNamed(std::string_view name) {
    if (name_ == name) return this;
    for (auto& child : subviews_) {
        if (UIView* found = child->findViewNamed(name)) return found;
    }
    return nullptr;
}

bool UIView::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (!constraint) {
        platformLog("UIView::addConstraint()", "refused a null constraint");
        return false;
    }
    // A constraint already held counts as success and is not stored twice.
    if (std::find(constraints_.begin(), constraints_.end(), constraint) != constraints_.end()) return true;
    constraints_.push_back(constraint);
    return true;
}

bool UIView::removeConstraint(const LayoutConstraint& constraint) {
    const auto it = std::find_if(constraints_.begin(), constraints_.end(),
                                 [&](const auto& c) { return c.get() == &constraint; });
    if (it == constraints_.end()) return false;
    constraints_.erase(it);
    return true;
}

void UIView::layoutIfNeeded() { resolveLayout(*this); }

bool UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer) {
        platformLog("UIView::addGestureRecognizer()", "refused a null recogniser");
        return false;
    }
    // A second entry would make the recogniser receive each touch twice.
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end()) {
        recognizers_.push_back(recognizer);
    }
    return true;
}

bool UIView::removeGestureRecognizer(const UIGestureRecognizer& recognizer) {
    const auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                                 [&](const auto& r) { return r.get() == &recognizer; });
    if (it == recognizers_.end()) return false;
    recognizers_.erase(it);
    return true;
}

}  // namespace vantiro
