/*
 * Keeps one time state behind a shared pointer and hands out device and unbiased clocks that read
 * it. Advance moves the elapsed time both clocks share, while each Jump call changes only its own
 * clock's offset, so a change shows in every clock made here at its next Now.
 */
#include "platform/services/virtual_clock.h"

#include <algorithm>

namespace mossle {

namespace {
class VirtualDeviceClock final : public DeviceClock {
public:
    // The clocks hold the state as const: they can read the time but not move it.
    explicit VirtualDeviceClock(std::shared_ptr<const VirtualTimeState> s) : state_(std::move(s)) {}
    DateTime Now() const override { return state_->Device(); }

private:
    std::shared_ptr<const VirtualTimeState> state_;
};

class VirtualUnbiasedClock final : public UnbiasedClock {
public:
    explicit VirtualUnbiasedClock(std::shared_ptr<const VirtualTimeState> s) : state_(std::move(s)) {}
    DateTime Now() const override { return state_->Unbiased(); }

private:
    std::shared_ptr<const VirtualTimeState> state_;
};
}  // namespace

VirtualClock::VirtualClock(DateTime start) : state_(std::make_shared<VirtualTimeState>()) { state_->start = start; }

void VirtualClock::Install(Engine& engine) {
    engine.Set<DeviceClock>(MakeDeviceClock());
    engine.Set<UnbiasedClock>(MakeUnbiasedClock());
}

std::unique_ptr<DeviceClock> VirtualClock::MakeDeviceClock() const {
    return std::make_unique<VirtualDeviceClock>(state_);
}
std::unique_ptr<UnbiasedClock> VirtualClock::MakeUnbiasedClock() const {
    return std::make_unique<VirtualUnbiasedClock>(state_);
}

// Negative amounts count as zero, so elapsed time never runs backwards; only the Jump calls can
// turn a clock back.
void VirtualClock::Advance(double seconds) { state_->elapsed += std::max(0.0, seconds); }

void VirtualClock::AdvanceFrames(Engine& engine, double seconds, double frameSeconds) {
    // A step of zero or less would never use up the remaining time, and the loop would not end.
    if (frameSeconds <= 0) frameSeconds = 1.0 / 60.0;
    double left = seconds;
    // The small threshold keeps rounding residue from causing an extra tick. Advancing 0.05 in
    // frames of 0.02 ticks 0.02, 0.02 and 0.01.
    while (left > 1e-9) {
        double step = std::min(left, frameSeconds);
        Advance(step);
        engine.Tick(static_cast<float>(step));
        left -= step;
    }
}

// Jumps add up: 3600 and then -600 leaves the device 3000 seconds ahead.
void VirtualClock::JumpDevice(double seconds) { state_->deviceOffset += seconds; }
void VirtualClock::JumpUnbiased(double seconds) { state_->unbiasedOffset += seconds; }

DateTime VirtualClock::DeviceNow() const { return state_->Device(); }
DateTime VirtualClock::UnbiasedNow() const { return state_->Unbiased(); }

}  // namespace mossle
