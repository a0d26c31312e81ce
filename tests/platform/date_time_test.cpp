/*
 * Pins DateTime to known values for its invariant text, its parsing and its calendar arithmetic.
 * Text carries whole seconds, parsing yields no value for bad input, and arithmetic stops at
 * MinValue and MaxValue instead of leaving the range.
 */
#include <gtest/gtest.h>

#include "platform/date_time.h"

using namespace mossle;

TEST(DateTime, InvariantTextOfKnownMoments) {
    struct Case { DateTime value; const char* text; };
    Case cases[] = {
        {DateTime::MinValue(), "01/01/0001 00:00:00"},
        {*DateTime::FromParts(2026, 12, 31, 23, 59, 5), "12/31/2026 23:59:05"},
        {*DateTime::FromParts(2024, 2, 29, 7, 3, 9, 999), "02/29/2024 07:03:09"},
        {DateTime::MaxValue(), "12/31/9999 23:59:59"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToInvariantString(), c.text);
        // The text has no fraction, so 07:03:09.999 comes back as 07:03:09 and must be compared
        // without its milliseconds.
        EXPECT_EQ(DateTime::ParseInvariant(c.text), c.value.WithoutFraction());
    }
}

TEST(DateTime, ParsesTheOtherInvariantForms) {
    auto expected = *DateTime::FromParts(2026, 3, 4, 17, 5, 0);
    // The month comes first: 3/4 is March 4, and 5:05 PM is 17:05.
    EXPECT_EQ(DateTime::ParseInvariant("3/4/2026 5:05 PM"), expected);
    EXPECT_EQ(DateTime::ParseInvariant("2026-03-04T17:05:00"), expected);
    EXPECT_EQ(DateTime::ParseInvariant("03/04/2026"), expected.Date());
    // Impossible months, days and hours fail, and so does text left over after a valid time.
    for (const char* bad : {"", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "soon", "1/1/2026 25:00", "1/1/2026 1:00 x"})
        EXPECT_FALSE(DateTime::ParseInvariant(bad)) << bad;
}

TEST(DateTime, ArithmeticAndCalendar) {
    auto newYearsEve = *DateTime::FromParts(2026, 12, 31, 23, 59, 30);
    auto next = newYearsEve.AddSeconds(45);
    EXPECT_EQ(next.Year(), 2027);
    EXPECT_EQ(next.Month(), 1);
    EXPECT_EQ(next.Day(), 1);
    EXPECT_EQ(next.Second(), 15);
    EXPECT_DOUBLE_EQ((next - newYearsEve).TotalSeconds(), 45.0);
    EXPECT_EQ(next.Date(), *DateTime::FromParts(2027, 1, 1));
    EXPECT_EQ(newYearsEve.AddDays(-365).Year(), 2025);
    // Days count from Sunday as 0.
    EXPECT_EQ(DateTime::FromParts(2026, 12, 23)->DayOfWeek(), 3);  // a Wednesday
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    TimeSpan span = *DateTime::FromParts(2026, 1, 2, 3, 4, 5) - *DateTime::FromParts(2026, 1, 1);
    EXPECT_EQ(span.Days(), 1);
    // The parts of the span, not totals: 27 hours show as 1 day and 3 hours.
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
}
