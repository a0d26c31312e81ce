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

// Local wall time for a count of seconds (with fraction) since the Unix epoch.
DateTime LocalDateTimeFromUnix(double unixSeconds);

}  // namespace mossle
