/*
 * Checks how a duration is written in six styles, and how a fractional wait becomes whole seconds.
 * The first test runs a table in which one row holds a duration and its expected text in each
 * style, so the styles can be compared at the same edge. The second covers the rounding on its
 * own, without formatting anything.
 */
#include <gtest/gtest.h>

#include "kit/time_texts.h"

using namespace mossle;

TEST(TimeTexts, EachStyleAtTheEdgesOfItsUnits) {
    struct Case {
        int64_t seconds;
        const char* hoursMinutes;
        const char* clock;
        const char* fullClock;
        const char* secondsOfMinute;
        const char* paddedClock;
        const char* shortClock;
    };
    // 3909 seconds is 1 hour, 5 minutes and 9 seconds: from an hour up HoursMinutes drops the
    // seconds, and ShortClock leaves the minutes unpadded, 1:5:09. SecondsOfMinute is empty at a
    // whole minute, as for 60 or 7200. A negative time reads as zero.
    for (auto c : {Case{0, "00:00", "0:00", "00:00:00", "", "00:00", "0:00"},
                   Case{42, "00:42", "0:42", "00:00:42", "42", "00:42", "0:42"},
                   Case{59, "00:59", "0:59", "00:00:59", "59", "00:59", "0:59"},
                   Case{60, "01:00", "1:00", "00:01:00", "", "01:00", "1:00"},
                   Case{599, "09:59", "9:59", "00:09:59", "59", "09:59", "9:59"},
                   Case{3599, "59:59", "59:59", "00:59:59", "59", "59:59", "59:59"},
                   Case{3600, "1H:00M", "1:00:00", "01:00:00", "", "01:00:00", "1:0:00"},
                   Case{3909, "1H:05M", "1:05:09", "01:05:09", "09", "01:05:09", "1:5:09"},
                   Case{125, "02:05", "2:05", "00:02:05", "05", "02:05", "2:05"},
                   Case{3725, "1H:02M", "1:02:05", "01:02:05", "05", "01:02:05", "1:2:05"},
                   Case{7200, "2H:00M", "2:00:00", "02:00:00", "", "02:00:00", "2:0:00"},
                   Case{86400, "24H:00M", "24:00:00", "24:00:00", "", "24:00:00", "24:0:00"},
                   Case{899, "14:59", "14:59", "00:14:59", "59", "14:59", "14:59"},
                   Case{-5, "00:00", "0:00", "00:00:00", "", "00:00", "0:00"},
                   // Far-off waits of an edited save read the same longest time everywhere.
                   Case{kLongestTimeShown, "99H:59M", "99:59:59", "99:59:59", "59", "99:59:59", "99:59:59"},
                   Case{251603353460, "99H:59M", "99:59:59", "99:59:59", "59", "99:59:59", "99:59:59"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeText(TimeStyle::HoursMinutes, c.seconds), c.hoursMinutes);
        EXPECT_EQ(TimeText(TimeStyle::Clock, c.seconds), c.clock);
        EXPECT_EQ(TimeText(TimeStyle::FullClock, c.seconds), c.fullClock);
        EXPECT_EQ(TimeText(TimeStyle::SecondsOfMinute, c.seconds), c.secondsOfMinute);
        EXPECT_EQ(TimeText(TimeStyle::PaddedClock, c.seconds), c.paddedClock);
        EXPECT_EQ(TimeText(TimeStyle::ShortClock, c.seconds), c.shortClock);
    }
}

TEST(TimeTexts, AWaitShowsItsSecondsRoundedUpAndNeverBelowZero) {
    // Rounding up keeps 1 on show while a fraction is left, as 0.001 gives 1, so 0 appears only
    // once the wait is over.
    EXPECT_EQ(WholeSecondsLeft(1799.2), 1800);
    EXPECT_EQ(WholeSecondsLeft(42), 42);
    EXPECT_EQ(WholeSecondsLeft(0.001), 1);
    EXPECT_EQ(WholeSecondsLeft(-5), 0);
}
