// Where time comes from. Two readings with different jobs:
// - now(): the wall-clock date, for moments that must survive a restart
//   (a stopwatch's start time stored in the settings);
// - uptime(): monotonic seconds, never jumping back, for the run loop,
//   timers and animations.
// Production uses SystemClock; tests and scripts use ManualClock, which only
// moves when told to, so every time-driven behaviour is reproducible.
#pragma once

#include "Date.h"

namespace vantiro {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
    virtual double uptime() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    Date now() const override;
    // Seconds since this clock was made.
    double uptime() const override;

private:
    double startTicks_;
};

class ManualClock final : public Clock {
public:
    // 2023-11-14T22:13:20Z: a fixed, recognisable start for tests and scripts.
    static constexpr Date defaultStart = Date::fromSecondsSince1970(1'700'000'000.0);

    explicit ManualClock(Date start = defaultStart) : start_(start) {}

    // One addition from the start: summing each frame's 1/60 s into a date
    // near 1.7e9 s would round at every step and drift behind.
    Date now() const override { return start_ + uptime_; }
    double uptime() const override { return uptime_; }

    // Moves both readings forward. Time never runs backwards: a negative or
    // non-finite step is refused with a log line.
    void advance(double seconds);
    // Changes the wall date only, as when the user sets the device clock;
    // uptime is unaffected.
    void setDate(Date date) { start_ = date + (-uptime_); }

private:
    Date start_;
    double uptime_ = 0.0;
};

}  // namespace vantiro
