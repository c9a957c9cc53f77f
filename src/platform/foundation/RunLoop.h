// The main thread's run loop: the one place time moves forward.
//
// Map:
// - main queue: dispatchAsync (any thread) and drainMainQueue;
// - timers: scheduledTimer in a closure form and a target/selector form;
// - frames: runFrame = run the work waiting on the manual serial queues,
//   advance a manual clock by one frame, fire due timers, call frame
//   observers with now(), drain the main queue.
//
// Time is the clock's uptime. With a ManualClock every frame advances it by
// frameInterval(), so tests and scripts are reproducible to the frame. With
// a SystemClock runFrame() never sleeps: the desktop front end paces frames.
#pragma once

#include "Clock.h"
#include "SerialQueue.h"
#include "Timer.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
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
    // Runs the work queued before this call, first in first out; work posted
    // meanwhile waits for the next drain (the next frame). Returns how many ran.
    std::size_t drainMainQueue();

    // --- manual serial queues ---------------------------------------------
    // A manual queue given here is drained at the start of every frame (the
    // items waiting then), as a worker thread would have finished them
    // between two frames; results posted to the main queue run in that
    // frame's drain. A thread queue is left alone.
    void drainEveryFrame(SerialQueue& queue) { queue.joinDrainList(manualQueues_); }

    // --- timers -------------------------------------------------------------
    // First due at now() + interval. `target` names what the timer calls
    // (Timer::target), in every form.
    std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, std::function<void(Timer&)> closure,
                                          std::string target = {});

    // Target/selector form. `method` is a member taking no argument or a
    // Timer& (to read userInfo()). A weak_ptr target is held weakly: once it
    // is gone the timer invalidates itself instead of firing. A shared_ptr
    // target is held until the timer is invalidated; a raw pointer must
    // outlive the timer.
    template <typename T, typename Method>
    std::shared_ptr<Timer> scheduledTimer(double interval, std::weak_ptr<T> target, Method method, std::any userInfo,
                                          bool repeats, std::string targetName = {}) {
        return schedule(interval, repeats, std::move(userInfo), [target = std::move(target), method](Timer& timer) {
            if (auto strong = target.lock()) {
                callSelector(*strong, method, timer);
            } else {
                timer.invalidate();
            }
        }, std::move(targetName));
    }
    template <typename T, typename Method>
    std::shared_ptr<Timer> scheduledTimer(double interval, std::shared_ptr<T> target, Method method, std::any userInfo,
                                          bool repeats, std::string targetName = {}) {
        return schedule(interval, repeats, std::move(userInfo),
                        [target = std::move(target), method](Timer& timer) { callSelector(*target, method, timer); },
                        std::move(targetName));
    }
    template <typename T, typename Method>
    std::shared_ptr<Timer> scheduledTimer(double interval, T* target, Method method, std::any userInfo, bool repeats,
                                          std::string targetName = {}) {
        return schedule(interval, repeats, std::move(userInfo),
                        [target, method](Timer& timer) { callSelector(*target, method, timer); }, std::move(targetName));
    }

    // Valid timers waiting to fire (for state dumps and tests).
    std::size_t scheduledTimerCount() const;
    // The valid timers counted by Timer::target (unnamed ones under "").
    std::map<std::string, std::size_t> scheduledTimersByTarget() const;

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
                                    std::function<void(Timer&)> action, std::string target);
    void fireDueTimers();
    void dropInvalidTimers();
    void notifyFrameObservers();

    Clock& clock_;
    ManualClock* manualClock_;  // set when runFrame() must move the clock itself
    double frameInterval_ = defaultFrameInterval;
    bool inFrame_ = false;

    std::shared_ptr<ManualQueueList> manualQueues_ = std::make_shared<ManualQueueList>();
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
