/*
 * Routes each touch to one target chosen when it begins: the modal, a chrome view, or the router's
 * own recognisers when the chrome is missed. The choice is kept in a binding per touch id until
 * the touch ends or is cancelled, so a finger that slides elsewhere keeps its target. Time
 * advances and recognisers settle before an event is delivered, and they settle again afterwards.
 * Handlers may change the tree, the recognisers or the bindings during a call, so the code works
 * on copies and looks bindings up again by id.
 */
#include "GestureRouter.h"

#include "ChromeHitTest.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/ui/TouchAcceptance.h"
#include "platform/ui/UIButton.h"

#include <algorithm>
#include <functional>

namespace vantiro {
namespace {

// Bounds the loop in settle() should recognisers keep reporting changes.
constexpr int maximumSettleRounds = 8;

bool hasRecognised(const UIGestureRecognizer& r) {
    const GestureState s = r.state();
    return s == GestureState::began || s == GestureState::changed || s == GestureState::ended ||
           s == GestureState::recognized;
}

void collectViewRecognizers(const UIView& view, std::vector<std::shared_ptr<UIGestureRecognizer>>& out) {
    out.insert(out.end(), view.gestureRecognizers().begin(), view.gestureRecognizers().end());
    for (const auto& child : view.subviews()) collectViewRecognizers(*child, out);
}

}  // namespace

GestureRouter::GestureRouter(std::shared_ptr<UIView> chromeRoot) : chromeRoot_(std::move(chromeRoot)) {}

bool GestureRouter::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer) {
        platformLog("GestureRouter::addGestureRecognizer()", "refused a null recogniser");
        return false;
    }
    // A duplicate is refused with false here, whereas a view's own list accepts it with true.
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) {
        platformLog("GestureRouter::addGestureRecognizer()", "\"" + recognizer->name() + "\" is already added");
        return false;
    }
    recognizers_.push_back(recognizer);
    return true;
}

bool GestureRouter::removeGestureRecognizer(const UIGestureRecognizer& recognizer) {
    const auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                                 [&](const auto& r) { return r.get() == &recognizer; });
    if (it == recognizers_.end()) return false;
    recognizers_.erase(it);
    return true;
}

std::shared_ptr<UIGestureRecognizer> GestureRouter::recognizerNamed(std::string_view name) const {
    for (const auto& r : recognizers_) {
        if (r->name() == name) return r;
    }
    return nullptr;
}

UIView* GestureRouter::hitTestChrome(Vector2 screenPoint) const {
    if (!chromeRoot_) return nullptr;
    // The qualified name is needed because the member function hides the free one.
    return vantiro::hitTestChrome(*chromeRoot_, screenPoint);
}

std::vector<std::shared_ptr<UIGestureRecognizer>> GestureRouter::allRecognizers() const {
    // The copied shared pointers keep a recogniser alive even if a callback removes it while the
    // caller is looping. The router's own come first, then those of the chrome, parents before
    // children.
    std::vector<std::shared_ptr<UIGestureRecognizer>> all = recognizers_;
    if (chromeRoot_) collectViewRecognizers(*chromeRoot_, all);
    return all;
}

void GestureRouter::advanceTime(double now) {
    // Only the clock ignores an older timestamp; handleTouch still delivers the event that carried
    // it.
    if (hasTime_ && now < now_) return;  // time never runs back
    now_ = now;
    hasTime_ = true;
    for (const auto& r : allRecognizers()) r->advanceTime(now);
}

void GestureRouter::settle() {
    const auto all = allRecognizers();
    for (int round = 0; round < maximumSettleRounds; ++round) {
        bool moved = false;
        // The call stands left of the || so that each recogniser is asked in the round; the other
        // way round, the first change would skip the rest.
        for (const auto& r : all) moved = r->resolveFailureRequirements() || moved;
        if (!moved) break;
    }
    // Resetting waits until the rounds are over, so that requirements are resolved against states
    // not yet cleared.
    for (const auto& r : all) r->resetIfFinished();
}

void GestureRouter::update(double now) {
    advanceTime(now);
    settle();
    cancelRecognisedButtonTouches();
}

void GestureRouter::cancelButtonTouchIfRecognised(Binding& binding) {
    // The flag limits touchCancel to one per touch, however often this check runs.
    if (binding.buttonTouchCancelled || !binding.view || binding.view->kind() != ViewKind::button) return;
    const auto& recognizers = binding.view->gestureRecognizers();
    if (std::none_of(recognizers.begin(), recognizers.end(), [](const auto& r) { return hasRecognised(*r); })) return;
    binding.buttonTouchCancelled = true;
    const auto keep = binding.view;
    auto& button = static_cast<UIButton&>(*keep);
    button.setHighlighted(false);
    button.sendActions(ControlEvent::touchCancel);
}

void GestureRouter::cancelRecognisedButtonTouches() {
    // A time-based recogniser (a long press on a button) recognises between touches.
    std::vector<std::int64_t> ids;
    // Ids are gathered first because a touchCancel handler may alter bindings_ and invalidate its
    // iterators.
    for (const auto& [id, binding] : bindings_) ids.push_back(id);
    for (const auto id : ids) {
        const auto it = bindings_.find(id);
        if (it == bindings_.end()) continue;
        Binding binding = it->second;
        cancelButtonTouchIfRecognised(binding);
        // Writes the flag back only if the touch is still bound, so a binding removed by a handler
        // does not return.
        if (auto again = bindings_.find(id); again != bindings_.end()) again->second = binding;
    }
}

void GestureRouter::handleTouch(const TouchEvent& event) {
    // Time moves first, so a recogniser that came due before this event can cancel a button's
    // touch before the event reaches it.
    advanceTime(event.timestamp);
    settle();
    cancelRecognisedButtonTouches();

    auto found = bindings_.find(event.touchId);
    if (event.phase == TouchPhase::began) {
        if (found != bindings_.end()) {
            platformLog("GestureRouter::handleTouch()",
                        "touch " + std::to_string(event.touchId) + " began twice; the second is ignored");
            return;
        }
        Binding binding;
        // Decided only at the start: a modal that appears while a finger is down does not take
        // over that touch.
        if (modal_ != nullptr && modal_->isPresenting()) {
            binding.modal = true;
        } else if (UIView* hit = hitTestChrome(event.point)) {
            // The shared reference keeps the view alive until the touch is over, even if it leaves
            // the tree.
            binding.view = hit->weak_from_this().lock();
        }
        found = bindings_.emplace(event.touchId, std::move(binding)).first;
    } else if (found == bindings_.end()) {
        return;  // began before anyone listened, or already over
    }

    // Copy: handlers may end touches or change the tree.
    Binding binding = found->second;
    if (binding.modal) {
        // If the modal pointer is null by now, the touch is dropped and not passed to the views
        // beneath.
        if (modal_ != nullptr) modal_->handleModalTouch(event);
    } else if (!binding.view) {
        deliverToRecognizers(recognizers_, event);
    } else if (binding.view->kind() == ViewKind::button) {
        // Other kinds of view have no branch, so their touches are absorbed here.
        deliverToButton(binding, static_cast<UIButton&>(*binding.view), event);
    }
    if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
        // Erases by id, because a handler may have made the iterator found above invalid.
        bindings_.erase(event.touchId);
    } else if (auto again = bindings_.find(event.touchId); again != bindings_.end()) {
        // Stores the copy again so that buttonTouchCancelled carries over to the touch's next
        // event.
        again->second = binding;
    }
    settle();
}

void GestureRouter::deliverToRecognizers(const std::vector<std::shared_ptr<UIGestureRecognizer>>& recognizers,
                                         const TouchEvent& event) {
    // A recogniser's callback may add or remove recognisers, which would upset a loop over the
    // live list.
    const auto snapshot = recognizers;
    for (const auto& r : snapshot) r->handleTouch(event);
}

void GestureRouter::deliverToButton(Binding& binding, UIButton& button, const TouchEvent& event) {
    const auto keep = binding.view;
    // Taken before touchDown runs, so a recogniser added by that handler does not see this event.
    const auto recognizers = button.gestureRecognizers();
    // The tracking margin widens the area once the finger is down, so a small slip off the edge
    // still counts as over the button.
    const auto over = [&](Vector2 p) { return buttonTouchAreaContains(button, p, buttonTrackingMargin); };
    if (event.phase == TouchPhase::began) {
        button.setHighlighted(true);
        button.sendActions(ControlEvent::touchDown);
    }
    deliverToRecognizers(recognizers, event);
    // Checked straight after delivery, ahead of the settle() that asks finished recognisers to
    // reset. On the final event a recognised gesture thus replaces touchUpInside with touchCancel.
    cancelButtonTouchIfRecognised(binding);
    // Once cancelled, the touch still reaches the recognisers on later events, but the button
    // sends nothing more for it.
    if (binding.buttonTouchCancelled) return;

    switch (event.phase) {
        case TouchPhase::began:
            break;
        case TouchPhase::moved:
            button.setHighlighted(over(event.point));
            break;
        case TouchPhase::ended:
            button.setHighlighted(false);
            // Acceptance is tested again because the button may have changed since the touch
            // began; if it no longer accepts touches, a release over it counts as outside.
            if (over(event.point) && acceptsTouches(button)) {
                button.sendActions(ControlEvent::touchUpInside);
            } else {
                button.sendActions(ControlEvent::touchUpOutside);
            }
            break;
        case TouchPhase::cancelled:
            button.setHighlighted(false);
            button.sendActions(ControlEvent::touchCancel);
            break;
    }
}

}  // namespace vantiro
