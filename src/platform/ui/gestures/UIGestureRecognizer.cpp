/*
 * Runs the state machine that concrete gestures plug into. `handleTouch` and `advanceTime` update
 * the shared bookkeeping and call the hooks while the gesture is live; the hooks answer through
 * `transition`. That either enters the new state, which runs the handler, or parks it in
 * `pending_` until the required recognisers decide. After delivery, `resolveFailureRequirements`
 * has to settle parked states before `resetIfFinished` clears the finished ones.
 */
#include "UIGestureRecognizer.h"

#include "platform/ui/UIView.h"

namespace vantiro {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::began: return "began";
        case TouchPhase::moved: return "moved";
        case TouchPhase::ended: return "ended";
        case TouchPhase::cancelled: return "cancelled";
    }
    return "unknown";
}

const char* gestureStateName(GestureState state) {
    switch (state) {
        case GestureState::possible: return "possible";
        case GestureState::began: return "began";
        case GestureState::changed: return "changed";
        case GestureState::ended: return "ended";
        case GestureState::cancelled: return "cancelled";
        case GestureState::failed: return "failed";
        case GestureState::recognized: return "recognized";
    }
    return "unknown";
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) return;
    // The touches are still present here, so the handler can read a location. A recognition
    // waiting in `pending_` never left possible, so it is dropped without a call to the handler.
    if (state_ == GestureState::began || state_ == GestureState::changed) enter(GestureState::cancelled);
    pending_.reset();
    touches_.clear();
    tracking_ = false;
    state_ = GestureState::possible;
    resetGesture();
}

// Averages the touches, so fingers at (0, 0) and (100, 0) give (50, 0). With none down it returns
// the stored location, which also avoids dividing by zero.
Vector2 UIGestureRecognizer::centroid() const {
    if (touches_.empty()) return lastLocation_;
    Vector2 sum(0.0f);
    for (const auto& [id, point] : touches_) sum += point;
    return sum / static_cast<float>(touches_.size());
}

Vector2 UIGestureRecognizer::locationInView(const UIView* view) const {
    const Vector2 p = centroid();
    if (view == nullptr) return p;
    return p - view->frameInScreen().origin();
}

void UIGestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other) {
    // A recogniser that required itself would see its own pending state and wait forever. The list
    // holds weak pointers, so a requirement does not keep the other one alive.
    if (!other || other.get() == this) return;
    mustFail_.push_back(other);
}

// A pending recognition is not live: its state still reads possible, but the choice is made and
// the hooks must not change it.
bool UIGestureRecognizer::isLive() const {
    return !pending_ && (state_ == GestureState::possible || state_ == GestureState::began ||
                         state_ == GestureState::changed);
}

void UIGestureRecognizer::handleTouch(const TouchEvent& event) {
    if (!enabled_) return;
    // Keep this recogniser alive through handlers that drop it from the router.
    const auto keep = weak_from_this().lock();
    const auto known = touches_.find(event.touchId);
    switch (event.phase) {
        case TouchPhase::began:
            if (known != touches_.end()) return;  // a repeated began changes nothing
            // Touches are recorded even when the gesture is finished or waiting, because the reset
            // depends on knowing when the last one lifts.
            touches_[event.touchId] = event.point;
            lastLocation_ = centroid();
            if (isLive()) {
                if (state_ == GestureState::possible) tracking_ = true;
                touchBegan(event);
            }
            return;
        case TouchPhase::moved:
            if (known == touches_.end()) return;  // began before this recogniser listened
            known->second = event.point;
            lastLocation_ = centroid();
            if (isLive()) touchMoved(event);
            return;
        case TouchPhase::ended:
        case TouchPhase::cancelled:
            if (known == touches_.end()) return;
            // The lift point is stored before the hook runs, so `touchEnded` sees the final
            // centroid.
            known->second = event.point;
            lastLocation_ = centroid();
            if (isLive()) {
                if (event.phase == TouchPhase::ended) {
                    touchEnded(event);
                } else {
                    touchCancelled(event);
                }
            }
            // Erased by id, not through `known`: a handler run by the hook may have disabled this
            // recogniser and cleared the map, which would invalidate the iterator.
            touches_.erase(event.touchId);
            if (touches_.empty()) lastLocation_ = event.point;
            return;
    }
}

// One cancelled touch stops the whole gesture, even with other fingers down. The handler hears of
// it only if the gesture had begun.
void UIGestureRecognizer::touchCancelled(const TouchEvent& /*event*/) {
    transition(state_ == GestureState::began || state_ == GestureState::changed ? GestureState::cancelled
                                                                                 : GestureState::failed);
}

void UIGestureRecognizer::advanceTime(double now) {
    if (!enabled_ || !isLive()) return;
    const auto keep = weak_from_this().lock();
    timeAdvanced(now);
}

void UIGestureRecognizer::transition(GestureState next) {
    if (pending_) return;  // the requirement decides; the kind has nothing more to say
    if (next == GestureState::began || next == GestureState::recognized) {
        switch (checkRequirements()) {
            case Requirement::satisfied: break;
            case Requirement::blocked: enter(GestureState::failed); return;
            // The state stays possible and the handler is not called until the requirement
            // settles.
            case Requirement::waiting: pending_ = next; return;
        }
    }
    enter(next);
}

// The first requirement that is not satisfied decides the result. If it is waiting, a blocked one
// later in the list is found at a later check.
UIGestureRecognizer::Requirement UIGestureRecognizer::checkRequirements() const {
    for (const auto& weak : mustFail_) {
        const auto other = weak.lock();
        if (!other || !other->enabled_) continue;
        switch (other->state_) {
            case GestureState::failed:
            case GestureState::cancelled:
                continue;
            case GestureState::began:
            case GestureState::changed:
            case GestureState::ended:
            case GestureState::recognized:
                return Requirement::blocked;
            case GestureState::possible:
                // Possible covers two cases: one that is following a gesture may still recognise,
                // so the caller waits; an idle one has nothing to recognise and does not hold it
                // up.
                if (other->pending_ || !other->isIdle()) return Requirement::waiting;
                continue;
        }
    }
    return Requirement::satisfied;
}

// Call this before a required recogniser is reset. Once reset it looks idle, and a recognition it
// should have blocked would fire.
bool UIGestureRecognizer::resolveFailureRequirements() {
    if (!pending_) return false;
    const auto keep = weak_from_this().lock();
    switch (checkRequirements()) {
        case Requirement::waiting:
            return false;
        case Requirement::blocked:
            pending_.reset();
            enter(GestureState::failed);
            return true;
        case Requirement::satisfied:
            break;
    }
    const GestureState next = *pending_;
    pending_.reset();
    // The handler may disable this recogniser, which returns it to possible, so the state is
    // tested again before ended is sent.
    enter(next);
    // A continuous gesture whose touches lifted while it waited ends at once.
    if (next == GestureState::began && touches_.empty() && state_ == GestureState::began) enter(GestureState::ended);
    return true;
}

void UIGestureRecognizer::resetIfFinished() {
    const bool finished = state_ == GestureState::ended || state_ == GestureState::cancelled ||
                          state_ == GestureState::recognized || state_ == GestureState::failed;
    // Waiting for every lift keeps a leftover finger from starting a new gesture. A pending
    // recognition is not finished, so it survives its own lift.
    if (!finished || !touches_.empty()) return;
    state_ = GestureState::possible;
    tracking_ = false;
    resetGesture();
}

void UIGestureRecognizer::enter(GestureState next) {
    // Set first, so the handler reads the new state.
    state_ = next;
    if (next == GestureState::possible || next == GestureState::failed) return;
    if (handler_) {
        // Copy: the handler may replace itself.
        const Handler handler = handler_;
        handler(*this);
    }
}

}  // namespace vantiro
