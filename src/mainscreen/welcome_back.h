#pragma once
// Welcome back: after an absence of ten minutes or more on the unbiased clock (the game closed, or in
// the background), one popup tells what happened meanwhile: water refilled, bees waiting, the acorn bee,
// acorns hatched, Zez's visit ended, the new day, and a device clock that moved back or forward.
//
// Rules: it only tells. Its figures are the state's own changes: a snapshot of the state when the
// player left (the state as loaded, for a closed game; as it stood when the game went to the
// background) against the state once the game's own clocks have caught up (a second and a half after
// the return, longer while the new day's check is still due), never a second run of any rule. The time
// the player left is kept in the preference store ("welcome.leftUnbiased", "welcome.leftDevice", in
// ticks) when the game goes to the background or quits, and consumed when it comes back. A move of the
// device clock is its change minus the unbiased clock's over the same absence, named when it is five
// minutes or more. A jump of the clocks while the game stays in front is play time, not an absence. The
// popup waits politely: it opens only when the hub is shown, no other popup is open, the tutorial and
// the mini-games are not running and no mask is up; a return with nothing to tell opens nothing. Main
// thread.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/date_time.h"
#include "platform/routine.h"

namespace mossle {

class DataManager;
class PopupWelcomeBackController;

// What the welcome compares: a few figures of the state, and both clocks, at one moment.
struct AwaySnapshot {
    int water = 0;
    int beesWaiting = 0;
    bool acornBee = false;
    std::array<int, 4> acornStatus{};  // AcornStatus of each slot
    bool zezAvailable = false;
    DateTime today;
    DateTime unbiased, device;

    static AwaySnapshot Of(const DataManager& state, DateTime unbiasedNow, DateTime deviceNow);
};

// What happened between two snapshots; each line of the popup only when it happened.
struct WelcomeBackNews {
    int waterRefilled = 0;
    int beesWaiting = 0;   // bees summoned meanwhile, still waiting to be caught
    bool acornBee = false; // the acorn bee came
    int acornsHatched = 0;
    bool zezVisitEnded = false;
    bool newDay = false;
    int64_t clockMovedSeconds = 0;  // the device clock's move: below 0 back, above 0 forward (0 when small)

    static constexpr double kAbsenceSeconds = 600;
    static constexpr double kClockMoveSeconds = 300;

    static WelcomeBackNews Between(const AwaySnapshot& before, const AwaySnapshot& after);
    bool HasNews() const;
};

class WelcomeBackWatch final : public Behaviour {
public:
    static constexpr const char* kLeftUnbiasedKey = "welcome.leftUnbiased";
    static constexpr const char* kLeftDeviceKey = "welcome.leftDevice";
    static constexpr double kSettleSeconds = 1.5;
    static constexpr double kLongestSettleSeconds = 11;  // the hub's day check comes every 10 s

    // Made by the main scene before the hub, so it sees the state as loaded.
    static WelcomeBackWatch& Create(Engine& engine);

    // The news last shown (or about to be), for tests and the popup.
    const std::optional<WelcomeBackNews>& news() const { return news_; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    AwaySnapshot SnapshotNow() const;
    void RememberLeaving();
    void Forget();
    void CameBack(AwaySnapshot before);
    Routine TellWhenSettled(AwaySnapshot before);
    bool CanShow() const;

    std::optional<AwaySnapshot> leftAt_;  // set while in the background
    std::optional<WelcomeBackNews> news_;
    RoutineHandle telling_;
};

}  // namespace mossle
