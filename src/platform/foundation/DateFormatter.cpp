/*
 * Renders a date by walking a pattern once, left to right. The date is first split into local
 * calendar fields, then each run of equal letters picks a field and a width, while quoted text and
 * unknown characters pass through. Month names, weekdays and the AM/PM mark come from fixed
 * English tables or literals, or from strftime under the current C locale, depending on the
 * convention chosen at construction.
 */
#include "DateFormatter.h"

#include <array>
#include <cmath>
#include <ctime>

namespace vantiro {
namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// Broken down in the process's time zone. Whole seconds: the fraction is
// dropped, never rounded up, as a clock's face shows it.
std::tm localTime(Date date) {
    const double seconds = date.secondsSince1970();
    // Floor rather than a plain cast, which would round towards zero: -0.5 has to become -1, the
    // last second before 1970, not 0. A NaN or infinite date cannot be converted to time_t and is
    // shown as 1970 began.
    const auto whole = static_cast<std::time_t>(std::isfinite(seconds) ? std::floor(seconds) : 0.0);
    std::tm parts{};
    localtime_r(&whole, &parts);
    return parts;
}

// The width is a minimum, so digits are never cut: 7 at width 2 gives "07", 12 at width 1 stays
// "12".
std::string padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string localeText(const std::tm& parts, const char* format) {
    char buffer[128];
    // strftime returns 0 when the text does not fit or is empty, as %p is in some locales; the
    // buffer is then not read and the result is an empty string.
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
    return std::string(buffer, length);
}

}  // namespace

std::string DateFormatter::string(Date date, std::string_view pattern) const {
    const std::tm parts = localTime(date);
    const bool english = convention_ == DateConvention::english;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char letter = pattern[i];
        if (letter == '\'') {
            // The next quote ends the literal text. If it follows at once, the pair stands for one
            // quote character; if there is none, the rest of the pattern is copied as it is.
            const std::size_t close = pattern.find('\'', i + 1);
            if (close == i + 1) {
                out += '\'';
            } else {
                out += pattern.substr(i + 1, (close == std::string_view::npos ? pattern.size() : close) - i - 1);
            }
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        // The length of the run selects the form: "M" gives 3, "MM" 03, "MMM" Mar and "MMMM"
        // March.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
        const std::size_t width = run;
        i += run;
        // Maps 0-23 to a clock face: 0 and 12 both give 12, 13 gives 1, 23 gives 11.
        const int hour12 = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
        switch (letter) {
            case 'y':
                // tm_year counts from 1900, so 2023 is stored as 123; "yy" keeps 23 and "yyyy"
                // prints 2023.
                out += width == 2 ? padded((parts.tm_year + 1900) % 100, 2) : padded(parts.tm_year + 1900, width);
                break;
            case 'M':
                if (width >= 4) {
                    out += english ? kMonths[static_cast<std::size_t>(parts.tm_mon)] : localeText(parts, "%B");
                } else if (width == 3) {
                    // The English short name is the first three letters of the full one, so
                    // "September" gives "Sep".
                    out += english ? std::string(kMonths[static_cast<std::size_t>(parts.tm_mon)], 3)
                                   : localeText(parts, "%b");
                } else {
                    out += padded(parts.tm_mon + 1, width);
                }
                break;
            case 'd': out += padded(parts.tm_mday, width); break;
            case 'H': out += padded(parts.tm_hour, width); break;
            case 'h': out += padded(hour12, width); break;
            case 'm': out += padded(parts.tm_min, width); break;
            case 's': out += padded(parts.tm_sec, width); break;
            case 'a': out += english ? (parts.tm_hour < 12 ? "AM" : "PM") : localeText(parts, "%p"); break;
            case 'E':
                if (width >= 4) {
                    out += english ? kWeekdays[static_cast<std::size_t>(parts.tm_wday)] : localeText(parts, "%A");
                } else {
                    out += english ? std::string(kWeekdays[static_cast<std::size_t>(parts.tm_wday)], 3)
                                   : localeText(parts, "%a");
                }
                break;
            // Copies the whole run, since i has already moved past it: "--" stays "--".
            default: out.append(width, letter); break;
        }
    }
    return out;
}

std::string DateFormatter::mediumTime(Date date) const {
    if (convention_ == DateConvention::english) return string(date, "h:mm:ss a");
    return localeText(localTime(date), "%X");
}

}  // namespace vantiro
