// Dates as people read them, under a pinned zone (what the headless runner
// sets) and under another zone, after ten minutes of virtual frames.
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vantiro {
namespace {

// Sets TZ for one test and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST(DateFormatter, TenVirtualMinutesReadExactlyInThePinnedZoneAndStyle) {
    ZoneScope utc("UTC");
    ManualClock clock;  // 2023-11-14T22:13:20Z
    for (int frame = 0; frame < 36000; ++frame) clock.advance(1.0 / 60.0);
    // Exact to the microsecond: a date that drifted 0.6 ms behind would read
    // 22:23:19.9994 and its whole seconds would show one second less.
    EXPECT_EQ(clock.now().iso8601(), "2023-11-14T22:23:20Z");

    const DateFormatter english(DateConvention::english);
    EXPECT_EQ(english.mediumTime(clock.now()), "10:23:20 PM");
    struct Case {
        const char* pattern;
        const char* text;
    };
    for (const Case& c : {Case{"M/dd/yyyy", "11/14/2023"}, Case{"yy-MM-dd HH:mm:ss", "23-11-14 22:23:20"},
                          Case{"EEEE, MMMM d 'at' h a", "Tuesday, November 14 at 10 PM"},
                          Case{"EEE MMM d, ''yy", "Tue Nov 14, '23"}}) {
        EXPECT_EQ(english.string(clock.now(), c.pattern), c.text) << c.pattern;
    }
}

TEST(DateFormatter, ReadsInTheProcessZoneWithTwelveOClockAsTwelve) {
    const Date utcMidnight = *Date::fromIso8601("2024-03-01T00:00:05.9Z");
    const DateFormatter english;
    {
        ZoneScope utc("UTC");
        EXPECT_EQ(english.mediumTime(utcMidnight), "12:00:05 AM");  // the fraction is dropped, not rounded
        EXPECT_EQ(english.string(utcMidnight, "M/dd/yyyy"), "3/01/2024");
    }
    {
        ZoneScope fiveHoursWest("EST5");  // a POSIX zone: needs no zone database
        EXPECT_EQ(english.mediumTime(utcMidnight), "7:00:05 PM");
        EXPECT_EQ(english.string(utcMidnight, "M/dd/yyyy"), "2/29/2024");
    }
}

}  // namespace
}  // namespace vantiro
