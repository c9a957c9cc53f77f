// A timer on the main run loop. Timers are made by RunLoop::scheduledTimer
// and held by std::shared_ptr; the run loop keeps a scheduled timer alive
// until it is invalidated, so dropping the caller's pointer does not stop it.
//
// A default-constructed ("blank") timer was never scheduled and is not
// valid; code that later schedules a real timer replaces the pointer.
// A one-shot timer is invalid once it fired (already while its own closure
// runs); a repeating timer stays valid until invalidate().
//
// Main thread only, like everything the run loop drives.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace vantiro {

class RunLoop;

class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer for good; it will not fire again, not even later in
    // the frame that is firing timers right now. Safe on a blank timer.
    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }

    // Run loop time (RunLoop::now()) of the next firing; for a one-shot
    // timer that fired, the time it was due.
    double fireDate() const { return fireDate_; }
    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    const std::any& userInfo() const { return userInfo_; }
    // What the timer calls, as its scheduler named it ("refreshLabel");
    // empty when unnamed. For state dumps, which count live timers by it.
    const std::string& target() const { return target_; }

private:
    friend class RunLoop;

    bool valid_ = false;
    bool repeats_ = false;
    double interval_ = 0.0;
    double fireDate_ = 0.0;
    std::uint64_t order_ = 0;  // scheduling order: breaks ties between equal due times
    std::any userInfo_;
    std::string target_;
    std::function<void(Timer&)> action_;
};

}  // namespace vantiro
