// The plant and water rules inside the real game: the state root's water pot, the unbiased clock of
// the virtual time, and a save that is closed and opened again later.

#include <gtest/gtest.h>

#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "plants/plant_state.h"
#include "platform/services/virtual_clock.h"
#include "state/data_manager.h"
#include "state/game_information.h"

using namespace mossle;

namespace mossle {
// Failures show the time (and its ticks past the second), not its bytes.
static void PrintTo(const DateTime& time, std::ostream* out) {
    *out << time.ToInvariantString() << " +" << time.Ticks() % DateTime::kTicksPerSecond << " ticks";
}
}  // namespace mossle

namespace {
DateTime UnbiasedNow(TestGame& game) { return game.session().virtualClock()->UnbiasedNow(); }
}  // namespace

TEST(WaterInTheGame, TheFirstLookAtANewStockFillsItUpToTheCap) {
    TestGame game;
    WaterData& water = game.state().waterData;
    water = WaterData{};  // as a new game writes it
    water.ReCaculateWater();
    EXPECT_EQ(water.water, water.maxWater());
    EXPECT_GT(water.water, 0);
    EXPECT_EQ(water.timeToRegainWater, WaterData::zeroTime());
}

// Closed with the next unit half an interval away and opened fifteen intervals later: fifteen units
// came, and the next one keeps its place on the schedule that was running. Hours later it is full.
TEST(WaterInTheGame, UnitsEarnedWhileTheGameWasClosedArriveOnSchedule) {
    TempFolder folder;
    TestGame::Options options;
    options.dataDir = folder.path();
    int interval = 0;
    {
        TestGame game(options);
        WaterData& water = game.state().waterData;
        interval = water.timeFor1Water();
        ASSERT_GE(water.maxWater(), 26);
        water.water = 10;
        water.timeToRegainWater = UnbiasedNow(game).AddSeconds(interval / 2.0);
        game.session().Quit();
    }
    TestGame game(options);
    WaterData& water = game.state().waterData;
    ASSERT_EQ(water.water, 10);
    const DateTime scheduled = water.timeToRegainWater;  // as saved, in whole seconds
    game.session().ShiftUnbiasedClock(15.0 * interval);
    water.ReCaculateWater();
    EXPECT_EQ(water.water, 25);
    EXPECT_EQ(water.timeToRegainWater, scheduled.AddSeconds(15.0 * interval));
    EXPECT_GT(water.timeToRegainWater, UnbiasedNow(game));

    game.session().ShiftUnbiasedClock(3 * 3600);  // hours more: full, and nothing left to count down
    water.ReCaculateWater();
    EXPECT_EQ(water.water, water.maxWater());
    EXPECT_EQ(water.timeToRegainWater, WaterData::zeroTime());
}

// The device clock is the player's to move; the refill follows the unbiased clock only, and when that
// one goes back the countdown starts again from now instead of waiting out the difference.
TEST(WaterInTheGame, OnlyTheUnbiasedClockMovesTheRefill) {
    TestGame game;
    WaterData& water = game.state().waterData;
    const int interval = water.timeFor1Water();
    water.water = 10;
    const DateTime scheduled = UnbiasedNow(game).AddSeconds(interval / 2.0);
    water.timeToRegainWater = scheduled;

    game.session().ShiftDeviceClock(10 * 3600);
    water.ReCaculateWater();
    EXPECT_EQ(water.water, 10);
    EXPECT_EQ(water.timeToRegainWater, scheduled);

    game.session().ShiftUnbiasedClock(-600);
    water.ReCaculateWater();
    EXPECT_EQ(water.water, 10);
    const DateTime restarted = UnbiasedNow(game).AddSeconds(interval);
    EXPECT_EQ(water.timeToRegainWater, restarted);

    game.session().ShiftUnbiasedClock(interval);  // exactly at the time: not yet
    water.ReCaculateWater();
    EXPECT_EQ(water.water, 10);
    game.Frames(1);  // a frame later the unit is due
    water.ReCaculateWater();
    EXPECT_EQ(water.water, 11);
    EXPECT_EQ(water.timeToRegainWater, restarted.AddSeconds(interval));
}

TEST(WaterInTheGame, PouringFromAFullStockStartsTheRefillCountdown) {
    TestGame game;
    WaterData& water = game.state().waterData;
    const int interval = water.timeFor1Water();
    water.water = water.maxWater();
    water.ReCaculateWater();
    ASSERT_EQ(water.timeToRegainWater, WaterData::zeroTime());

    const DateTime firstUnit = UnbiasedNow(game);
    water.ConsumeStamina(1);
    water.ConsumeStamina(1);
    EXPECT_EQ(water.water, water.maxWater() - 2);
    EXPECT_EQ(water.timeToRegainWater, firstUnit.AddSeconds(interval));
    game.Frames(30);
    water.ConsumeStamina(1);  // a countdown runs: it keeps its time
    EXPECT_EQ(water.timeToRegainWater, firstUnit.AddSeconds(interval));

    game.session().ShiftUnbiasedClock(3.0 * interval);
    water.ReCaculateWater();
    EXPECT_EQ(water.water, water.maxWater());
    EXPECT_EQ(water.timeToRegainWater, WaterData::zeroTime());
}

// MaxHeart and canWatering read the water pot in use from the state root.
TEST(PlantInTheGame, HeartsNeededFollowTheWaterPotInUse) {
    TestGame game;
    DataManager& state = game.state();
    PlantData& plant = state.plantData;
    plant.Reset();
    for (WaterPot pot : {WaterPot::None, WaterPot::Grass, WaterPot::Fruit}) {
        SCOPED_TRACE(EnumName(pot));
        state.potDatas.curremtPotId = pot;
        EXPECT_EQ(state.MaxHeart(), plant.MaxHeart(pot));
    }
    state.potDatas.curremtPotId = WaterPot::Grass;
    const int grassSeed = state.MaxHeart();
    state.potDatas.curremtPotId = WaterPot::Fruit;
    EXPECT_NE(state.MaxHeart(), grassSeed);  // the shipped rows tell the families apart

    // A final form two steps from the seed needs one heart, with either pot.
    const PlantInfo* finalForm = nullptr;
    for (auto& form : GameInformation::Instance()->plantInfos.plantInfos)
        if (form.isFinalForm() && form.levelEvolution() == 2) finalForm = &form;
    ASSERT_NE(finalForm, nullptr);
    plant.plantId = finalForm->id;
    plant.heart = 0.99f;
    EXPECT_TRUE(state.canWatering());
    plant.heart = 1;
    EXPECT_FALSE(state.canWatering());
    plant.Reset();
    plant.heart = 500;
    EXPECT_TRUE(state.canWatering());  // the seed grows on
}
