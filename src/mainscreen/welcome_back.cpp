/*
 * Compares the state at the moment the player left with the state after the return, and hands the
 * differences to a popup. A departure reaches RememberLeaving through the pause or quit callback;
 * a return reaches CameBack through Awake on a start or OnApplicationPause on a resume, and both
 * paths clear the stored departure first. CameBack drops short absences and otherwise starts
 * TellWhenSettled, which lets the state catch up, builds the news and holds it until CanShow
 * agrees.
 */
#include "mainscreen/welcome_back.h"

#include <cmath>
#include <cstdlib>

#include "bees/bee_state.h"
#include "kit/block_interaction_mask.h"
#include "kit/press_back_key.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "mainscreen/popup_welcome_back.h"
#include "mainscreen/tutorial_controller.h"
#include "oaks/acorn_state.h"
#include "plants/plant_state.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/clocks.h"
#include "platform/services/preference_store.h"
#include "state/data_manager.h"

namespace mossle {

AwaySnapshot AwaySnapshot::Of(const DataManager& state, DateTime unbiasedNow, DateTime deviceNow) {
    AwaySnapshot snapshot;
    snapshot.water = state.waterData.water;
    snapshot.beesWaiting = static_cast<int>(state.beeDatas.beeSummonedDatas.size());
    snapshot.acornBee = state.beeDatas.isBeeWithOakAvailable;
    const auto slots = state.acornStoreData.slots();
    for (size_t i = 0; i < slots.size(); ++i) snapshot.acornStatus[i] = slots[i] ? static_cast<int>(slots[i]->status) : 0;
    snapshot.zezAvailable = state.beeDatas.zezAvailable;
    snapshot.today = state.today;
    snapshot.unbiased = unbiasedNow;
    snapshot.device = deviceNow;
    return snapshot;
}

WelcomeBackNews WelcomeBackNews::Between(const AwaySnapshot& before, const AwaySnapshot& after) {
    WelcomeBackNews news;
    // Only gains count: water going from 10 to 25 gives 15, while 25 to 10 gives 0 instead of a
    // negative refill.
    news.waterRefilled = std::max(0, after.water - before.water);
    news.beesWaiting = std::max(0, after.beesWaiting - before.beesWaiting);
    news.acornBee = !before.acornBee && after.acornBee;
    for (size_t i = 0; i < before.acornStatus.size(); ++i)
        news.acornsHatched += before.acornStatus[i] == static_cast<int>(AcornStatus::Hatching) &&
                              after.acornStatus[i] == static_cast<int>(AcornStatus::Hatched);
    news.zezVisitEnded = before.zezAvailable && !after.zezAvailable;
    news.newDay = after.today != before.today;
    // The device clock's own move: what it went beyond the time that really passed.
    const double moved = (after.device - before.device).TotalSeconds() - (after.unbiased - before.unbiased).TotalSeconds();
    // If one real hour passed and the device clock gained two, moved is 3600 and is kept; a gain
    // of 3700 seconds leaves moved at 100, under the threshold, so the field stays 0. A backward
    // move keeps its minus sign.
    if (std::abs(moved) >= kClockMoveSeconds) news.clockMovedSeconds = std::llround(moved);
    return news;
}

bool WelcomeBackNews::HasNews() const {
    return waterRefilled > 0 || beesWaiting > 0 || acornBee || acornsHatched > 0 || zezVisitEnded || newDay ||
           clockMovedSeconds != 0;
}

// ---- the watch -------------------------------------------------------------------------------------------

namespace {
std::optional<DateTime> ReadTicks(const PreferenceStore& prefs, const char* key) {
    const std::string text = prefs.GetString(key, "");
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long long ticks = std::strtoll(text.c_str(), &end, 10);
    // The number must fill the whole text, so "123x" is refused rather than read as 123; text
    // without digits fails too.
    if (!end || *end != '\0' || ticks <= 0) return std::nullopt;
    return DateTime::FromTicks(ticks);
}
}  // namespace

WelcomeBackWatch& WelcomeBackWatch::Create(Engine& engine) {
    return engine.CreateNode(Layer::World, "WelcomeBackWatch").AddComponent<WelcomeBackWatch>();
}

AwaySnapshot WelcomeBackWatch::SnapshotNow() const {
    // Both clocks are read together, so their differences between two snapshots cover the same
    // span.
    return AwaySnapshot::Of(DataManager::Instance(), engine().Get<UnbiasedClock>().Now(), engine().Get<DeviceClock>().Now());
}

void WelcomeBackWatch::Awake() {
    // A start: the state as loaded is the garden as the player left it, when they left it.
    auto* prefs = engine().TryGet<PreferenceStore>();
    if (!prefs) return;
    const std::optional<DateTime> unbiased = ReadTicks(*prefs, kLeftUnbiasedKey);
    const std::optional<DateTime> device = ReadTicks(*prefs, kLeftDeviceKey);
    // Cleared before the two times are checked, so an unreadable pair is dropped as well.
    Forget();
    if (!unbiased || !device) return;
    // Only the two times come from the store; the figures are those of the loaded state. Anything
    // that updated the state before this point would be missing from the news.
    AwaySnapshot before = SnapshotNow();
    before.unbiased = *unbiased;
    before.device = *device;
    CameBack(before);
}

void WelcomeBackWatch::OnApplicationPause(bool paused) {
    if (paused) {
        RememberLeaving();
        return;
    }
    // A resume without a recorded departure has nothing to compare, and the reset below makes a
    // repeated resume end here too.
    if (!leftAt_) return;
    AwaySnapshot before = *leftAt_;
    leftAt_.reset();
    Forget();
    CameBack(before);
}

void WelcomeBackWatch::OnApplicationQuit() { RememberLeaving(); }

void WelcomeBackWatch::RememberLeaving() {
    // The full snapshot in memory serves a resume; a restart has only the two stored times and
    // takes its figures from the loaded state.
    leftAt_ = SnapshotNow();
    // Written at once: the process may end while it is away.
    if (auto* prefs = engine().TryGet<PreferenceStore>()) {
        prefs->SetString(kLeftUnbiasedKey, std::to_string(leftAt_->unbiased.Ticks()));
        prefs->SetString(kLeftDeviceKey, std::to_string(leftAt_->device.Ticks()));
        prefs->Save();
    }
}

void WelcomeBackWatch::Forget() {
    auto* prefs = engine().TryGet<PreferenceStore>();
    if (!prefs || !prefs->HasKey(kLeftUnbiasedKey)) return;
    prefs->DeleteKey(kLeftUnbiasedKey);
    prefs->DeleteKey(kLeftDeviceKey);
}

void WelcomeBackWatch::CameBack(AwaySnapshot before) {
    const double away = (engine().Get<UnbiasedClock>().Now() - before.unbiased).TotalSeconds();
    // An absence of 599 seconds ends here, 600 goes on. Returning before StopRoutine lets a short
    // absence leave an earlier telling, perhaps still waiting for the hub, untouched.
    if (away < WelcomeBackNews::kAbsenceSeconds) return;
    StopRoutine(telling_);
    telling_ = StartRoutine(TellWhenSettled(before), "welcome back");
}

Routine WelcomeBackWatch::TellWhenSettled(AwaySnapshot before) {
    // The game's own clocks catch up first: refills, summons and hatching within a second, the new day
    // at the hub's next day check.
    co_await WaitSeconds(static_cast<float>(kSettleSeconds));
    // Starts at the 1.5 seconds already spent and grows by 0.25 per check, so at most 38 checks
    // follow before the limit of 11 ends the wait, even if the day never changes.
    double waited = kSettleSeconds;
    while (waited < kLongestSettleSeconds &&
           DataManager::Instance().today != engine().Get<UnbiasedClock>().Now().Date()) {
        co_await WaitSeconds(0.25f);
        waited += 0.25;
    }
    WelcomeBackNews news = WelcomeBackNews::Between(before, SnapshotNow());
    if (!news.HasNews()) co_return;
    news_ = news;
    // The news is fixed by now: what happens while the popup waits for its turn is not added.
    co_await WaitUntil([this] { return CanShow(); });
    if (auto* popup = PopupWelcomeBackController::Instance()) popup->Tell(*news_);
}

bool WelcomeBackWatch::CanShow() const {
    if (DataManager::isPlayingMiniGame() || TutorialController::isInTutorial()) return false;
    // A registered back-key handler is taken as an open popup. A missing back-key controller or
    // mask does not hold the popup back, but a missing hub does.
    if (auto* back = PressBackKeyController::ins(); back && !back->onKeyBackClicked.empty()) return false;
    if (auto* mask = BlockInteractionMaskController::instance(); mask && mask->isShowing()) return false;
    MainUIController* hub = GamePlayScreenManager::Hub();
    return hub && hub->node().activeInHierarchy();
}

}  // namespace mossle
