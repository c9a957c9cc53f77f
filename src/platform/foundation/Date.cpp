#include "Date.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vantiro {
namespace {

using namespace std::chrono;

constexpr double microsecondsPerSecond = 1e6;

// Reads exactly `digits` decimal digits.
bool readNumber(std::string_view& text, int digits, int& value) {
    if (text.size() < static_cast<std::size_t>(digits)) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(static_cast<std::size_t>(digits));
    return true;
}

bool expect(std::string_view& text, char wanted) {
    if (text.empty() || text.front() != wanted) return false;
    text.remove_prefix(1);
    return true;
}

// The date to the microsecond, where our text can hold it: four-digit
// years only, 0001-01-01 up to 9999-12-31. The writer and the reader share
// it, so every date read can be written back.
std::optional<long long> writableMicroseconds(double seconds) {
    constexpr long long earliest = -62'135'596'800LL * 1'000'000;
    constexpr long long latest = 253'402'300'800LL * 1'000'000;
    // Far outside first: llround is only asked what a long long holds.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e12) return std::nullopt;
    // Whole seconds and their fraction are each exact in a double; only the
    // fraction is rounded. Scaling the whole date by a million would round it
    // again far from 1970, and a date read back would then print a
    // microsecond off, moving a little with every save.
    const double whole = std::floor(seconds);
    const long long micros = static_cast<long long>(whole) * 1'000'000 +
                             std::llround((seconds - whole) * microsecondsPerSecond);
    if (micros < earliest || micros >= latest) return std::nullopt;
    return micros;
}

}  // namespace

std::string Date::iso8601() const {
    const auto totalMicros = writableMicroseconds(seconds_);
    if (!totalMicros) return "invalid-date";
    const microseconds micros{*totalMicros};
    const auto day = floor<days>(sys_time<microseconds>(micros));
    const year_month_day date{day};
    const hh_mm_ss timeOfDay{sys_time<microseconds>(micros) - day};

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(timeOfDay.hours().count()), static_cast<int>(timeOfDay.minutes().count()),
                  static_cast<int>(timeOfDay.seconds().count()));
    std::string text = buffer;
    if (const auto fraction = timeOfDay.subseconds().count(); fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%06lld", static_cast<long long>(fraction));
        std::string digits = buffer;
        while (digits.back() == '0') digits.pop_back();
        text += digits;
    }
    return text + "Z";
}

std::optional<Date> Date::fromIso8601(std::string_view text) {
    int yearValue = 0, monthValue = 0, dayValue = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, 4, yearValue) || !expect(text, '-') || !readNumber(text, 2, monthValue) ||
        !expect(text, '-') || !readNumber(text, 2, dayValue)) {
        return std::nullopt;
    }
    if (text.empty() || (text.front() != 'T' && text.front() != 't' && text.front() != ' ')) return std::nullopt;
    text.remove_prefix(1);
    if (!readNumber(text, 2, hour) || !expect(text, ':') || !readNumber(text, 2, minute) || !expect(text, ':') ||
        !readNumber(text, 2, second)) {
        return std::nullopt;
    }
    // A leap second (":60") is refused rather than folded into the next minute.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    double fraction = 0.0;
    if (!text.empty() && (text.front() == '.' || text.front() == ',')) {
        text.remove_prefix(1);
        double scale = 0.1;
        std::size_t count = 0;
        while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
            fraction += (text[count] - '0') * scale;
            scale *= 0.1;
            ++count;
        }
        if (count == 0) return std::nullopt;
        text.remove_prefix(count);
    }

    int offsetSeconds = 0;
    if (expect(text, 'Z') || expect(text, 'z')) {
        // UTC
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const int sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
        int offsetHours = 0, offsetMinutes = 0;
        if (!readNumber(text, 2, offsetHours)) return std::nullopt;
        expect(text, ':');
        if (!readNumber(text, 2, offsetMinutes)) return std::nullopt;
        if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
        offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
    } else {
        return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;

    const year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                              day{static_cast<unsigned>(dayValue)}};
    if (!date.ok()) return std::nullopt;
    const auto dayStart = sys_days{date}.time_since_epoch();
    const double whole = static_cast<double>(duration_cast<seconds>(dayStart).count()) + hour * 3600.0 +
                         minute * 60.0 + second - offsetSeconds;
    // What text cannot hold (year 0, or a year past 9999 once the offset is
    // applied) is refused here too, so a date read is one that can be written.
    if (!writableMicroseconds(whole + fraction)) return std::nullopt;
    return Date(whole + fraction);
}

}  // namespace vantiro
