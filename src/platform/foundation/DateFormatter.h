// Dates as people read them: in the process's time zone (TZ), with either a
// fixed English style (the headless runner, whose dumps must read the same
// on every machine) or the user's locale (the desktop). Which one is the
// front end's choice; the controller only asks the platform's formatter.
#pragma once

#include "Date.h"

#include <string>
#include <string_view>

namespace vantiro {

enum class DateConvention { english, userLocale };

class DateFormatter {
public:
    explicit DateFormatter(DateConvention convention = DateConvention::english) : convention_(convention) {}

    DateConvention convention() const { return convention_; }

    // A pattern of letter runs: y (yyyy four-digit year, yy two digits),
    // M (M, MM, MMM short name, MMMM full name), d, dd, H, HH (0-23),
    // h, hh (1-12), m, mm, s, ss, a (AM/PM), EEE / EEEE (weekday). Text in
    // single quotes ('' for a quote) and any other character is copied.
    // "M/dd/yyyy" gives "11/14/2023".
    std::string string(Date date, std::string_view pattern) const;

    // The time with hours, minutes and seconds: "h:mm:ss a" ("10:13:20 PM")
    // in English, the locale's own time format otherwise.
    std::string mediumTime(Date date) const;

private:
    DateConvention convention_;
};

}  // namespace vantiro
