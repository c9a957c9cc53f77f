// A moment in time: seconds since 1970-01-01T00:00:00Z as a double, the unit
// stored dates use (a stopwatch's start survives a restart through it).
// Dates are plain values; nothing here reads a clock.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromSecondsSince1970(double seconds) { return Date(seconds); }

    constexpr double secondsSince1970() const { return seconds_; }
    // Positive when this date is later than `other`.
    constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    friend constexpr auto operator<=>(Date, Date) = default;
    friend constexpr double operator-(Date later, Date earlier) { return later.timeIntervalSince(earlier); }
    friend constexpr Date operator+(Date date, double seconds) { return date.addingTimeInterval(seconds); }
    friend constexpr Date operator-(Date date, double seconds) { return date.addingTimeInterval(-seconds); }

    // "2026-12-13T18:08:05.25Z": UTC, with up to six fractional digits and
    // no trailing zeros (none at all for whole seconds). Dates outside the
    // years 1 to 9999 (or not finite) give "invalid-date".
    std::string iso8601() const;

    // Accepts "YYYY-MM-DDTHH:MM:SS", optional fraction, then "Z" or an offset
    // "+HH:MM" / "-HH:MM" / "+HHMM". A lowercase 't' or a space may separate
    // date and time. Anything else, an impossible date or one outside 0001..9999: nullopt.
    static std::optional<Date> fromIso8601(std::string_view text);

private:
    constexpr explicit Date(double seconds) : seconds_(seconds) {}
    double seconds_ = 0.0;
};

}  // namespace vantiro
