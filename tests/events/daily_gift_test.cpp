// The daily gift: the streak through the cycle by the unbiased clock's dates, the day's picks with the
// extra one a video earns, and the last day's fashion item, by its rules and through its popup.

#include <gtest/gtest.h>

#include <set>

#include "events/daily_gift_state.h"
#include "events/popup_daily_gift.h"
#include "fashion/fashion_state.h"
#include "harness/temp_folder.h"
#include "kit/dialog_test_support.h"
#include "mainscreen/main_screen_fixture.h"
#include "plants/plant_state.h"
#include "platform/random.h"
#include "records/running_game.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// This must agree with the cycle in the game's content: the popup tests count back from it to
// reach the sixth and seventh days, and expect texts such as "Day 7/7".
constexpr int kCycle = 7;
const DateTime kMonday = DateTime::FromParts(2027, 1, 4, 0, 0, 0, 0).value();

// Offsets count from a midnight, so any hour from 0 to 23 stays within the date the offset names.
DateTime Day(int offset, int hour = 9) { return kMonday.AddDays(offset).AddSeconds(hour * 3600.0); }

struct Gift : MainScreen {
    DailyGiftData& gift() { return state().dailyGiftData; }
    PopupDailyGiftController& popup() { return *PopupDailyGiftController::Instance(); }
    // As the hub's button opens it: the badges are redrawn when it closes.
    void OpenGift() {
        hub().OnDailyGiftClicked();
        game.Advance(0.5);
    }
    bool Usable(int button) {
        auto found = game.Find("PopupDailyGiftController/btnReceive" + std::to_string(button));
        // The button must exist, be visible and take taps. The test for existence comes first
        // because the other two read through the result.
        return found && found->visible && found->interactable;
    }
    // The reward dialog of a pick, closed with OK.
    void CloseRewardDialog() {
        // The dialog needs a moment to come up before its button can be tapped. A failed ASSERT
        // here ends only this helper, not the test that called it.
        game.Advance(0.6);
        ASSERT_TRUE(game.Tap("PopupRewardController/btnOkay"));
        LetAnimationsEnd(game);
    }
};

}  // namespace

TEST(DailyGiftRules, TheStreakFollowsConsecutiveDatesAndAnEarlierDateIsTheSameDay) {
    struct Step {
        int date;            // days after the first opening
        int day;             // the cycle's day after opening
        bool freshPicks;     // the day's picks started afresh
    };
    DailyGiftData gift;
    // A fixed seed makes the same cells come up on every run.
    Random random(3);
    for (auto step : {Step{0, 0, true}, Step{0, 0, false}, Step{1, 1, true}, Step{2, 2, true},
                      Step{1, 2, false},  // the clock set back a day: still the same day, nothing given again
                      Step{3, 3, true}, Step{5, 0, true},  // a day skipped: the first day again
                      Step{6, 1, true}, Step{7, 2, true}, Step{8, 3, true}, Step{9, 4, true}, Step{10, 5, true},
                      Step{11, 6, true}, Step{12, 0, true}}) {  // after the last day, the first
        SCOPED_TRACE(step.date);
        // The hour moves between 9 and 13 to show that dates count and not spans of 24 hours. Date
        // 9 is opened at 13:00 and date 10 at 9:00, only 20 hours later, yet the streak goes on.
        gift.OpenOn(Day(step.date, 9 + step.date % 5), kCycle);
        EXPECT_EQ(gift.Day(kCycle), step.day);
        EXPECT_EQ(gift.CanPick(), step.freshPicks);
        // The day's only pick is used up after each check, so CanPick can be true at the next step
        // only if that opening started the picks afresh. Where the day is already spent, this call
        // gives nothing.
        gift.Pick(0, 6, random);
    }
}

TEST(DailyGiftRules, ASavedDayPastTheCycleCountsRoundIt) {
    DailyGiftData gift;
    gift.lastReceiveRewardDate = Day(0).Date();
    gift.dayIndex = 9;  // saved with a longer cycle
    // 9 % 7 is 2, the cycle's third day.
    EXPECT_EQ(gift.Day(kCycle), 2);
    gift.OpenOn(Day(1), kCycle);
    // The saved index is brought into the cycle as the streak moves on: from day 2 it becomes 3,
    // not 10.
    EXPECT_EQ(gift.dayIndex, 3);
    // No last day's item has been taken from this state, so in the two checks below the day alone
    // decides. 13 % 8 is 5 where the last day would be 7, and 13 % 7 is 6, which is the last of
    // seven.
    gift.dayIndex = 13;
    EXPECT_FALSE(gift.CanTakeLastDayReward(kCycle + 1)) << "13 of 8 is day 5, not the last";
    EXPECT_TRUE(gift.CanTakeLastDayReward(kCycle)) << "13 of 7 is the last day";
}

TEST(DailyGiftRules, OnePickADayAndOneMoreAfterAVideoOfTwoDifferentCells) {
    DailyGiftData gift;
    Random random(11);
    gift.OpenOn(Day(0), kCycle);
    // The arguments are the button pressed, the number of cells to draw from and the random
    // source. The result is the cell given, or nothing when the pick is refused.
    std::optional<int> first = gift.Pick(2, 6, random);
    ASSERT_TRUE(first);
    EXPECT_FALSE(gift.Pick(1, 6, random)) << "no second pick without the video";
    gift.watchedAdToReceiveAdditionalReward = true;
    // The refusal must not use up the video, since the pick from button 0 right after it still
    // succeeds.
    EXPECT_FALSE(gift.Pick(2, 6, random)) << "a used button stays used";
    std::optional<int> second = gift.Pick(0, 6, random);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_FALSE(gift.watchedAdToReceiveAdditionalReward) << "the extra pick uses the video up";
    EXPECT_FALSE(gift.Pick(1, 6, random));
    // Every cell given: nothing is left to pick, even with a video.
    DailyGiftData one;
    one.OpenOn(Day(0), kCycle);
    // With a single cell to draw from, the first pick takes everything there is, and the second
    // finds no cell left although its button is unused.
    ASSERT_TRUE(one.Pick(0, 1, random));
    one.watchedAdToReceiveAdditionalReward = true;
    EXPECT_FALSE(one.Pick(1, 1, random));
}

TEST(DailyGift, TheFirstOpeningIsDayOneAndAPickWithoutAVideoClosesThePopup) {
    Gift screen;
    // With no video ready the popup has no extra pick to offer, so it closes after the first one
    // instead of asking.
    Video(screen.game).ScriptNotReady();
    // The cell is drawn at random and may hold any of these three, so all are noted and the gain
    // is taken as the sum of their changes.
    const int beans = screen.state().bean, fish = screen.state().goldFish, water = screen.state().waterData.water;
    screen.OpenGift();
    EXPECT_EQ(screen.Text("PopupDailyGiftController/txtDay"), "Day 1/7");
    EXPECT_EQ(screen.popup().dayIndicators.size(), 7u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(screen.Usable(i));
    EXPECT_FALSE(screen.game.Find("PopupDailyGiftController/lastDayReward")->interactable);
    EXPECT_FALSE(screen.Visible("PopupDailyGiftController/lastDayEffect"));

    ASSERT_TRUE(screen.game.Tap("PopupDailyGiftController/btnReceive1"));
    ASSERT_EQ(screen.gift().indexOfReceivedRewards.size(), 1u);
    // The saved index points into the popup's own list of rewards, which tells how much the sum
    // should have grown.
    const ItemData given = screen.popup().rewards[static_cast<size_t>(screen.gift().indexOfReceivedRewards[0])].data;
    const int gained = (screen.state().bean - beans) + (screen.state().goldFish - fish) +
                       (screen.state().waterData.water - water);
    EXPECT_EQ(gained, given.quantity) << "credited at once";
    screen.CloseRewardDialog();
    EXPECT_FALSE(screen.Visible("PopupDailyGiftController"));
    screen.game.Advance(1);
    EXPECT_FALSE(screen.Visible("MainUIController/btnDailyGiftAvailable")) << "today's gift was opened";

    // Opened again the same day: the pick stays made, no button is usable, the received text shows.
    screen.OpenGift();
    EXPECT_FALSE(screen.Visible("PopupDailyGiftController/btnReceiveContainer"));
    EXPECT_TRUE(screen.Visible("PopupDailyGiftController/txtReceivedReward"));
    // The cell that was given stays hidden when the popup is opened again, found by the same saved
    // index.
    EXPECT_FALSE(screen.Visible("PopupDailyGiftController/rewards/rewardCell" +
                                std::to_string(screen.gift().indexOfReceivedRewards[0])));
}

TEST(DailyGift, AWatchedVideoGivesOneMorePickEvenAfterARestartAndCancellingGivesNone) {
    // Both games use this folder. It is declared outside the block so that it outlives the first
    // game, and the block ends that game before the second one reads what it saved.
    TempFolder folder;
    {
        TestGame::Options options;
        options.dataDir = folder.path();
        TestGame game(options);
        game.Frames(2);
        // The video is made ready before the pick, because the popup asks about it as soon as the
        // reward dialog closes.
        ReadyVideo(game);
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::DailyGift));
        game.Advance(0.5);
        ASSERT_TRUE(game.Tap("PopupDailyGiftController/btnReceive0"));
        game.Advance(0.6);
        ASSERT_TRUE(game.Tap("PopupRewardController/btnOkay"));
        LetAnimationsEnd(game);
        // Asked for a video; cancelling only redraws: no button is usable.
        ASSERT_TRUE(Visible(game, "PopupNoticeController/_buttonVideo"));
        ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonCancel"));
        LetAnimationsEnd(game);
        EXPECT_TRUE(Visible(game, "PopupDailyGiftController"));
        EXPECT_FALSE(Visible(game, "PopupDailyGiftController/btnReceiveContainer"));
        // Closed and opened again, the question comes only after a pick; the video is asked by the notice.
        game.state().dailyGiftData.watchedAdToReceiveAdditionalReward = false;
        // This is called by hand to raise the question again, as it is raised after a reward,
        // without a second pick.
        PopupDailyGiftController::Instance()->HandleOnRewardFinish();
        LetAnimationsEnd(game);
        ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonVideo"));
        ASSERT_TRUE(Video(game).ScriptReward());
        game.Frames(2);
        LetAnimationsEnd(game);
        EXPECT_TRUE(Visible(game, "PopupDailyGiftController/btnReceive1"));
        EXPECT_TRUE(game.Find("PopupDailyGiftController/btnReceive1")->interactable);
        // The save is made after the video was rewarded but before the extra pick, which is the
        // state the second game has to take up.
        ASSERT_TRUE(DataManager::Save());
    }
    TestGame::Options options;
    options.dataDir = folder.path();
    TestGame game(options);
    game.Frames(2);
    ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::DailyGift));
    game.Advance(0.5);
    EXPECT_FALSE(Visible(game, "PopupDailyGiftController/btnReceive0")) << "the used button stays used";
    ASSERT_TRUE(game.Tap("PopupDailyGiftController/btnReceive2"));
    const auto& given = game.state().dailyGiftData.indexOfReceivedRewards;
    // One of the two cells was given before the restart and one after it, and they must differ
    // across the save as well.
    ASSERT_EQ(given.size(), 2u);
    EXPECT_NE(given[0], given[1]);
    game.Advance(0.6);
    ASSERT_TRUE(game.Tap("PopupRewardController/btnOkay"));
    LetAnimationsEnd(game);
    EXPECT_FALSE(Visible(game, "PopupDailyGiftController")) << "after the extra pick the popup closes";
}

TEST(DailyGift, TheLastDaysItemIsTakenOnceAndOnlyOnTheLastDay) {
    Gift screen;
    Video(screen.game).ScriptNotReady();
    DailyGiftData& gift = screen.gift();
    const DateTime today = screen.UnbiasedNow().Date();
    gift.lastReceiveRewardDate = today.AddDays(-1);
    // The saved index is 4 and its date yesterday, so the opening moves on to index 5, shown as
    // "Day 6/7".
    gift.dayIndex = kCycle - 3;  // today is the cycle's sixth day
    screen.OpenGift();
    EXPECT_EQ(screen.Text("PopupDailyGiftController/txtDay"), "Day 6/7");
    EXPECT_FALSE(screen.game.Find("PopupDailyGiftController/lastDayReward")->interactable);
    screen.game.Back();
    LetAnimationsEnd(screen.game);

    // The opening above moved the date to today. It is set back to yesterday, or the next opening
    // would count as the same day and the index would not go on from 5 to 6.
    gift.lastReceiveRewardDate = today.AddDays(-1);
    gift.dayIndex = kCycle - 2;
    // The item can be of any of the four fashion kinds, so the count runs over all their stocks.
    auto owned = [&] {
        DataManager& s = screen.state();
        return s.fashionPotDatas->items().size() + s.fashionHatDatas->items().size() +
               s.fashionSkinDatas->items().size() + s.fashionTailDatas->items().size();
    };
    const size_t before = owned();
    screen.OpenGift();
    EXPECT_EQ(screen.Text("PopupDailyGiftController/txtDay"), "Day 7/7");
    EXPECT_TRUE(screen.Visible("PopupDailyGiftController/lastDayEffect"));
    ASSERT_TRUE(screen.game.Tap("PopupDailyGiftController/lastDayReward"));
    EXPECT_EQ(owned(), before + 1);
    EXPECT_TRUE(gift.receivedLastDayReward);
    screen.game.Advance(0.6);
    EXPECT_TRUE(screen.Visible("PopupRandomOakRewardController")) << "shown as an oak's item is";
    screen.game.Back();
    LetAnimationsEnd(screen.game);
    EXPECT_FALSE(screen.game.Find("PopupDailyGiftController/lastDayReward")->interactable);
    // The handler is called directly, past the button that no longer takes taps, to show that the
    // rule itself refuses a second item.
    screen.popup().OnLastDayRewardButtonClicked();
    EXPECT_EQ(owned(), before + 1) << "once a day";
}

TEST(DailyGift, WithNoFashionItemThatCanRollTheLastDaysItemWaits) {
    Gift screen;
    // The content is handed out as const, and the cast lets the test empty the four fashion lists
    // before the popup opens.
    GameContent& content = const_cast<GameContent&>(RunningGame::Content());
    content.fashionPotInfos.clear();
    content.fashionHatInfos.clear();
    content.fashionSkinInfos.clear();
    content.fashionTailInfos.clear();
    screen.gift().lastReceiveRewardDate = screen.UnbiasedNow().Date().AddDays(-1);
    screen.gift().dayIndex = kCycle - 2;
    screen.OpenGift();
    screen.popup().OnLastDayRewardButtonClicked();
    EXPECT_FALSE(screen.gift().receivedLastDayReward);
    // An attempt that gave nothing is not marked as received, and the button stays usable.
    EXPECT_TRUE(screen.game.Find("PopupDailyGiftController/lastDayReward")->interactable);
}
