#include <gtest/gtest.h>

#include <set>

#include "minigames/minigame_fixture.h"
#include "minigames/popup_minigame1.h"
#include "platform/random.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
const char* kRow1 = "PopupMiniGameMenuController/btnMiniGame1";
const char* kWait1 = "PopupMiniGameMenuController/txtCountdownMiniGame1Container";
const char* kTime1 = "PopupMiniGameMenuController/txtCountdownTimeMiniGame1";
}  // namespace

TEST(MiniGameMenu, ANewGameShowsEveryGameReadyAndAPlayStartsItsCoolDown) {
    MiniGames games;
    games.OpenMenu();
    EXPECT_TRUE(games.Visible(kRow1));
    EXPECT_FALSE(games.Visible(kWait1));
    EXPECT_TRUE(games.game.Find(kRow1)->interactable);

    games.Play(1);
    EXPECT_FALSE(games.menu().isShown()) << "choosing a game closes the menu";
    EXPECT_TRUE(DataManager::isPlayingMiniGame());
    games.game.Back();  // closing a game by the back key counts as a play
    games.game.Advance(0.5);
    EXPECT_FALSE(DataManager::isPlayingMiniGame());
    EXPECT_EQ(games.played().countMiniGame1Played, 1);

    games.OpenMenu();
    EXPECT_TRUE(games.Visible(kWait1));
    EXPECT_EQ(games.Text(kTime1), "05:00") << "after the first play the second delay applies";
    EXPECT_FALSE(games.game.Find(kRow1)->interactable);
    // The wait is worked out afresh from the saved time at each tick: time that passed while the
    // countdown was not ticking (the game in the background) shows at once.
    games.game.session().ShiftUnbiasedClock(100);
    games.game.Advance(1);
    EXPECT_EQ(games.Text(kTime1), "03:19");
    games.game.Advance(200);
    EXPECT_FALSE(games.Visible(kWait1));
    EXPECT_TRUE(games.game.Find(kRow1)->interactable);
}

TEST(MiniGameMenu, TheBadgeGoesOnceTheLastGameAvailableWasPlayed) {
    MiniGames games;
    ASSERT_TRUE(games.Visible("MainUIController/btnMiniGameAvailable"));
    for (int n = 1; n <= 3; ++n) {
        games.Play(n);
        games.game.Back();
        games.game.Advance(1);
        EXPECT_EQ(games.Visible("MainUIController/btnMiniGameAvailable"), n < 3) << "after game " << n;
    }
    games.game.Advance(300 + 10);  // the hub looks again every 10 s
    EXPECT_TRUE(games.Visible("MainUIController/btnMiniGameAvailable")) << "and comes back with the first game ready";
}

TEST(MiniGameMenu, ANewDayOpensEveryGameEvenDuringACoolDown) {
    MiniGames games;
    games.Play(1);
    games.game.Back();
    games.game.Advance(0.5);
    ASSERT_FALSE(games.played().IsMiniGame1Available(games.UnbiasedNow()));
    // To a minute past midnight: the main screen's day check resets the plays.
    const DateTime now = games.UnbiasedNow();
    games.game.session().ShiftUnbiasedClock((now.Date().AddSeconds(86400 + 60) - now).TotalSeconds());
    games.game.Advance(11);
    EXPECT_TRUE(games.played().IsMiniGame1Available(games.UnbiasedNow()));
    EXPECT_EQ(games.played().countMiniGame1Played, 0);
}

// The badge and the menu read the same clock: a device clock set back a day moves neither.
TEST(MiniGameMenu, TheDeviceClockSetBackLeavesTheCoolDownAsItWas) {
    MiniGames games;
    games.Play(1);
    games.game.Back();
    games.game.Advance(0.5);
    games.game.session().ShiftDeviceClock(-86400);
    games.game.Advance(301);
    EXPECT_TRUE(games.played().IsMiniGame1Available());
    games.OpenMenu();
    EXPECT_FALSE(games.Visible(kWait1));
}

TEST(MiniGameMenu, ALastPlayLaterThanNowWaitsNoMoreThanItsDelay) {
    MiniGames games;
    MiniGameData& played = games.played();
    played.lastPlayedGame1Date = games.UnbiasedNow().AddSeconds(86400);  // saved by a clock that ran a day ahead
    played.countMiniGame1Played = 1;
    games.OpenMenu();
    EXPECT_EQ(games.Text(kTime1), "05:00");
    games.game.Advance(301);
    EXPECT_FALSE(games.Visible(kWait1));
    EXPECT_TRUE(played.IsMiniGame1Available());
}

TEST(MiniGameData, ARewardIsDrawnFromItsRangeWithoutItsTop) {
    struct Case {
        int x, y;
        std::set<int> amounts;
    };
    for (const Case& c : {Case{5, 10, {5, 6, 7, 8, 9}}, Case{7, 7, {7}}}) {
        SCOPED_TRACE(c.x);
        MissionReward reward;
        reward.weight = 1;
        reward.itemType = ItemType::GoldFish;
        reward.valueRange = {c.x, c.y};
        Random random(3);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            ItemData drawn = MiniGameData::PickReward({reward}, random);
            EXPECT_EQ(drawn.type, ItemType::GoldFish);
            seen.insert(drawn.quantity);
        }
        EXPECT_EQ(seen, c.amounts);
    }
}
