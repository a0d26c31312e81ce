#pragma once
// A bare game for the saved-record tests: a fresh engine with a seeded random source and hand-driven
// device and unbiased clocks, so a test decides what "now" is on each clock.

#include <memory>

#include "platform/date_time.h"
#include "platform/engine.h"
#include "platform/services/clocks.h"

namespace mossle::testing {

struct HandDeviceClock : DeviceClock {
    DateTime now;
    DateTime Now() const override { return now; }
};

struct HandUnbiasedClock : UnbiasedClock {
    DateTime now;
    DateTime Now() const override { return now; }
};

inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *DateTime::FromParts(year, month, day, hour, minute, second);
}

struct RecordsGame {
    explicit RecordsGame(uint64_t seed = 7, DateTime start = At(2026, 3, 14, 12, 0, 0)) : engine(seed) {
        auto deviceClock = std::make_unique<HandDeviceClock>();
        auto unbiasedClock = std::make_unique<HandUnbiasedClock>();
        device = deviceClock.get();
        unbiased = unbiasedClock.get();
        engine.Set<DeviceClock>(std::move(deviceClock));
        engine.Set<UnbiasedClock>(std::move(unbiasedClock));
        device->now = start;
        unbiased->now = start;
    }
    // Both clocks move on together, as when time simply passes.
    void Advance(double seconds) {
        device->now = device->now.AddSeconds(seconds);
        unbiased->now = unbiased->now.AddSeconds(seconds);
    }
    DateTime now() const { return device->now; }

    Engine engine;
    HandDeviceClock* device = nullptr;
    HandUnbiasedClock* unbiased = nullptr;
};

}  // namespace mossle::testing
