/*
 * Ties the state root to the engine's life cycle: taking the single place starts the periodic
 * save, going to the background plans reminders and then saves, quitting saves, and coming back
 * cancels the reminders. Planning brings the water stock up to date, gathers lead times in seconds
 * and drops those too near one already recorded in scheduledTimeLefts. Update lets the
 * notifications service post what is due. The developer operations change the same DataManager in
 * memory and write nothing themselves, so their effect reaches the disk with a later save.
 */
#include "state/application_manager.h"

#include <algorithm>
#include <cmath>

#include "bees/bee_state.h"
#include "fashion/fashion_state.h"
#include "oaks/acorn_state.h"
#include "oaks/random_oak_info.h"
#include "plants/plant_state.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/services/clocks.h"
#include "platform/services/local_notifications.h"
#include "platform/services/localization.h"
#include "platform/services/preference_store.h"
#include "platform/tween/tween_system.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

void ApplicationManager::Awake() { ClaimInstance(); }

void ApplicationManager::Init() {
    // Init is public as well as run on taking the place; without this guard a second call would
    // start another AutoSave routine beside the first.
    if (initialized_) return;
    initialized_ = true;
    if (auto* unbiased = engine().TryGet<UnbiasedClock>()) unbiased->Touch();
    engine().runInBackground = true;
    // Called for its effect alone, the result being unused: the state root is in place before the
    // save routine and the cancelling below use it.
    DataManager::Instance();
    TweenSystem::Of(engine());  // tweens recycle their records and die with their targets
    StartRoutine(AutoSave(), "AutoSave");
    CancelAllNotification();
}

void ApplicationManager::OnDestroy() {
    // A second manager that never held the place stops here, so its destruction neither waits for
    // a save nor gives up the place of the one that does.
    if (!isInstance()) return;
    DataManager::WaitForSaves();  // a periodic save may still be writing
    ReleaseInstance();
}

Routine ApplicationManager::AutoSave() {
    for (;;) {
        // The wait comes first, so the first periodic save runs 60 seconds after Init, not during
        // start-up.
        co_await WaitSeconds(kAutoSaveSeconds);
        DataManager::SaveInBackground();
    }
}

void ApplicationManager::OnApplicationPause(bool pause) {
    if (pause) {
        if (paused) return;  // already in the background: saved then
        // Planning must come before the save: it brings the water stock up to date and clears the
        // stored notification ids, and both changes then go into the file written next.
        ScheduleNotifications();
        DataManager::Save();
        if (auto* prefs = engine().TryGet<PreferenceStore>()) prefs->Save();
        // Set last, so that if a save above throws, the flag stays false and another pause call
        // tries again.
        paused = true;
    } else {
        CancelAllNotification();
        paused = false;
    }
}

void ApplicationManager::OnApplicationQuit() { DataManager::Save(); }

void ApplicationManager::Update() {
    if (!isInstance()) return;
    if (auto* notifications = engine().TryGet<LocalNotifications>()) notifications->PostDue();
}

void ApplicationManager::ScheduleNotification(const std::string& title, const std::string& description,
                                              int64_t timeLeft) {
    const float lead = static_cast<float>(timeLeft);
    // A lead closer than 600 s to any recorded one is dropped. With 3600 recorded, 4100 is refused
    // (500 apart) while 4200 passes (exactly 600 apart). The first to come wins, whatever its
    // text.
    for (float recorded : scheduledTimeLefts)
        if (std::fabs(recorded - lead) < kNotificationSpacing) return;
    // Recorded even when no notifications service runs, so the list shows what was planned either
    // way.
    scheduledTimeLefts.push_back(lead);
    if (auto* notifications = engine().TryGet<LocalNotifications>())
        notifications->Schedule(title, description, timeLeft);
}

std::vector<ApplicationManager::Reminder> ApplicationManager::DueReminders() const {
    std::vector<Reminder> reminders;
    DataManager& state = DataManager::Instance();
    const DateTime now = RunningGame::UnbiasedNow();
    WaterData& water = state.waterData;
    // This writes to the shared state although the method is const: the water count and the regain
    // time read below must be those of `now`.
    water.ReCaculateWater(now);
    if (water.water < water.maxWater() && water.timeToRegainWater > now) {
        // Time until the next unit, plus a full interval for each unit after it. With 2 of 5
        // units, 120 s to the next and 300 s per unit: 120 + (5 - 2 - 1) * 300 = 720 s. Rounding
        // up keeps the reminder from coming before the stock is full.
        const double next = (water.timeToRegainWater - now).TotalSeconds();
        const double rest = double(water.maxWater() - water.water - 1) * water.timeFor1Water();
        reminders.push_back({"Notification/WaterFullTitle", "Notification/WaterFull", int64_t(std::ceil(next + rest))});
    }
    for (const AcornSlotData* slot : state.acornStoreData.slots()) {
        if (slot->status != AcornStatus::Hatching) continue;
        const int seconds = slot->SecondsToHatch(now, AcornSlotData::Rounding::Up);
        // An acorn whose wait is already over gives 0 or less here and gets no reminder.
        if (seconds > 0) reminders.push_back({"Notification/AcornHatchedTitle", "Notification/AcornHatched", seconds});
    }
    return reminders;
}

void ApplicationManager::ScheduleNotifications() {
    // An exception here is logged and goes no further, because OnApplicationPause calls this just
    // before saving: a failed reminder must not cost the player the save.
    try {
        // Lead times of an earlier trip to the background would otherwise suppress new reminders
        // that happen to fall near them.
        scheduledTimeLefts.clear();
        CancelAllNotification();
        if (!DataManager::Instance().isNotificationEnabled) return;
        // The water reminder is first in the list, so an acorn hatching within 600 s of it is the
        // one dropped.
        for (const Reminder& r : DueReminders())
            ScheduleNotification(Translate(engine(), r.titleTerm), Translate(engine(), r.descriptionTerm), r.timeLeft);
    } catch (const std::exception& e) {
        engine().log().Info(std::string("Notifications: ") + e.what());
    }
}

void ApplicationManager::CancelAllNotification() {
    if (DataManager::HasInstance()) DataManager::Instance().androidLocalNotificationIds.clear();
    if (auto* notifications = engine().TryGet<LocalNotifications>()) notifications->CancelAll();
}

void ApplicationManager::CheatGoldDiamond() {
    DataManager& root = DataManager::Instance();
    // Both amounts are set, not added to, so repeated use cannot run past the number.
    root.bean = 99999999;
    root.goldFish = 99999999;
}

// The panel's time scale stays between 1/1024 and 1024: doubling past that would reach infinity, and
// halving would stick at 0, where doubling can never bring it back.
void ApplicationManager::DoubleTimeScale() {
    engine().SetTimeScale(std::clamp(engine().time().timeScale * 2.0f, kMinTimeScale, kMaxTimeScale));
}
void ApplicationManager::ReduceTimeScaleByHalf() {
    engine().SetTimeScale(std::clamp(engine().time().timeScale * 0.5f, kMinTimeScale, kMaxTimeScale));
}

void ApplicationManager::DeleteFashionPotData() {
    DataManager& root = DataManager::Instance();
    // The holder stays and only its inner data is dropped, so the null tests on the holder
    // elsewhere still pass.
    if (root.fashionPotDatas) root.fashionPotDatas->fashionPotDatas.reset();
}

namespace {
constexpr int kRandomBatch = 10;
// The cast relies on the ranks being numbered from 0 in the order S, A, B and so on: a count of 3
// gives S, A or B, a count of 5 all ranks down to D.
RandomOakRarity RandomRank(Random& random, int ranks) { return static_cast<RandomOakRarity>(random.Range(0, ranks)); }
}  // namespace

void ApplicationManager::Random10Bees() {
    const GameInformation* content = GameInformation::Instance();
    if (!content) return;
    DataManager& root = DataManager::Instance();
    for (int i = 0; i < kRandomBatch; ++i) {
        RandomOakRarity rank = RandomRank(engine().random(), 5);
        root.beeDatas.AddBee(BeeDatas::GenerateNewBee(rank, content->beeInfos, content->randomOakInfo.beeRandomOakInfo,
                                                      engine().random()));
    }
}

void ApplicationManager::Random10Pots() {
    const GameInformation* content = GameInformation::Instance();
    DataManager& root = DataManager::Instance();
    if (!content || !root.fashionPotDatas) return;
    for (int i = 0; i < kRandomBatch; ++i) {
        RandomOakRarity rank = RandomRank(engine().random(), 5);
        // The generator may return nothing for a rank; that turn is then skipped without a retry,
        // so a batch can add fewer than ten. Hats, skins and tails work the same way.
        if (auto pot = FashionPotDatas::GenerateNewFashionPot(rank, content->fashionPotInfos,
                                                              content->randomOakInfo.potRandomOakInfo, engine().random()))
            root.fashionPotDatas->AddNewFashionPot(std::move(*pot));
    }
}

void ApplicationManager::Random10Hat() {
    const GameInformation* content = GameInformation::Instance();
    DataManager& root = DataManager::Instance();
    if (!content || !root.fashionHatDatas) return;
    for (int i = 0; i < kRandomBatch; ++i) {
        RandomOakRarity rank = RandomRank(engine().random(), 5);
        if (auto hat = FashionHatDatas::GenerateNewFashionHat(rank, content->fashionHatInfos,
                                                              content->randomOakInfo.accessoriesRandomOakInfo, engine().random()))
            root.fashionHatDatas->AddNewFashionHat(std::move(*hat));
    }
}

void ApplicationManager::Random10Skin() {
    const GameInformation* content = GameInformation::Instance();
    DataManager& root = DataManager::Instance();
    if (!content || !root.fashionSkinDatas) return;
    for (int i = 0; i < kRandomBatch; ++i) {
        // Only three ranks are drawn for skins, where the other batches draw from five.
        RandomOakRarity rank = RandomRank(engine().random(), 3);
        if (auto skin = FashionSkinDatas::GenerateNewFashionSkin(rank, content->fashionSkinInfos,
                                                                 content->randomOakInfo.accessoriesRandomOakInfo, engine().random()))
            root.fashionSkinDatas->AddNewFashionSkin(std::move(*skin));
    }
}

void ApplicationManager::Random10Tail() {
    const GameInformation* content = GameInformation::Instance();
    DataManager& root = DataManager::Instance();
    if (!content || !root.fashionTailDatas) return;
    for (int i = 0; i < kRandomBatch; ++i) {
        RandomOakRarity rank = RandomRank(engine().random(), 5);
        if (auto tail = FashionTailDatas::GenerateNewFashionTail(rank, content->fashionTailInfos,
                                                                 content->randomOakInfo.accessoriesRandomOakInfo, engine().random()))
            root.fashionTailDatas->AddNewFashionTail(std::move(*tail));
    }
}

std::vector<DeveloperOperation> DeveloperOperations(ApplicationManager& m) {
    return {
        {"CheatGoldDiamond", [&m] { m.CheatGoldDiamond(); }},
        {"DoubleTimeScale", [&m] { m.DoubleTimeScale(); }},
        {"ReduceTimeScaleByHalf", [&m] { m.ReduceTimeScaleByHalf(); }},
        {"DeleteFashionPotData", [&m] { m.DeleteFashionPotData(); }},
        {"Random10Bees", [&m] { m.Random10Bees(); }},
        {"Random10Pots", [&m] { m.Random10Pots(); }},
        {"Random10Hat", [&m] { m.Random10Hat(); }},
        {"Random10Skin", [&m] { m.Random10Skin(); }},
        {"Random10Tail", [&m] { m.Random10Tail(); }},
    };
}

}  // namespace mossle
