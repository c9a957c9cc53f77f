// The main thread's run loop: the one place time moves forward.
//
// Map:
// - main queue: dispatchAsync (any thread) and drainMainQueue;
// - timers: scheduledTimer in a closure form and a target/selector form;
// - frames: runFrame = advance a manual clock by one frame, fire due timers,
//   call frame observers with now(), drain the main queue.
//
// Time is the clock's uptime. With a ManualClock every frame advances it by
// frameInterval(), so tests and scripts are reproducible to the frame. With
// a SystemClock runFrame() never sleeps: the desktop front end paces frames.
#pragma once

#include "Clock.h"
#include "Timer.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace vantiro {

class RunLoop {
public:
    static constexpr double defaultFrameInterval = 1.0 / 60.0;
    // Shorter intervals are raised to this, so a zero-interval repeating
    // timer fires once per frame instead of spinning.
    static constexpr double minimumTimerInterval = 0.0001;

    using FrameObserver = std::function<void(double now)>;
    using FrameObserverToken = std::uint64_t;

    // The clock must outlive the run loop. A ManualClock is advanced by runFrame().
    explicit RunLoop(Clock& clock);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    double now() const { return clock_.uptime(); }

    // --- main queue -------------------------------------------------------
    // Thread-safe: background work hands its results back through this.
    void dispatchAsync(std::function<void()> work);
    // Runs queued work first in first out; work posted meanwhile runs in
    // the same drain, after what was already queued. Returns how many ran.
    std::size_t drainMainQueue();

    // --- timers -------------------------------------------------------------
    // First due at now() + interval.
    std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, std::function<void(Timer&)> closure);

    // Target/selector form. `method` is a member taking no argument or a
    // Timer& (to read userInfo()). A weak_ptr target is held weakly: once it
    // is gone the timer invalidates itself instead of firing. A shared_ptr
    // target is held until the timer is invalidated; a raw pointer must
    // outlive the timer.
    template <typename T, typename Method>
    std::shared_ptr<Timer> scheduledTimer(double interval, std::weak_ptr<T> target, Method method, std::any userInfo,
                                          bool repeats) {
        return schedule(interval, repeats, std::move(userInfo), [target = std::move(target), method](Timer& timer) {
            if (auto strong = target.lock()) {
                callSelector(*strong, method, timer);
            } else {
                timer.invalidate();
            }
        });
    }
    template <typename T, typename Method>
    std::shared_ptr<Timer> scheduledTimer(double interval, std::shared_ptr<T> target, Method method, std::any userInfo,
                                          bool repeats) {
        return schedule(interval, repeats, std::move(userInfo),
                        [target = std::move(target), method](Timer& timer) { callSelector(*target, method, timer); });
    }
    template <typename T, typename Method>
    std::shared_ptr<Timer> scheduledTimer(double interval, T* target, Method method, std::any userInfo, bool repeats) {
        return schedule(interval, repeats, std::move(userInfo),
                        [target, method](Timer& timer) { callSelector(*target, method, timer); });
    }

    // Valid timers waiting to fire (for state dumps and tests).
    std::size_t scheduledTimerCount() const;

    // --- frames -------------------------------------------------------------
    // Observers run every frame in registration order. One removed during a
    // frame is not called again, not even later in that frame; one added
    // during a frame first runs in the next.
    FrameObserverToken addFrameObserver(FrameObserver observer);
    void removeFrameObserver(FrameObserverToken token);

    void runFrame();
    void runFrames(int count);
    void setFrameInterval(double seconds);
    double frameInterval() const { return frameInterval_; }

private:
    template <typename T, typename Method>
    static void callSelector(T& target, Method method, Timer& timer) {
        if constexpr (std::is_invocable_v<Method, T&, Timer&>) {
            std::invoke(method, target, timer);
        } else {
            std::invoke(method, target);
        }
    }

    std::shared_ptr<Timer> schedule(double interval, bool repeats, std::any userInfo,
                                    std::function<void(Timer&)> action);
    void fireDueTimers();
    void dropInvalidTimers();
    void notifyFrameObservers();

    Clock& clock_;
    ManualClock* manualClock_;  // set when runFrame() must move the clock itself
    double frameInterval_ = defaultFrameInterval;
    bool inFrame_ = false;

    std::mutex queueMutex_;
    std::deque<std::function<void()>> mainQueue_;

    std::vector<std::shared_ptr<Timer>> timers_;
    std::uint64_t nextTimerOrder_ = 1;

    struct ObserverEntry {
        FrameObserverToken token;
        std::shared_ptr<FrameObserver> observer;
    };
    std::vector<ObserverEntry> observers_;
    FrameObserverToken nextObserverToken_ = 1;
};

}  // namespace vantiro
