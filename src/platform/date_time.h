#pragma once
// Local wall-clock date-times as the game stores them: 100 ns ticks counted from 1 January of year 1,
// no time zone. Values are plain and cheap to copy. Nothing here reads a clock: the device clock and the
// unbiased clock (services/clock.h) hand out DateTime values, so tests decide what "now" is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mossle {

// A span of time in 100 ns ticks, as the difference of two date-times.
struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * kTicksPerSecond)}; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }
    // Whole components, truncated toward zero like the clock texts of the game expect.
    constexpr int Days() const { return static_cast<int>(ticks / (kTicksPerSecond * 86400)); }
    constexpr int Hours() const { return static_cast<int>(ticks / (kTicksPerSecond * 3600) % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / (kTicksPerSecond * 60) % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

    constexpr DateTime() = default;  // MinValue
    static constexpr DateTime FromTicks(int64_t ticks) { DateTime d; d.ticks_ = ticks; return d; }
    // Builds a date-time from its parts; parts out of range give nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 3600) % 24); }
    int Minute() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 60) % 60); }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / 10'000 % 1000); }
    int DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }  // 0 = Sunday
    int DayOfYear() const;
    DateTime Date() const { return FromTicks(ticks_ - ticks_ % kTicksPerDay); }

    // Arithmetic saturates at MinValue/MaxValue instead of wrapping.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    DateTime WithoutFraction() const { return FromTicks(ticks_ - ticks_ % kTicksPerSecond); }

    TimeSpan operator-(const DateTime& o) const { return {ticks_ - o.ticks_}; }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "MM/dd/yyyy HH:mm:ss", the invariant general form the save file stores.
    std::string ToInvariantString() const;
    // Reads the invariant forms: "M/d/yyyy H:mm[:ss]" (optionally with AM/PM), "M/d/yyyy" and
    // "yyyy-MM-dd[ T]HH:mm[:ss]". Anything else gives nullopt.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

private:
    int64_t ticks_ = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace mossle
