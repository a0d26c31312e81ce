/*
 * Converts between tick counts, calendar parts and text. Parts become a count of whole days plus
 * the time of day, and SplitDays undoes the day count by peeling off calendar cycles.
 * ParseInvariant moves one cursor through the text and leaves the range checks to FromParts, so
 * text and numeric input obey the same limits. Additions clamp to the range from MinValue to
 * MaxValue.
 */
#include "platform/date_time.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace mossle {

namespace {
// Days before each month of a common year, indexed by month - 1. The thirteenth entry lets
// DaysInMonth subtract neighbours for December too: 365 - 334 = 31.
constexpr std::array<int, 13> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 12/31/9999 23:59:59.9999999

// Counts the leap days of the completed years only: for 2001 that is 2000 * 365 + 500 - 20 + 5 =
// 730485.
int64_t DaysBeforeYear(int year) {
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

struct Ymd { int year, month, day, dayOfYear; };

Ymd SplitDays(int64_t days) {
    // Same decomposition as the proleptic Gregorian calendar by 400/100/4/1 year cycles.
    int64_t n400 = days / 146097; days %= 146097;
    // The last day of a 400-year cycle would divide into a fifth century, and the last day of a
    // leap year into a fifth year, so both quotients stop at 3. Day 146096 gives n100 = 3, n4 =
    // 24, n1 = 3 and 365 days left: 31 December 400.
    int64_t n100 = days / 36524; if (n100 == 4) n100 = 3; days -= n100 * 36524;
    int64_t n4 = days / 1461; days %= 1461;
    int64_t n1 = days / 365; if (n1 == 4) n1 = 3; days -= n1 * 365;
    int year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    int doy = static_cast<int>(days);
    int month = 1;
    bool leap = IsLeapYear(year);
    while (month < 12) {
        // next is the zero-based day of the year on which the following month begins. In a leap
        // year day 59 is below 59 + 1, so the loop stops at February and the day comes out as 59 -
        // 31 + 1 = 29.
        int next = kDaysBeforeMonth[month] + (leap && month >= 2 ? 1 : 0);
        if (doy < next) break;
        ++month;
    }
    int before = kDaysBeforeMonth[month - 1] + (leap && month > 2 ? 1 : 0);
    return {year, month, doy - before + 1, doy + 1};
}
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    int64_t days = DaysBeforeYear(year) + kDaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0) +
                   (day - 1);
    int64_t ticks = days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond +
                    millisecond * 10'000LL;
    return FromTicks(ticks);
}

DateTime DateTime::MaxValue() { return FromTicks(kMaxTicks); }

int DateTime::Year() const { return SplitDays(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return SplitDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return SplitDays(ticks_ / kTicksPerDay).day; }
int DateTime::DayOfYear() const { return SplitDays(ticks_ / kTicksPerDay).dayOfYear; }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left instead of adding first, so a sum past the maximum is not
    // formed.
    if (ticks > 0 && ticks_ > kMaxTicks - ticks) return MaxValue();
    if (ticks < 0 && ticks_ < -ticks) return MinValue();
    return FromTicks(ticks_ + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double ticks = std::round(seconds * 1000.0) * 10'000.0;  // whole milliseconds, like the platform we mimic
    // The negated comparisons also catch NaN, which ends up as MaxValue, and they keep values too
    // large for int64_t away from the cast below.
    if (!(ticks < static_cast<double>(kMaxTicks))) return MaxValue();
    if (!(ticks > -static_cast<double>(kMaxTicks))) return MinValue();
    return AddTicks(static_cast<int64_t>(ticks));
}

std::string DateTime::ToInvariantString() const {
    Ymd d = SplitDays(ticks_ / kTicksPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.month, d.day, d.year, Hour(), Minute(),
                  Second());
    return buf;
}

namespace {
// A tiny cursor over the text with the number and literal readers the formats need.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    void SkipSpaces() { while (i < s.size() && s[i] == ' ') ++i; }
    bool Eat(char c) { if (i < s.size() && s[i] == c) { ++i; return true; } return false; }
    // Stops after maxDigits and leaves further digits unread for the next check to reject. out is
    // written even when too few digits were found.
    bool Number(int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0'); ++i; ++n;
        }
        out = v;
        return n >= minDigits;
    }
    bool AtEnd() const { return i == s.size(); }
};

bool ReadTime(Cursor& c, int& h, int& mi, int& se) {
    se = 0;
    if (!c.Number(1, 2, h) || !c.Eat(':') || !c.Number(1, 2, mi)) return false;
    if (c.Eat(':') && !c.Number(1, 2, se)) return false;
    // A fraction is checked for form but its value is dropped.
    if (c.Eat('.')) { int frac; if (!c.Number(1, 7, frac)) return false; }
    c.SkipSpaces();
    if (c.i + 2 <= c.s.size()) {
        std::string_view ampm = c.s.substr(c.i, 2);
        bool am = ampm == "AM" || ampm == "am", pm = ampm == "PM" || ampm == "pm";
        if (am || pm) {
            if (h < 1 || h > 12) return false;
            // The remainder maps 12 to 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
            // 12 and 3 PM gives 15.
            h = (h % 12) + (pm ? 12 : 0);
            c.i += 2;
        }
    }
    return true;
}
}  // namespace

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    Cursor c{text};
    c.SkipSpaces();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    size_t start = c.i;
    int first;
    if (!c.Number(1, 4, first)) return std::nullopt;
    if (c.i - start == 4 && c.Eat('-')) {  // ISO form
        y = first;
        if (!c.Number(1, 2, mo) || !c.Eat('-') || !c.Number(1, 2, d)) return std::nullopt;
        // Without a 'T', the comma expression skips spaces and asks whether text is left. A bare
        // date has none and keeps midnight.
        if (c.Eat('T') || (c.SkipSpaces(), !c.AtEnd())) {
            c.SkipSpaces();
            if (!ReadTime(c, h, mi, se)) return std::nullopt;
        }
    } else {
        mo = first;
        if (!c.Eat('/') || !c.Number(1, 2, d) || !c.Eat('/') || !c.Number(4, 4, y)) return std::nullopt;
        c.SkipSpaces();
        if (!c.AtEnd() && !ReadTime(c, h, mi, se)) return std::nullopt;
    }
    c.SkipSpaces();
    if (!c.AtEnd()) return std::nullopt;
    // The readers check digits only, so a date such as 02/30/2024 gets this far and is refused
    // here.
    return FromParts(y, mo, d, h, mi, se);
}

}  // namespace mossle
