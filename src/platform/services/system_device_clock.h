#pragma once
// The device clock of a desktop: the local wall time the machine shows, as a DateTime.
//
// Rules: reads the system clock on every call (the only place outside tests that does), converting
// through the local time zone, so a player who moves the clock or travels sees it here at once.

#include "platform/services/clocks.h"

namespace mossle {

class SystemDeviceClock final : public DeviceClock {
public:
    DateTime Now() const override;
};

// Local wall time for a count of seconds (with fraction) since the Unix epoch, in the zone in force now
// (re-read on every call, so a change of zone shows at once).
DateTime LocalDateTimeFromUnix(double unixSeconds);
// The other way: seconds since the Unix epoch of a local wall time (an hour that occurs twice, as the
// clocks go back, reads as its first occurrence).
double UnixFromLocalDateTime(DateTime local);

}  // namespace mossle
