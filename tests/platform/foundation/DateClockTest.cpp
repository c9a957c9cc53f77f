/*
 * Checks Date arithmetic and its ISO 8601 text, then the two clocks that hand out dates. A Date is
 * made from and read back as a double of seconds since 1970, so several text checks allow for
 * rounding. ManualClock moves when a test calls advance() or setDate(), which permits exact
 * expectations; SystemClock follows real time and is held to bounds.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/PlatformLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace vantiro {
namespace {

Date at(double seconds) { return Date::fromSecondsSince1970(seconds); }

TEST(Date, ArithmeticAndOrder) {
    const Date start = at(1'700'000'000.0);
    const Date later = start + 12.5;
    EXPECT_DOUBLE_EQ(later - start, 12.5);
    EXPECT_DOUBLE_EQ(start.timeIntervalSince(later), -12.5);
    // Exact equality works here because 1.7 billion and 12.5 are both exact as doubles, and so is
    // their sum.
    EXPECT_EQ(later - 12.5, start);
    EXPECT_LT(start, later);
    EXPECT_GT(later, start);
    EXPECT_NE(start, later);
}

TEST(Date, Iso8601Text) {
    // Fractions print without trailing zeros, and whole seconds print none. For -1.5 the whole
    // seconds must round down to -2, which gives 23:59:58 plus .5; cutting towards zero would give
    // the wrong second. The year 2000 is a leap year although it ends a century.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "1970-01-01T00:00:00Z"},
        {1'700'000'000.0, "2023-11-14T22:13:20Z"},
        {1'700'000'000.25, "2023-11-14T22:13:20.25Z"},
        {1'700'000'000.000001, "2023-11-14T22:13:20.000001Z"},
        {951'782'400.0, "2000-02-29T00:00:00Z"},
        {-1.5, "1969-12-31T23:59:58.5Z"},
        {1'709'251'199.0, "2024-02-29T23:59:59Z"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(at(seconds).iso8601(), text) << seconds;
        const auto parsed = Date::fromIso8601(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_NEAR(parsed->secondsSince1970(), seconds, 1e-6) << text;
    }
    EXPECT_EQ(at(std::numeric_limits<double>::quiet_NaN()).iso8601(), "invalid-date");
    // 1e12 seconds is over 31,000 years after 1970, too far for a four-digit year.
    EXPECT_EQ(at(1e12).iso8601(), "invalid-date");
}

TEST(Date, ParsesOffsetsAndVariants) {
    // An offset is subtracted to reach UTC: 23:13:20 at +01:00 and 20:43:20 at -0130 are both
    // 22:13:20Z.
    const std::vector<std::string> sameMoment = {
        "2023-11-14T22:13:20Z",      "2023-11-14t22:13:20z",      "2023-11-14 22:13:20Z",
        "2023-11-14T23:13:20+01:00", "2023-11-14T20:43:20-0130", "2023-11-14T22:13:20.000Z",
    };
    for (const auto& text : sameMoment) {
        const auto parsed = Date::fromIso8601(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_DOUBLE_EQ(parsed->secondsSince1970(), 1'700'000'000.0) << text;
    }
    EXPECT_NEAR(Date::fromIso8601("2023-11-14T22:13:20,5Z")->secondsSince1970(), 1'700'000'000.5, 1e-9);
}

TEST(Date, RefusesMalformedOrImpossibleText) {
    // Offsets and rounding are applied before the year is judged: 00:30 at +01:00 on the first day
    // of year 1 falls in year 0, and 23:59:59 at -01:00 on the last day of 9999 falls in year
    // 10000.
    for (const char* text : {"", "2023-11-14", "2023-11-14T22:13:20", "2023-02-29T00:00:00Z", "2023-13-01T00:00:00Z",
                             "2023-11-31T00:00:00Z", "2023-11-14T24:00:00Z", "2023-11-14T22:60:00Z",
                             "2023-11-14T22:13:60Z", "2023-11-14T22:13:20.Z", "2023-11-14T22:13:20Zjunk",
                             "2023-11-14T22:13:20+25:00", "23-11-14T22:13:20Z", "2023/11/14T22:13:20Z",
                             // Dates no text of ours can hold, so a store could not write them back.
                             "0000-06-01T00:00:00Z", "0001-01-01T00:30:00+01:00", "9999-12-31T23:59:59-01:00",
                             "9999-12-31T23:59:59.9999999Z"}) {
        EXPECT_FALSE(Date::fromIso8601(text)) << text;
    }
}

TEST(Date, TextRoundTripKeepsMicroseconds) {
    // Starts 400 days before 1970 so that negative values are covered too. The uneven step changes
    // the microsecond digits from one round to the next.
    for (double seconds = -86'400.0 * 400; seconds < 4e9; seconds += 97'531'357.123457) {
        const auto back = Date::fromIso8601(at(seconds).iso8601());
        ASSERT_TRUE(back) << seconds;
        EXPECT_NEAR(back->secondsSince1970(), seconds, 1e-6) << at(seconds).iso8601();
    }
}

// Far from 1970 a double holds less than a microsecond, so a date read from
// text may not print as that text; it must still print the same text every
// time it is read and written again, or each save would move it.
TEST(Date, FarDatesSettleAfterOneWrite) {
    for (const char* text : {"0001-01-01T00:00:00.123457Z", "1455-02-18T19:21:44.997262343-11:45",
                             "3679-05-22T11:08:07.498601+05:30", "6827-04-20T18:14:32.721Z",
                             "7380-11-13T20:23:07.8336625+05:30", "1830-06-13T11:50:26.310388-11:45",
                             "9999-12-31T23:59:59.99Z"}) {
        const auto read = Date::fromIso8601(text);
        ASSERT_TRUE(read) << text;
        const std::string written = read->iso8601();
        const auto reread = Date::fromIso8601(written);
        ASSERT_TRUE(reread) << written;
        EXPECT_EQ(reread->iso8601(), written) << text;
        const double seconds = read->secondsSince1970();
        // The gap between neighbouring doubles at this size. Near the year 9999 it is about 3e-5
        // seconds, far more than the half microsecond lost by rounding the text.
        const double spacing = std::nextafter(std::abs(seconds), INFINITY) - std::abs(seconds);
        EXPECT_LE(std::abs(reread->secondsSince1970() - seconds), 0.5e-6 + spacing) << text;
    }
}

TEST(ManualClock, AdvanceMovesDateAndUptimeTogether) {
    ManualClock clock(at(1000.0));
    EXPECT_EQ(clock.now(), at(1000.0));
    EXPECT_EQ(clock.uptime(), 0.0);
    clock.advance(2.5);
    clock.advance(0.5);
    EXPECT_EQ(clock.now(), at(1003.0));
    EXPECT_DOUBLE_EQ(clock.uptime(), 3.0);
}

TEST(ManualClock, TenMinutesOfFramesLandOnTheExactDate) {
    ManualClock clock;
    // 36000 frames of 1/60 s make 600 s. Near 1.7e9 doubles lie about 2.4e-7 apart, so adding each
    // frame straight to the date could build up an error well above the tolerance.
    for (int frame = 0; frame < 36000; ++frame) clock.advance(1.0 / 60.0);
    const double elapsed = clock.now().secondsSince1970() - ManualClock::defaultStart.secondsSince1970();
    EXPECT_NEAR(elapsed, 600.0, 1e-6);
}

TEST(ManualClock, SettingTheDateLeavesUptimeAlone) {
    ManualClock clock;
    EXPECT_EQ(clock.now(), ManualClock::defaultStart);
    clock.advance(4.0);
    // The date jumps far back while uptime keeps its 4 seconds, so intervals measured by uptime
    // survive a date change.
    clock.setDate(at(50.0));
    EXPECT_EQ(clock.now(), at(50.0));
    EXPECT_DOUBLE_EQ(clock.uptime(), 4.0);
}

TEST(ManualClock, NeverRunsBackwards) {
    ManualClock clock(at(10.0));
    ScopedPlatformLogCapture log;
    clock.advance(-1.0);
    // NaN compares false with every number, so a test for "less than zero" alone would let it
    // through. Each refused step logs one line.
    clock.advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.now(), at(10.0));
    EXPECT_EQ(clock.uptime(), 0.0);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(SystemClock, ReportsTheWallDateAndAMonotonicUptime) {
    SystemClock clock;
    const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(clock.now().secondsSince1970(), wall, 5.0);
    const double first = clock.uptime();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 5.0);
    // Equal readings are allowed, since the clock may not tick between two calls.
    EXPECT_GE(clock.uptime(), first);
}

}  // namespace
}  // namespace vantiro
