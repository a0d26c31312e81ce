/*
 * Checks the state a new game starts with and the waiting times of the mini-games. The first test
 * calls Init on fresh pot, house and redeem records and compares the result with the loaded
 * content; the mission record is examined just as constructed. The second passes its own clock
 * value into each call that depends on time, so it never waits.
 */
#include <gtest/gtest.h>

#include "events/mission_state.h"
#include "events/redeem_state.h"
#include "minigames/minigame_state.h"
#include "plants/plant_state.h"
#include "state/content_test_support.h"

using namespace mossle;
using mossle::testing::ContentGame;

namespace {
DateTime Noon() { return *DateTime::FromParts(2024, 5, 10, 12, 0, 0); }
}  // namespace

TEST(NewGameRecords, InitsLayOutTheStartingState) {
    ContentGame game;  // the shipped content
    PotDatas pots;
    pots.Init();
    ASSERT_EQ(pots.unlockedPots.size(), 2u);
    EXPECT_EQ(pots.unlockedPots[0].potId, WaterPot::Grass);
    EXPECT_TRUE(pots.unlockedPots[0].isUnlocked);
    EXPECT_EQ(pots.unlockedPots[1].potId, WaterPot::Fruit);
    EXPECT_FALSE(pots.unlockedPots[1].isUnlocked);
    // One pot is unlocked by now, but none has been chosen as the current one.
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
        // The test does not fix which reward a row gets, only that it is one the content allows
        // for that row.
        auto& possible = rows[i].posibleRewards;
        EXPECT_NE(std::find(possible.begin(), possible.end(), redeem.rowDatas[i].reward), possible.end());
    }

    MissionData missions;
    ASSERT_TRUE(missions.missions.has_value());
    EXPECT_TRUE(missions.missions->empty());
    EXPECT_EQ(missions.timeReset, DateTime::MinValue());
}

TEST(MiniGameData, CoolDownsFollowThePlayCountAndWrap) {
    GameContent content;
    // The play count picks the entry, so with two delays it runs 0, 1, 0.
    content.miniGameDelays = {60, 300};
    ContentGame game(content);
    MiniGameData games;
    DateTime now = Noon();
    EXPECT_TRUE(games.IsMiniGame1Available(now));  // never played

    games.EndPlay(1, now);  // count 1: 300 s
    // The wait must be exceeded: at exactly 300 seconds the game is still closed, at 301 it opens.
    EXPECT_FALSE(games.IsMiniGame1Available(now.AddSeconds(300)));
    EXPECT_TRUE(games.IsMiniGame1Available(now.AddSeconds(301)));
    // Playing game 1 leaves game 2 open, as each has its own wait.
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
