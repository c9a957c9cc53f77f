#include "RunLoop.h"

#include "PlatformLog.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace vantiro {
namespace {

// Frame times are sums of 1/60 steps; a timer due at "0.3 s" must not slip a
// frame because the sum came out a few ulps short.
constexpr double dueTolerance = 1e-9;

// A closure that throws is a bug in that closure; it is reported and the
// frame goes on, so one faulty timer does not take the others down.
template <typename Function>
void runGuarded(std::string_view where, Function&& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        platformLog(where, std::string("uncaught exception: ") + exception.what());
    } catch (...) {
        platformLog(where, "uncaught exception of unknown type");
    }
}

// The next point on the timer's grid (first due time + k * interval) that
// lies after `now`: a late repeating timer fires once, not once per missed tick.
double nextGridPoint(double fireDate, double interval, double now) {
    const double missed = std::floor((now - fireDate) / interval);
    double next = fireDate + (std::max(missed, 0.0) + 1.0) * interval;
    while (next <= now + dueTolerance) next += interval;
    return next;
}

}  // namespace

RunLoop::RunLoop(Clock& clock) : clock_(clock), manualClock_(dynamic_cast<ManualClock*>(&clock)) {}

RunLoop::~RunLoop() {
    for (auto& timer : timers_) {
        timer->valid_ = false;
        timer->action_ = nullptr;
    }
}

void RunLoop::dispatchAsync(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(queueMutex_);
    mainQueue_.push_back(std::move(work));
}

std::size_t RunLoop::drainMainQueue() {
    // Only what was queued before this drain: work posted by running work
    // runs in the next frame, so a frame always ends.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex_);
        batch.swap(mainQueue_);
    }
    for (const auto& work : batch) runGuarded("RunLoop::drainMainQueue()", work);
    return batch.size();
}

std::shared_ptr<Timer> RunLoop::schedule(double interval, bool repeats, std::any userInfo,
                                         std::function<void(Timer&)> action, std::string target) {
    if (!std::isfinite(interval)) {
        platformLog("RunLoop::scheduledTimer()", "interval is not finite; using the minimum");
        interval = minimumTimerInterval;
    }
    auto timer = std::make_shared<Timer>();
    timer->valid_ = static_cast<bool>(action);
    timer->repeats_ = repeats;
    timer->interval_ = std::max(interval, minimumTimerInterval);
    timer->fireDate_ = now() + timer->interval_;
    timer->order_ = nextTimerOrder_++;
    timer->userInfo_ = std::move(userInfo);
    timer->action_ = std::move(action);
    timer->target_ = std::move(target);
    if (timer->valid_) timers_.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> RunLoop::scheduledTimer(double interval, bool repeats, std::function<void(Timer&)> closure,
                                               std::string target) {
    return schedule(interval, repeats, {}, std::move(closure), std::move(target));
}

std::map<std::string, std::size_t> RunLoop::scheduledTimersByTarget() const {
    std::map<std::string, std::size_t> counts;
    for (const auto& timer : timers_) {
        if (timer->valid_) ++counts[timer->target_];
    }
    return counts;
}

std::size_t RunLoop::scheduledTimerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return timer->valid_; }));
}

void RunLoop::fireDueTimers() {
    // Time stands still during the pass, and every interval is at least
    // minimumTimerInterval: a timer scheduled by a closure here is due after
    // `time`, so it waits for a later frame and no frame can loop on itself.
    const double time = now();
    for (;;) {
        std::shared_ptr<Timer> due;
        for (const auto& timer : timers_) {
            if (!timer->valid_ || timer->fireDate_ > time + dueTolerance) continue;
            if (!due || timer->fireDate_ < due->fireDate_ ||
                (timer->fireDate_ == due->fireDate_ && timer->order_ < due->order_)) {
                due = timer;
            }
        }
        if (!due) break;

        if (due->repeats_) {
            due->fireDate_ = nextGridPoint(due->fireDate_, due->interval_, time);
        } else {
            due->valid_ = false;
        }
        runGuarded("RunLoop::fireDueTimers()", [&] { due->action_(*due); });
    }
    dropInvalidTimers();
}

// Closures are released here, after the firing pass, never while one runs;
// this also breaks the cycle of a closure that captured its own timer.
void RunLoop::dropInvalidTimers() {
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& timer) {
        if (timer->valid_) return false;
        timer->action_ = nullptr;
        return true;
    });
}

RunLoop::FrameObserverToken RunLoop::addFrameObserver(FrameObserver observer) {
    const FrameObserverToken token = nextObserverToken_++;
    if (observer) observers_.push_back({token, std::make_shared<FrameObserver>(std::move(observer))});
    return token;
}

void RunLoop::removeFrameObserver(FrameObserverToken token) {
    std::erase_if(observers_, [token](const ObserverEntry& entry) { return entry.token == token; });
}

void RunLoop::notifyFrameObservers() {
    const double time = now();
    const std::vector<ObserverEntry> snapshot = observers_;
    for (const auto& entry : snapshot) {
        const bool stillRegistered = std::any_of(observers_.begin(), observers_.end(),
                                                 [&](const ObserverEntry& current) { return current.token == entry.token; });
        if (!stillRegistered) continue;
        runGuarded("RunLoop::runFrame()", [&] { (*entry.observer)(time); });
    }
}

void RunLoop::runFrame() {
    if (inFrame_) {
        platformLog("RunLoop::runFrame()", "called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    manualQueues_->runPendingOnce();
    if (manualClock_) manualClock_->advance(frameInterval_);
    fireDueTimers();
    notifyFrameObservers();
    drainMainQueue();
    inFrame_ = false;
}

void RunLoop::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

void RunLoop::setFrameInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        platformLog("RunLoop::setFrameInterval()", "refused a frame interval of " + std::to_string(seconds) + " s");
        return;
    }
    frameInterval_ = seconds;
}

}  // namespace vantiro
