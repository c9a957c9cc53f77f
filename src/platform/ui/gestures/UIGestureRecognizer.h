// The base of every gesture recogniser: the state machine, the touches it
// follows, the handler, the enabled switch and failure requirements.
//
// Map: state and handler | touches seen | failure requirements | the hooks a
// kind implements | the calls the GestureRouter makes.
//
// States: possible -> began -> changed* -> ended | cancelled (continuous kinds)
//         possible -> recognized (discrete kinds: tap, swipe)
//         possible -> failed.
// The handler runs on every state change into began, changed, ended,
// cancelled and recognized; never for failed or the return to possible. A
// recogniser that finished (ended, cancelled, recognized, failed) returns to
// possible once all its touches have lifted, at the end of the router step.
//
// Recognisers are simultaneous: every enabled recogniser sees every touch of
// its view and recognises on its own. `requireGestureRecognizerToFail` is the
// one coupling: a recogniser that requires another to fail holds its
// recognition until the other fails (it then fires) or recognises (it then
// fails). A required recogniser that is disabled, gone or idle (saw no touch
// since its last reset) counts as failed.
#pragma once

#include "TouchEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

class UIView;

enum class GestureState { possible, began, changed, ended, cancelled, failed, recognized };
const char* gestureStateName(GestureState state);

class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    using Handler = std::function<void(UIGestureRecognizer&)>;

    UIGestureRecognizer() = default;
    virtual ~UIGestureRecognizer() = default;
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    bool isEnabled() const { return enabled_; }
    // Switching off forgets every touch; a gesture in progress is cancelled
    // (the handler sees cancelled). Switching on hears only touches that begin afterwards.
    void setEnabled(bool enabled);

    GestureState state() const { return state_; }

    // The centroid of the touches down, in screen points or, given a view, in
    // that view's coordinates. After the last lift: where it lifted.
    Vector2 locationInView(const UIView* view = nullptr) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    void requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other);

    // --- called by the GestureRouter (and nothing else) ---
    void handleTouch(const TouchEvent& event);
    void advanceTime(double now);
    // Settles a recognition that waited for other recognisers; true if the state moved.
    bool resolveFailureRequirements();
    // Back to possible once finished and all touches lifted.
    void resetIfFinished();
    // True while it follows a gesture (a touch down, or between the taps of a double tap).
    bool isTracking() const { return tracking_; }

protected:
    // Hooks of a kind. Called only while the gesture is live (not finished,
    // not waiting on a requirement). `touches()` already includes a new
    // touch in touchBegan and still includes a lifting one in touchEnded.
    virtual void touchBegan(const TouchEvent& event) = 0;
    virtual void touchMoved(const TouchEvent& event) = 0;
    virtual void touchEnded(const TouchEvent& event) = 0;
    virtual void touchCancelled(const TouchEvent& event);
    virtual void timeAdvanced(double /*now*/) {}
    // Forget per-gesture values; the base state is already possible.
    virtual void resetGesture() {}

    // A kind asks for a state; began and recognized may wait on failure requirements.
    void transition(GestureState next);
    const std::map<std::int64_t, Vector2>& touches() const { return touches_; }
    Vector2 centroid() const;

private:
    enum class Requirement { satisfied, waiting, blocked };
    Requirement checkRequirements() const;
    bool isIdle() const { return state_ == GestureState::possible && !tracking_; }
    bool isLive() const;
    void enter(GestureState next);

    std::string name_;
    Handler handler_;
    bool enabled_ = true;
    GestureState state_ = GestureState::possible;
    std::optional<GestureState> pending_;
    bool tracking_ = false;
    std::map<std::int64_t, Vector2> touches_;
    Vector2 lastLocation_{0.0f};
    std::vector<std::weak_ptr<UIGestureRecognizer>> mustFail_;
};

}  // namespace vantiro
