#pragma once
// The unbiased clock of a desktop: local wall time that moving the device clock does not move.
//
// Rules: the clock is anchored once per boot of the machine: it notes the device time and the time
// since boot (CLOCK_BOOTTIME, which keeps counting through suspend) and stores both, with the boot id,
// in the preference store. From then on Now() = anchored device time + (time since boot − anchored
// time since boot). The anchor is kept as an instant (seconds since the Unix epoch) and turned into local
// wall time on every read, so a change of time zone or of summer time moves the clock's local reading
// as it moves the device's, never the time that passed. A later start in the same boot reuses the stored anchor; after a reboot (another
// boot id) or with a stored anchor that cannot be right, it re-anchors on the device clock. Touch()
// anchors it; Now() anchors on first use too. Main thread only.

#include <optional>
#include <string>

#include "platform/services/clocks.h"

namespace mossle {

class PreferenceStore;

// Where the time since boot and the boot's identity come from (fake in tests).
class BootTimeSource {
public:
    virtual ~BootTimeSource() = default;
    virtual double SecondsSinceBoot() const = 0;
    virtual std::string BootId() const = 0;
};

// CLOCK_BOOTTIME and /proc/sys/kernel/random/boot_id.
class SystemBootTimeSource final : public BootTimeSource {
public:
    double SecondsSinceBoot() const override;
    std::string BootId() const override;
};

class BootUnbiasedClock final : public UnbiasedClock {
public:
    static constexpr const char* kAnchorDeviceKey = "unbiased.anchorUnixSeconds";
    static constexpr const char* kAnchorBootKey = "unbiased.anchorBootSeconds";
    static constexpr const char* kBootIdKey = "unbiased.bootId";

    // Keeps references to all three; they must outlive the clock.
    BootUnbiasedClock(const DeviceClock& device, const BootTimeSource& boot, PreferenceStore& prefs);

    DateTime Now() const override;
    void Touch() override;

private:
    struct Anchor {
        double unixSeconds = 0;  // the device's time at anchoring, as an instant
        double bootSeconds = 0;
    };
    const Anchor& EnsureAnchored() const;
    std::optional<Anchor> StoredAnchor(const std::string& bootId, double bootNow) const;

    const DeviceClock& device_;
    const BootTimeSource& boot_;
    PreferenceStore& prefs_;
    mutable std::optional<Anchor> anchor_;
};

}  // namespace mossle
