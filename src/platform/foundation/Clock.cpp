/*
 * Implements the real clock on the standard library's clocks and the manual clock's step. Uptime
 * is a difference from a reading taken at construction, since the steady clock's own zero is
 * unspecified.
 */
#include "Clock.h"

#include "PlatformLog.h"

#include <chrono>
#include <cmath>
#include <string>

namespace vantiro {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SystemClock::SystemClock() : startTicks_(steadySeconds()) {}

Date SystemClock::now() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return Date::fromSecondsSince1970(std::chrono::duration<double>(sinceEpoch).count());
}

double SystemClock::uptime() const { return steadySeconds() - startTicks_; }

void ManualClock::advance(double seconds) {
    // NaN fails every comparison, so the sign test alone would let it through and spoil uptime_
    // for good.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        platformLog("ManualClock::advance()", "refused a step of " + std::to_string(seconds) + " s");
        return;
    }
    uptime_ += seconds;
}

}  // namespace vantiro
