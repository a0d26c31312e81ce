#include "platform/services/system_device_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace mossle {

DateTime LocalDateTimeFromUnix(double unixSeconds) {
    double whole = std::floor(unixSeconds);
    time_t t = static_cast<time_t>(whole);
    tm local{};
    localtime_r(&t, &local);
    auto date = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, std::min(local.tm_sec, 59));
    if (!date) return DateTime::MinValue();
    return date->AddTicks(static_cast<int64_t>((unixSeconds - whole) * DateTime::kTicksPerSecond));
}

DateTime SystemDeviceClock::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return LocalDateTimeFromUnix(static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9);
}

}  // namespace mossle
