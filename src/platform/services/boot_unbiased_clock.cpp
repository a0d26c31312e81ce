#include "platform/services/boot_unbiased_clock.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/services/preference_store.h"
#include "platform/services/system_device_clock.h"

namespace mossle {

double SystemBootTimeSource::SecondsSinceBoot() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

std::string SystemBootTimeSource::BootId() const {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;  // empty where the kernel does not say: every start then counts as a new boot
}

BootUnbiasedClock::BootUnbiasedClock(const DeviceClock& device, const BootTimeSource& boot, PreferenceStore& prefs)
    : device_(device), boot_(boot), prefs_(prefs) {}

std::optional<BootUnbiasedClock::Anchor> BootUnbiasedClock::StoredAnchor(const std::string& bootId,
                                                                         double bootNow) const {
    if (bootId.empty() || prefs_.GetString(kBootIdKey) != bootId) return std::nullopt;
    std::string instantText = prefs_.GetString(kAnchorDeviceKey);
    Anchor a;
    auto [end, ec] = std::from_chars(instantText.data(), instantText.data() + instantText.size(), a.unixSeconds);
    // No desktop clock reads a time before 1970.
    if (ec != std::errc() || end != instantText.data() + instantText.size() || !(a.unixSeconds >= 0))
        return std::nullopt;
    std::string bootText = prefs_.GetString(kAnchorBootKey);
    auto [bootEnd, bootEc] = std::from_chars(bootText.data(), bootText.data() + bootText.size(), a.bootSeconds);
    if (bootEc != std::errc() || bootEnd != bootText.data() + bootText.size()) return std::nullopt;
    // The boot clock never runs backwards within one boot: an anchor from its future is not ours.
    if (!(a.bootSeconds >= 0 && a.bootSeconds <= bootNow)) return std::nullopt;
    return a;
}

const BootUnbiasedClock::Anchor& BootUnbiasedClock::EnsureAnchored() const {
    if (anchor_) return *anchor_;
    std::string bootId = boot_.BootId();
    double bootNow = boot_.SecondsSinceBoot();
    if (auto stored = StoredAnchor(bootId, bootNow)) {
        anchor_ = stored;
        return *anchor_;
    }
    anchor_ = Anchor{UnixFromLocalDateTime(device_.Now()), bootNow};
    // Shortest exact texts, with no locale in them.
    auto text = [](double value) {
        char buffer[64];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, written.ptr);
    };
    prefs_.SetString(kBootIdKey, bootId);
    prefs_.SetString(kAnchorDeviceKey, text(anchor_->unixSeconds));
    prefs_.SetString(kAnchorBootKey, text(bootNow));
    prefs_.Save();  // a crash before the next flush must not re-anchor on a clock the player moved
    return *anchor_;
}

void BootUnbiasedClock::Touch() { EnsureAnchored(); }

DateTime BootUnbiasedClock::Now() const {
    const Anchor& a = EnsureAnchored();
    return LocalDateTimeFromUnix(a.unixSeconds + (boot_.SecondsSinceBoot() - a.bootSeconds));
}

}  // namespace mossle
