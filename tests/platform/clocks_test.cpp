/*
 * Checks clocks against time sources the tests set by hand: a device time, seconds since boot and
 * a boot id. BootUnbiasedClock keeps an anchor in the preferences, a device time paired with boot
 * seconds, and reads as the anchor plus the boot seconds passed since, so moving the device clock
 * doesn't shift it. A new boot id or an unusable anchor makes it start again from the device time.
 * VirtualClock drives engine frames and both clock interfaces together, while the Unix conversion
 * follows the process's TZ setting.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "memory_file_system.h"
#include "platform/log.h"
#include "platform/services/boot_unbiased_clock.h"
#include "platform/services/preference_store.h"
#include "platform/services/system_device_clock.h"
#include "platform/services/virtual_clock.h"

using namespace mossle;

namespace {
// Dereferences the result of FromParts unchecked, so the arguments must form a real date.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

struct FakeDevice : DeviceClock {
    DateTime now;
    DateTime Now() const override { return now; }
};
// A test plays a reboot by changing id and setting seconds back to a small number.
struct FakeBoot : BootTimeSource {
    double seconds = 1000;
    std::string id = "boot-a";
    double SecondsSinceBoot() const override { return seconds; }
    std::string BootId() const override { return id; }
};

struct UnbiasedFixture : ::testing::Test {
    // Order matters: prefs is built from files and log, so both must be declared before it.
    test::MemoryFileSystem files;
    Logger log;
    PreferenceStore prefs{files, log};
    FakeDevice device;
    FakeBoot boot;
    void SetUp() override { device.now = At(2024, 3, 10, 12); }
};
}  // namespace

TEST_F(UnbiasedFixture, StandsStillWhenTheDeviceClockJumpsAndMovesWithBootTime) {
    BootUnbiasedClock clock(device, boot, prefs);
    // Fixes the anchor while the device still reads 12:00 and boot time is 1000; the jump comes
    // afterwards.
    clock.Touch();
    device.now = device.now.AddDays(3);  // the player moves the clock forward
    EXPECT_EQ(clock.Now(), At(2024, 3, 10, 12));
    boot.seconds += 90;
    EXPECT_EQ(clock.Now(), At(2024, 3, 10, 12, 1, 30));
}

TEST_F(UnbiasedFixture, KeepsItsAnchorAcrossStartsOfOneBootAndReanchorsAfterAReboot) {
    { BootUnbiasedClock first(device, boot, prefs); first.Touch(); }
    prefs.Load();  // the anchor was saved to the file, not only kept in memory

    device.now = At(2030, 1, 1);  // moved while the game was closed
    boot.seconds += 60;
    BootUnbiasedClock sameBoot(device, boot, prefs);
    // 60 boot seconds after the 12:00 anchor is 12:01, whatever the device says.
    EXPECT_EQ(sameBoot.Now(), At(2024, 3, 10, 12, 1, 0));

    // Seconds counted in another boot can't be compared with the stored ones, so the new id forces
    // a fresh anchor at the device time.
    boot.id = "boot-b";
    boot.seconds = 5;
    BootUnbiasedClock afterReboot(device, boot, prefs);
    EXPECT_EQ(afterReboot.Now(), At(2030, 1, 1));
    EXPECT_EQ(prefs.GetString(BootUnbiasedClock::kBootIdKey), "boot-b");
}

TEST_F(UnbiasedFixture, ReanchorsOnAStoredAnchorThatCannotBeRight) {
    struct Case { const char* ticks; const char* bootSeconds; };
    // Ticks that don't parse, a boot time of 1e9 when only 1000 s have passed, negative ticks, and
    // nan, which slips through simple range checks because its ordered comparisons are false. The
    // stored boot id matches, so the bad values alone must cause the new anchor.
    for (auto c : {Case{"garbage", "10"}, Case{"5", "1e9"}, Case{"-3", "10"}, Case{"5", "nan"}}) {
        SCOPED_TRACE(std::string(c.ticks) + " / " + c.bootSeconds);
        prefs.SetString(BootUnbiasedClock::kBootIdKey, boot.id);
        prefs.SetString(BootUnbiasedClock::kAnchorDeviceKey, c.ticks);
        prefs.SetString(BootUnbiasedClock::kAnchorBootKey, c.bootSeconds);
        BootUnbiasedClock clock(device, boot, prefs);
        EXPECT_EQ(clock.Now(), device.now);
    }
}

// The clocks go back an hour overnight: a day later the device reads 11:00, and so must the unbiased
// clock, which measured a day of real time. (A POSIX zone rule needs no zone files.)
TEST_F(UnbiasedFixture, FollowsTheLocalZoneAcrossAChangeOfSummerTime) {
    const char* before = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    device.now = At(2025, 10, 25, 12);
    {
        BootUnbiasedClock clock(device, boot, prefs);
        clock.Touch();
        boot.seconds += 86400;
        device.now = At(2025, 10, 26, 11);
        // Noon in summer time is 10:00 UTC; 86400 s later it is 10:00 UTC again, which is 11:00 in
        // winter time.
        EXPECT_EQ(clock.Now(), device.now);
    }
    if (before) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(VirtualClock, DrivesFramesDeviceAndUnbiasedClocks) {
    Engine engine;
    auto& clock = engine.Add<VirtualClock>(At(2024, 5, 1, 8));
    clock.Install(engine);
    auto& device = engine.Get<DeviceClock>();
    auto& unbiased = engine.Get<UnbiasedClock>();

    clock.AdvanceFrames(engine, 2.0, 0.5);
    EXPECT_EQ(engine.time().frameCount, 4);
    EXPECT_DOUBLE_EQ(engine.time().time, 2.0);
    EXPECT_EQ(device.Now(), At(2024, 5, 1, 8, 0, 2));
    EXPECT_EQ(unbiased.Now(), At(2024, 5, 1, 8, 0, 2));

    clock.JumpDevice(-3600);   // clock device -3600
    clock.JumpUnbiased(600);   // clock unbiased +600
    clock.Advance(1);
    EXPECT_EQ(device.Now(), At(2024, 5, 1, 7, 0, 3));
    // The jumps are independent: from 8:00:02, plus ten minutes and one second is 8:10:03, while
    // the device went back an hour to 7:00:03.
    EXPECT_EQ(unbiased.Now(), At(2024, 5, 1, 8, 10, 3));
}

TEST(SystemDeviceClock, ConvertsThroughTheLocalTimeZone) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(LocalDateTimeFromUnix(0.5), At(1970, 1, 1).AddSeconds(0.5));
    EXPECT_EQ(LocalDateTimeFromUnix(1700000000), At(2023, 11, 14, 22, 13, 20));
}
