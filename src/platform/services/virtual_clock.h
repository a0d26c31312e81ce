#pragma once
// One virtual time for tests and the automation driver, behind both clocks and the engine's frames.
//
// Rules: the virtual time starts at a chosen local date-time and moves only when told. Advance(s)
// moves all of it; AdvanceFrames(engine, s) also ticks the engine in frame steps so routines, timers
// and clocks agree. The device clock reads the virtual time plus an offset the test may jump (the
// player moving the clock); the unbiased clock reads the virtual time plus its own offset, so a device
// jump leaves it still. Install() registers the two clock facets with the engine; they share the
// virtual time with this object, so any of them may be destroyed first. Main thread only.

#include <memory>

#include "platform/services/clocks.h"

namespace mossle {

// The shared virtual time; offsets apply to the whole elapsed time so long runs do not drift.
struct VirtualTimeState {
    DateTime start;
    double elapsed = 0;
    double deviceOffset = 0;
    double unbiasedOffset = 0;
    DateTime Device() const { return start.AddSeconds(elapsed + deviceOffset); }
    DateTime Unbiased() const { return start.AddSeconds(elapsed + unbiasedOffset); }
};

class VirtualClock final : public EngineService {
public:
    explicit VirtualClock(DateTime start);

    // Registers DeviceClock and UnbiasedClock services that read this clock.
    void Install(Engine& engine);
    std::unique_ptr<DeviceClock> MakeDeviceClock() const;
    std::unique_ptr<UnbiasedClock> MakeUnbiasedClock() const;

    void Advance(double seconds);
    // Ticks the engine forward `seconds` in steps of at most frameSeconds, moving the time before each tick.
    void AdvanceFrames(Engine& engine, double seconds, double frameSeconds = 1.0 / 60.0);

    void JumpDevice(double seconds);    // "clock device ±S"
    void JumpUnbiased(double seconds);  // "clock unbiased ±S"

    DateTime DeviceNow() const;
    DateTime UnbiasedNow() const;
    double elapsedSeconds() const { return state_->elapsed; }

private:
    std::shared_ptr<VirtualTimeState> state_;
};

}  // namespace mossle
