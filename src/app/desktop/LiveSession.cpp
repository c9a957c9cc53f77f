// Map: start (system, runner, first pose) | fingers | synthesised gestures |
// act (run and record one command) | advanceFrame.
#include "LiveSession.h"

#include "SessionRecorder.h"

#include "app/TouchDriver.h"

#include "platform/foundation/PlatformLog.h"

#include <algorithm>

namespace vantiro {
namespace {

// Touch times are sums of frame intervals: a touch "at" a frame must not slip to the next by rounding.
constexpr double kTimeSlack = 1e-6;

script::TouchEventPhase recordedPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::began: return script::TouchEventPhase::down;
        case TouchPhase::moved: return script::TouchEventPhase::move;
        case TouchPhase::ended: return script::TouchEventPhase::up;
        case TouchPhase::cancelled: return script::TouchEventPhase::cancel;
    }
    // Reached only by a value outside the enumeration; cancel ends the touch without counting as a
    // lift.
    return script::TouchEventPhase::cancel;
}

SwipeDirection toSwipe(script::Direction direction) {
    switch (direction) {
        case script::Direction::left: return SwipeDirection::left;
        case script::Direction::right: return SwipeDirection::right;
        case script::Direction::up: return SwipeDirection::up;
        case script::Direction::down: return SwipeDirection::down;
    }
    return SwipeDirection::left;
}

}  // namespace

std::variant<std::unique_ptr<LiveSession>, std::string> LiveSession::start(SystemOptions system, AppFactory makeApp,
                                                                           std::optional<script::DevicePose> pose,
                                                                           SessionRecorder* recorder) {
    // The session lives on the heap, so the address of its device stays valid when the owning
    // pointer is returned to the caller.
    std::unique_ptr<LiveSession> session(new LiveSession());
    DeviceDriver* device = &session->device_;
    auto started = HeadlessSystem::start(std::move(system), std::move(makeApp),
                                         [device](Platform& platform, RecordingDevices& devices) {
                                             device->applyTo(platform, devices);
                                         });
    if (auto* error = std::get_if<std::string>(&started)) return *error;
    session->system_ = std::move(std::get<std::unique_ptr<HeadlessSystem>>(started));
    session->runner_ = std::make_unique<ScriptRunner>(*session->system_, session->device_, session->discarded_);
    // Set before the pose is run, so that the starting pose goes into the recording ahead of the
    // first frame.
    session->recorder_ = recorder;
    // As a script's first line: after start-up, before the first frame.
    if (pose) session->act(*pose);
    return session;
}

LiveSession::~LiveSession() {
    // The runner refers to the system: it goes first.
    runner_.reset();
    system_.reset();
}

void LiveSession::fingerDown(std::int64_t finger, Vector2 point) {
    // A second down without an up (a lost event) ends the first touch first.
    if (isFingerDown(finger)) fingerUp(finger, point);
    // Ids count up and are not reused, so two taps by the same finger are two separate touches in
    // the recording.
    const std::int64_t id = nextTouchId_++;
    fingers_[finger] = id;
    act(script::TouchRaw{script::TouchEventPhase::down, id, point.x, point.y});
}

void LiveSession::fingerMove(std::int64_t finger, Vector2 point) {
    const auto found = fingers_.find(finger);
    // A move without a down is ignored, as when the mouse passes over the screen with no button
    // held.
    if (found == fingers_.end()) return;
    act(script::TouchRaw{script::TouchEventPhase::move, found->second, point.x, point.y});
}

void LiveSession::fingerUp(std::int64_t finger, Vector2 point) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    const std::int64_t id = found->second;
    // The id is copied out first because erasing invalidates the iterator. The finger counts as
    // lifted even if the command below fails.
    fingers_.erase(found);
    act(script::TouchRaw{script::TouchEventPhase::up, id, point.x, point.y});
}

void LiveSession::cancelFingers() {
    // Works on a copy, so the map is already empty while the cancels run and a late up for one of
    // these fingers does nothing.
    const auto fingers = fingers_;
    fingers_.clear();
    for (const auto& [finger, id] : fingers) {
        (void)finger;
        act(script::TouchRaw{script::TouchEventPhase::cancel, id, 0.0f, 0.0f});
    }
}

void LiveSession::swipe(script::Direction direction) {
    // A gesture asked for during another starts one frame interval after the last queued event.
    // This keeps the queue in time order, which advanceFrame relies on because it looks only at
    // the front.
    const double start = synthetic_.empty() ? platform().runLoop().now()
                                            : synthetic_.back().timestamp + RunLoop::defaultFrameInterval;
    auto stream = synthesizer_.swipe(screenCenter(platform()), toSwipe(direction), start);
    synthetic_.insert(synthetic_.end(), stream.begin(), stream.end());
}

void LiveSession::pinch(float scale, double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0f)) return;
    const double start = synthetic_.empty() ? platform().runLoop().now()
                                            : synthetic_.back().timestamp + RunLoop::defaultFrameInterval;
    auto stream = synthesizer_.pinch(screenCenter(platform()), scale, seconds, start);
    synthetic_.insert(synthetic_.end(), stream.begin(), stream.end());
}

std::optional<std::string> LiveSession::act(const script::Action& action) {
    // The command runs before it is recorded, and one that fails is left out, so the recording
    // holds just what took effect in the live run.
    auto error = runner_->execute(action);
    if (error) {
        platformLog("LiveSession::act()", *error);
        return error;
    }
    if (recorder_) recorder_->record(action);
    return std::nullopt;
}

void LiveSession::advanceFrame() {
    const double now = platform().runLoop().now();
    // Plays everything due by the current virtual time, which may be several events, such as both
    // fingers of a pinch. Later events wait for a later frame.
    while (!synthetic_.empty() && synthetic_.front().timestamp <= now + kTimeSlack) {
        const TouchEvent event = synthetic_.front();
        synthetic_.pop_front();
        // Recorded under ids of the session's own, like a finger's.
        auto [slot, fresh] = syntheticIds_.try_emplace(event.touchId, 0);
        // The zero is a placeholder, replaced as soon as the touch is new. If fingers have used
        // ids 1 and 2, the first synthesised touch is recorded as 3, and its moves find the same 3
        // again.
        if (fresh) slot->second = nextTouchId_++;
        const std::int64_t id = slot->second;
        // Forgetting the pair at the end of the touch gives a later touch with the same
        // synthesiser id a new recorded id. The id was copied above, since the slot is gone after
        // this.
        if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) syntheticIds_.erase(slot);
        act(script::TouchRaw{recordedPhase(event.phase), id, event.point.x, event.point.y});
    }
    // Touches go in before the frame, so the frame already sees them, and the recorder gets them
    // in that same order.
    act(script::Frames{1});
    ++frames_;
}

}  // namespace vantiro
