/*
 * Converts between Unix seconds and local DateTime through the C library's zone rules, carrying
 * the fraction of a second separately because tm holds whole seconds only. SystemDeviceClock feeds
 * the realtime clock through the same conversion.
 */
#include "platform/services/system_device_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace mossle {

DateTime LocalDateTimeFromUnix(double unixSeconds) {
    // Floor, not truncation, keeps the fraction non-negative before 1970: -0.25 splits into -1 and
    // 0.75.
    double whole = std::floor(unixSeconds);
    time_t t = static_cast<time_t>(whole);
    tm local{};
    tzset();  // localtime_r alone may keep the zone it first read
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0. A leap second, reported as 60, is held at 59.
    auto date = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, std::min(local.tm_sec, 59));
    if (!date) return DateTime::MinValue();
    return date->AddTicks(static_cast<int64_t>((unixSeconds - whole) * DateTime::kTicksPerSecond));
}

double UnixFromLocalDateTime(DateTime local) {
    tm parts{};
    parts.tm_year = local.Year() - 1900;
    parts.tm_mon = local.Month() - 1;
    parts.tm_mday = local.Day();
    parts.tm_hour = local.Hour();
    parts.tm_min = local.Minute();
    parts.tm_sec = local.Second();
    parts.tm_isdst = -1;  // the zone decides whether summer time is in force
    tzset();
    time_t whole = mktime(&parts);
    // mktime drops the part second, so it is added back from the ticks.
    return static_cast<double>(whole) +
           static_cast<double>(local.Ticks() % DateTime::kTicksPerSecond) / DateTime::kTicksPerSecond;
}

DateTime SystemDeviceClock::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return LocalDateTimeFromUnix(static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9);
}

}  // namespace mossle
