// The system as the desktop window drives it, without the window: the same
// start-up and frames as the headless runner (virtual time, one 1/60 s frame
// per displayed frame, background work run between frames), fed by live
// input. Every input becomes the runner command that does the same thing
// (a raw touch, a device step, a fault, ...) and runs through a ScriptRunner,
// and the recorder, when there is one, writes exactly those commands; so a
// recording replays to the same state. Tests drive it with events directly.
#pragma once

#include "app/DeviceDriver.h"
#include "app/HeadlessSystem.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"

#include "platform/ui/gestures/TouchSynthesizer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

namespace vantiro {

class SessionRecorder;

class LiveSession {
public:
    // `pose`: where the device starts (the window remembers the last one);
    // `recorder` may be null and must outlive the session.
    static std::variant<std::unique_ptr<LiveSession>, std::string> start(SystemOptions system, AppFactory makeApp,
                                                                        std::optional<script::DevicePose> pose,
                                                                        SessionRecorder* recorder);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // A finger is the window's own id for it (the mouse, a touch-screen
    // finger); each touch it makes gets a fresh touch id. Points are screen points.
    void fingerDown(std::int64_t finger, Vector2 point);
    void fingerMove(std::int64_t finger, Vector2 point);
    void fingerUp(std::int64_t finger, Vector2 point);
    // Every finger down is cancelled (the window lost focus).
    void cancelFingers();
    bool isFingerDown(std::int64_t finger) const { return fingers_.count(finger) > 0; }

    // Synthesised gestures about the screen centre, played over the next
    // frames; one asked for while another plays follows it.
    void swipe(script::Direction direction);
    void pinch(float scale, double seconds = 0.25);

    // A command that acts at once (device step, pose, light, fault, a touch).
    // nullopt when it ran; else why not (logged too).
    std::optional<std::string> act(const script::Action& action);

    // The due synthesised touches, then one frame.
    void advanceFrame();

    Platform& platform() { return system_->platform(); }
    HostedApp& app() { return system_->app(); }
    const SystemOptions& options() const { return system_->options(); }
    long long frameCount() const { return frames_; }
    // What `dump` would print: the live run's state, to compare with a replay.
    nlohmann::json state() { return runner_->state(); }

private:
    LiveSession() = default;

    // The recording-unrelated `dump` output has nowhere to go.
    std::ostringstream discarded_;
    DeviceDriver device_;
    std::unique_ptr<HeadlessSystem> system_;
    std::unique_ptr<ScriptRunner> runner_;
    SessionRecorder* recorder_ = nullptr;

    std::map<std::int64_t, std::int64_t> fingers_;  // finger -> its touch id
    std::int64_t nextTouchId_ = 1;
    // Synthesised gestures: ids far from the fingers'.
    TouchSynthesizer synthesizer_{500'000'000};
    std::deque<TouchEvent> synthetic_;
    std::map<std::int64_t, std::int64_t> syntheticIds_;  // synthesiser id -> recorded touch id
    long long frames_ = 0;
};

}  // namespace vantiro
