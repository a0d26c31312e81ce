#include <gtest/gtest.h>

#include "events/mission_state.h"
#include "events/redeem_state.h"
#include "minigames/minigame_state.h"
#include "plants/plant_state.h"
#include "rurad/photo_storage_state.h"
#include "rurad/sticker_state.h"
#include "state/content_test_support.h"

using namespace mossle;
using mossle::testing::ContentGame;

namespace {
DateTime Noon() { return *DateTime::FromParts(2024, 5, 10, 12, 0, 0); }

PlantInfo Form(int id, int previousId, std::vector<int> next, std::vector<WaterPot> pots) {
    PlantInfo form;
    form.id = id;
    form.previousId = previousId;
    form.nextEvolutionForms = std::move(next);
    if (previousId) form.previousEvolutionForm = previousId;
    form.waterPots = std::move(pots);
    return form;
}

// Seed 1 -> grass form 2 -> final grass form 3; fruit forms 4 (final, one step).
GameContent SmallGarden() {
    GameContent content;
    content.plantInfos.plantInfos = {Form(1, 0, {2, 4}, {WaterPot::Grass, WaterPot::Fruit}),
                                     Form(2, 1, {3}, {WaterPot::Grass}), Form(3, 2, {}, {WaterPot::Grass}),
                                     Form(4, 1, {}, {WaterPot::Fruit})};
    content.evolveInfos = {EvolveInfo{1, 3, 5, 0, 0}, EvolveInfo{1, 4, 7, 1, 100}, EvolveInfo{2, 6, 8, 0, 100},
                           EvolveInfo{2, 9, 9, 0, 0}};
    content.waterInfo.waterMaxInfos = {WaterMaxInfo{20, 0}};
    content.waterInfo.waterRefillInfos = {WaterRefillInfo{60, 0}};
    return content;
}
}  // namespace

TEST(PlantData, MaxHeartFollowsPotHarvestsAndDepth) {
    ContentGame game(SmallGarden());
    struct Case {
        const char* what;
        int plantId;
        WaterPot pot;
        std::vector<std::pair<int, int>> collection;  // id, harvest
        int expected;
    };
    const Case cases[] = {
        {"seed with no pot: first row of min 0", 1, WaterPot::None, {}, 3},
        {"depth does not matter with no pot", 3, WaterPot::None, {}, 3},
        {"seed with grass, nothing harvested", 1, WaterPot::Grass, {}, 3},
        {"one step from the seed", 2, WaterPot::Grass, {}, 5},
        {"two steps from the seed needs one heart", 3, WaterPot::Grass, {}, 1},
        {"a grass harvest moves to the next row", 1, WaterPot::Grass, {{3, 1}}, 4},
        {"an entry never harvested does not count", 1, WaterPot::Grass, {{3, 0}}, 3},
        {"a fruit harvest does not count for grass", 1, WaterPot::Grass, {{4, 2}}, 3},
        {"fruit takes the first fruit row that fits", 4, WaterPot::Fruit, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlantData plant;
        plant.plantId = c.plantId;
        for (auto [id, harvest] : c.collection) plant.AddPlantCollected(id, harvest);
        EXPECT_EQ(plant.MaxHeart(c.pot), c.expected);
    }
}

TEST(PlantData, AFullFinalFormCanNoLongerBeWatered) {
    ContentGame game(SmallGarden());
    PlantData plant;
    plant.plantId = 3;  // final, two steps from the seed: one heart
    plant.heart = 0.99f;
    EXPECT_TRUE(plant.canWatering(WaterPot::Grass));
    plant.heart = 1;
    EXPECT_FALSE(plant.canWatering(WaterPot::Grass));
    plant.plantId = 2;  // a growing form is always watered
    plant.heart = 50;
    EXPECT_TRUE(plant.canWatering(WaterPot::Grass));
    EXPECT_EQ(game.info->plantInfos.Find(3)->levelEvolution(), 2);
}

TEST(PlantData, CollectionEntriesAreAddedOnceAndResetKeepsThem) {
    ContentGame game(SmallGarden());
    PlantData plant;
    plant.AddPlantCollected(7, 0);
    plant.AddPlantCollected(7, 0);
    ASSERT_EQ(plant.plantCollectedDatas.size(), 1u);
    EXPECT_TRUE(plant.plantCollectedDatas[0].isNew);
    EXPECT_FALSE(plant.plantCollectedDatas[0].imageUrl.has_value());
    plant.AddPlantCollected(7, 1);
    EXPECT_EQ(plant.plantCollectedDatas[0].harvest, 1);
    EXPECT_EQ(plant.HarvestCount(), 1);

    plant.plantId = 3;
    plant.heart = 0.5f;
    plant.waterPotsUsed = {WaterPot::Grass};
    plant.Reset();
    EXPECT_EQ(plant.plantId, 1);
    EXPECT_EQ(plant.heart, 0);
    EXPECT_TRUE(plant.waterPotsUsed.empty());
    EXPECT_EQ(plant.plantCollectedDatas.size(), 1u);
}

TEST(WaterData, RefillCatchesUpOnTheClock) {
    ContentGame game(SmallGarden());  // cap 20, one unit per 60 s
    const DateTime now = Noon();
    struct Case {
        const char* what;
        int water;
        DateTime timeToRegainWater;
        int expectedWater;
        DateTime expectedTime;
    };
    const Case cases[] = {
        {"a new game fills up", 0, DateTime::MinValue(), 20, WaterData::zeroTime()},
        {"150 s late, 5 below the cap", 15, now.AddSeconds(-150), 18, now.AddSeconds(30)},
        {"150 s late, 1 below the cap", 19, now.AddSeconds(-150), 20, WaterData::zeroTime()},
        {"clock moved back: ten minutes ahead", 5, now.AddSeconds(600), 5, now.AddSeconds(60)},
        {"above the cap after a reward", 35, now.AddSeconds(20), 35, WaterData::zeroTime()},
        {"no countdown running", 5, WaterData::zeroTime(), 5, now.AddSeconds(60)},
        {"within one interval: unchanged", 5, now.AddSeconds(45), 5, now.AddSeconds(45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterData water;
        water.water = c.water;
        water.timeToRegainWater = c.timeToRegainWater;
        water.ReCaculateWater(now);
        EXPECT_EQ(water.water, c.expectedWater);
        EXPECT_EQ(water.timeToRegainWater, c.expectedTime);
    }
}

TEST(WaterData, ConsumingStartsTheCountdownOnlyWhenNoneRuns) {
    ContentGame game(SmallGarden());
    WaterData water;
    water.water = 20;
    water.timeToRegainWater = WaterData::zeroTime();
    water.ConsumeStamina(1, Noon());
    EXPECT_EQ(water.water, 19);
    EXPECT_EQ(water.timeToRegainWater, Noon().AddSeconds(60));
    water.ConsumeStamina(1, Noon().AddSeconds(10));
    EXPECT_EQ(water.timeToRegainWater, Noon().AddSeconds(60));
}

TEST(NewGameRecords, InitsLayOutTheStartingState) {
    ContentGame game;  // the shipped content
    PotDatas pots;
    pots.Init();
    ASSERT_EQ(pots.unlockedPots.size(), 2u);
    EXPECT_EQ(pots.unlockedPots[0].potId, WaterPot::Grass);
    EXPECT_TRUE(pots.unlockedPots[0].isUnlocked);
    EXPECT_EQ(pots.unlockedPots[1].potId, WaterPot::Fruit);
    EXPECT_FALSE(pots.unlockedPots[1].isUnlocked);
    EXPECT_EQ(pots.CurrentWaterPotInfo(), nullptr);

    HouseDatas houses;
    houses.Init();
    ASSERT_EQ(houses.houses.size(), 2u);
    EXPECT_TRUE(houses.houses[0].isUnlocked);
    EXPECT_FALSE(houses.houses[1].isUnlocked);
    EXPECT_EQ(houses.houses[1].info()->id, HouseType::House2);

    RedeemRewardData redeem;
    redeem.Init();
    auto& rows = game.info->redeemRewardInfo.rowInfos;
    ASSERT_EQ(redeem.rowDatas.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(redeem.rowDatas[i].rowIndex, static_cast<int>(i));
        auto& possible = rows[i].posibleRewards;
        EXPECT_NE(std::find(possible.begin(), possible.end(), redeem.rowDatas[i].reward), possible.end());
    }

    MissionData missions;
    ASSERT_TRUE(missions.missions.has_value());
    EXPECT_TRUE(missions.missions->empty());
    EXPECT_EQ(missions.timeReset, DateTime::MinValue());
}

TEST(RuradPhotoStorage, NinetySlotsAndTheFirstEmptyOne) {
    RuradPhotoStorage album;
    album.Init();
    ASSERT_EQ(album.photoSlots.size(), 90u);
    EXPECT_EQ(album.photoSlots[89].id, 89);
    EXPECT_EQ(album.photoSlots[7].imageName(), "Rurad07");
    EXPECT_EQ(album.photoSlots[42].imageName(), "Rurad42");
    for (int i = 0; i <= 10; ++i) album.photoSlots[i].imageUrl = "/photos/" + album.photoSlots[i].imageName() + ".jpg";
    album.photoSlots[3].imageUrl.reset();
    EXPECT_EQ(album.FindEmptySlot()->id, 3);
    for (auto& slot : album.photoSlots) slot.imageUrl = "x";
    EXPECT_EQ(album.FindEmptySlot(), nullptr);
}

TEST(StickerInfo, KindsAreGroupedByIdRange) {
    const std::pair<int, StickerType> cases[] = {{1, StickerType::Type_1_8},   {8, StickerType::Type_1_8},
                                                 {9, StickerType::Type_9_16},  {16, StickerType::Type_9_16},
                                                 {17, StickerType::Type_17_20}, {20, StickerType::Type_17_20}};
    for (auto [id, type] : cases) EXPECT_EQ((StickerInfo{id, ""}.stickerType()), type) << id;
    EXPECT_EQ(StickerData{}.stickerId, -1);
}

TEST(MiniGameData, CoolDownsFollowThePlayCountAndWrap) {
    GameContent content;
    content.miniGameDelays = {60, 300};
    ContentGame game(content);
    MiniGameData games;
    DateTime now = Noon();
    EXPECT_TRUE(games.IsMiniGame1Available(now));  // never played

    games.EndPlay(1, now);  // count 1: 300 s
    EXPECT_FALSE(games.IsMiniGame1Available(now.AddSeconds(300)));
    EXPECT_TRUE(games.IsMiniGame1Available(now.AddSeconds(301)));
    EXPECT_TRUE(games.IsMiniGame2Available(now));

    games.EndPlay(1, now);  // count wrapped to 0: 60 s
    EXPECT_EQ(games.countMiniGame1Played, 0);
    EXPECT_FALSE(games.IsMiniGame1Available(now.AddSeconds(60)));
    EXPECT_TRUE(games.IsMiniGame1Available(now.AddSeconds(61)));

    games.EndPlay(3, now);
    games.ResetForNewDay();
    EXPECT_TRUE(games.IsMiniGame3Available(now));
    EXPECT_EQ(games.countMiniGame3Played, 0);
}
