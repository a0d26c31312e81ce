// A seeded day of rough play: 24 virtual hours in which both clocks jump back and forth across midnight
// and by an hour, the can is dropped by a window hidden mid-drag, hearts are given and the game is quit
// at random moments and opened again. Whatever happens, no reward is paid twice or lost, the missions of
// a day are never drawn again within it, water is never behind what the refill rule gives, and no press
// outlives a hide.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "events/mission_state.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "kit/rewards.h"
#include "kit/watering.h"
#include "plants/sill_fixture.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/services/clocks.h"
#include "platform/services/virtual_clock.h"

using namespace mossle;

namespace {

// A day's list as the player sees it: kinds, targets and rewards, in order.
std::string ListOf(const MissionData& missions) {
    std::string list;
    for (const MissionDetail& m : *missions.missions)
        list += std::to_string(static_cast<int>(m.type)) + "/" + std::to_string(m.valueTarget) + "/" +
                std::to_string(static_cast<int>(m.reward.type)) + "x" + std::to_string(m.reward.quantity) + ";";
    return list;
}

// Waterings of rewards turned away by a full plant, as a log line tells them (the can's own are its own).
int TurnedAway(const std::string& line) {
    const auto at = line.find("drinks no more; ");
    if (at == std::string::npos || line.find("from the can") != std::string::npos) return 0;
    return std::stoi(line.substr(at + 16));
}

struct Play {
    TempFolder folder;
    TestGame::Options options;
    std::unique_ptr<TestGame> game;
    Node* listener = nullptr;
    int unitsTaken = 0;      // this session's units that reached the plant
    int rewardUnits = 0;     // of every session, the units of rewards that reached the plant
    int turnedAway = 0;
    int given = 0;           // waterings the rewards gave
    double unbiasedAhead = 0, deviceAhead = 0;  // where the clocks stood when the game closed

    Play() {
        options.dataDir = folder.path();
        Open();
    }
    DataManager& state() { return game->state(); }
    DateTime DeviceNow() { return game->engine().Get<DeviceClock>().Now(); }
    DateTime UnbiasedNow() { return game->engine().Get<UnbiasedClock>().Now(); }

    // Listening from before the boot: what an earlier game left owed pours as the main scene starts.
    void Open() {
        TestGame::Options unbooted = options;
        unbooted.boot = false;
        game = std::make_unique<TestGame>(unbooted);
        unitsTaken = 0;
        listener = &game->engine().CreateNode(Layer::World, "listener");
        game->engine().DontDestroyOnLoad(*listener);
        WateringListeners::Of(game->engine()).unitTaken.AddListener(Bind(listener, [this] { ++unitsTaken; }));
        game->engine().log().AddSink([this](LogLevel, const std::string& line) { turnedAway += TurnedAway(line); });
        game->session().Boot();
        ASSERT_TRUE(game->BootToMainScene());
        game->Frames(2);
    }
    // The game quits (its quit save written) and opens again on clocks that went on where they were.
    void QuitAndReopen() {
        const DateTime device = DeviceNow(), unbiased = UnbiasedNow();
        CloseSession();
        ASSERT_TRUE(game->session().Quit());
        game.reset();
        Open();
        game->session().ShiftDeviceClock((device - DeviceNow()).TotalSeconds());
        game->session().ShiftUnbiasedClock((unbiased - UnbiasedNow()).TotalSeconds());
    }
    void CloseSession() {
        rewardUnits += unitsTaken;
        unitsTaken = 0;
    }
};

}  // namespace

// Under AddressSanitizer a frame costs some twenty times as much: a quarter of the day keeps the sanitizer
// run within its time and still plays every kind of move many times over.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kHoursPlayed = 6;
#else
constexpr double kHoursPlayed = 24;
#endif

TEST(SeededAttackPlay, ADayOfClockJumpsHiddenDragsAndQuickQuitsKeepsEveryPromise) {
    for (uint64_t seed : {1u}) {
        SCOPED_TRACE(seed);
        Play play;
        Random random(seed);
        std::map<int64_t, std::string> listOfDay;            // missionsDay -> the list drawn for it
        std::set<std::pair<int64_t, size_t>> claimed;         // (missionsDay, index)
        double played = 0;
        bool dayBack = false;  // the device clock stands a day behind
        double hourOff = 0;    // both clocks stand an hour off
        while (played < kHoursPlayed * 3600.0) {
            TestGame& game = *play.game;
            DataManager& state = play.state();
            const int action = random.Range(0, 7);
            if (action == 0) {  // time passes
                const double step = random.Range(1800, 5400);
                game.session().ShiftDeviceClock(step);
                game.session().ShiftUnbiasedClock(step);
                played += step;
            } else if (action == 1) {  // the device clock set a day back, or put right again
                const double day = dayBack ? 86400 : -86400;
                dayBack = !dayBack;
                game.session().ShiftDeviceClock(day);
            } else if (action == 2) {  // both clocks an hour back or forward (daylight saving), within an hour
                const double hour = hourOff == 0 ? (random.Range(0, 2) == 0 ? -3600 : 3600) : -hourOff;
                hourOff += hour;
                game.session().ShiftDeviceClock(hour);
                game.session().ShiftUnbiasedClock(hour);
            } else if (action == 3 && state.plantData.wateringsOwed == 0) {  // the window hidden mid-drag
                state.waterData.water = std::max(state.waterData.water, 30);
                const int takenBefore = play.unitsTaken;
                game.PointerDown(Sill::kCanAtRest);
                game.PointerMove({1.8f, -0.9f});
                game.PointerMove(Sill::kFingerUnderPlant);
                game.Advance(random.Range(0, 3) * 0.5);
                game.engine().Get<Input>().FeedPointerCancel();  // what the window feeds when hidden
                game.Frames(1);
                EXPECT_FALSE(game.engine().Get<Input>().pointerHeld());
                game.Advance(1.5);
                const int water = state.waterData.water;
                game.Advance(2);
                EXPECT_GE(state.waterData.water, water) << "no pouring after the hide";
                EXPECT_TRUE(GamePlayScreenManager::Instance()->waterPotController->isResting());
                game.PointerMove(Sill::kFingerUnderPlant);  // the bare cursor when the window comes back
                game.Frames(3);
                EXPECT_TRUE(GamePlayScreenManager::Instance()->waterPotController->isResting());
                play.unitsTaken = takenBefore;  // the can's units are not a reward's
            } else if (action == 4) {  // hearts of a reward
                if (!Watering::PlantDrinks()) {
                    state.plantData.plantId = 1;
                    state.plantData.heart = 0;
                }
                const int hearts = random.Range(1, 4);
                play.given += Watering::WateringsForHearts(hearts);
                Rewards::Give(ItemType::Heart, hearts, {{}, "an acorn"}, {.dialog = true, .mask = true});
                if (random.Range(0, 2) == 0) {  // closed while the hearts still pour
                    game.Advance(random.Range(0, 15) * 0.1);
                    play.QuitAndReopen();
                    continue;
                }
            } else if (action == 5) {  // the mission popup: progress, a claim
                MissionData& missions = *state.missionData;
                missions.CheckAndGenerateMissions(play.DeviceNow());
                if (!missions.missions->empty()) {
                    const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(missions.missions->size())));
                    MissionDetail& mission = (*missions.missions)[i];
                    missions.AddValueToMission(mission.type, random.Range(1, 4));
                    const bool claimedBefore = claimed.count({missions.missionsDay.Ticks(), i}) > 0;
                    const bool paid = missions.Claim(i).has_value();
                    EXPECT_FALSE(claimedBefore && paid) << "a claimed mission paid twice";
                    if (paid) claimed.insert({missions.missionsDay.Ticks(), i});
                }
            } else if (action == 6) {  // a quit at a random moment
                game.Advance(random.Range(0, 30) * 0.1);
                play.QuitAndReopen();
                continue;
            }
            play.game->Advance(2.5);
            played += 2.5;

            // The missions of a day are the ones drawn for it, for as long as it lasts.
            MissionData& missions = *play.state().missionData;
            missions.CheckAndGenerateMissions(play.DeviceNow());
            auto [day, fresh] = listOfDay.try_emplace(missions.missionsDay.Ticks(), ListOf(missions));
            EXPECT_EQ(day->second, ListOf(missions)) << "a day's missions drawn again";
            for (size_t i = 0; i < missions.missions->size(); ++i)
                if (claimed.count({missions.missionsDay.Ticks(), i})) {
                    EXPECT_TRUE((*missions.missions)[i].isReceived);
                }

            // Water is never behind the refill rule: the next unit is at most one interval away.
            const WaterData& water = play.state().waterData;
            if (water.water < water.maxWater() && GamePlayScreenManager::Instance()->waterPotController->isResting()) {
                EXPECT_LE((water.timeToRegainWater - play.UnbiasedNow()).TotalSeconds(), water.timeFor1Water() + 1.5);
            }
        }
        play.game->Advance(20);  // what is still pouring lands
        play.CloseSession();
        EXPECT_EQ(play.state().plantData.wateringsOwed, 0);
        EXPECT_EQ(play.rewardUnits + play.turnedAway, play.given) << "every watering given landed or was turned away once";
    }
}
