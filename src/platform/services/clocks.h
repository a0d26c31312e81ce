#pragma once
// The two clocks the game reads.
//
// Rules: the device clock is the local wall time the player's device shows; the player may move it. The
// unbiased clock also reads local wall time but follows the time the machine has been running, so moving
// the device clock does not move it (after a reboot it re-anchors on the device clock). Game code never
// reads the system clock directly: it asks these services, so tests decide what "now" is.

#include "platform/date_time.h"
#include "platform/engine.h"

namespace mossle {

class DeviceClock : public EngineService {
public:
    virtual DateTime Now() const = 0;
};

class UnbiasedClock : public EngineService {
public:
    virtual DateTime Now() const = 0;
    // Starts measuring (the first call anchors the clock); later calls do nothing.
    virtual void Touch() {}
};

}  // namespace mossle
