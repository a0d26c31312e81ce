/*
 * Wins game 1 and follows the reward through the win popup: paid when the popup shows, doubled by
 * a video, and left as it is when the video is closed early. AlmostWon stops one right answer
 * short, so each test can note the beans before the win and compare afterwards. The tests end by
 * checking the beans, most of them also that the play was counted once.
 */
#include <gtest/gtest.h>

#include "minigames/minigame_fixture.h"
#include "minigames/popup_minigame1.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// Game 1 one right answer away from its win.
struct AlmostWon : MiniGames {
    AlmostWon() {
        Play(1);
        // The game asks for 12 right answers, so this sets 11 and the next right tap wins.
        food().totalRightAnswer = food().settings.requireToPass - 1;
    }
    PopupMiniGame1Controller& food() { return Popup<PopupMiniGame1Controller>("PopupMiniGame1Controller"); }
    // The index counts from 0 and the buttons from 1: index 0 is btnFood1.
    std::string RightFood() { return "PopupMiniGame1Controller/btnFood" + std::to_string(food().selectedFoodIndex + 1); }
    void Win() {
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(game.Tap(RightFood()));
        game.Advance(0.5);
        ASSERT_TRUE(win().isShown());
    }
};

}  // namespace

TEST(MiniGameWin, TheWinIsPaidAtOnceAndOKClosesTheGameOnce) {
    AlmostWon games;
    const int before = games.Beans();
    games.Win();
    EXPECT_EQ(games.Beans(), before + 20) << "paid when shown: a quit now keeps it";
    EXPECT_EQ(games.Text("PopupMiniGameWinController/txtQuantity"), "20");
    ASSERT_TRUE(games.game.Tap("PopupMiniGameWinController/btnOk"));
    games.game.Back();  // a second way out in the same moment does nothing more
    games.game.Advance(0.5);
    EXPECT_FALSE(games.win().isShown());
    EXPECT_FALSE(games.food().isShown()) << "OK closes the game";
    EXPECT_FALSE(BlockInteractionMaskController::instance()->isShowing());
    EXPECT_EQ(games.Beans(), before + 20);
    EXPECT_EQ(games.played().countMiniGame1Played, 1);
    // The beans were added at the win; the label in the top bar catches up only when the icons
    // land.
    games.game.Advance(2);
    EXPECT_EQ(games.Text("MainUIController/txtBean"), std::to_string(before + 20)) << "the icons reached the top bar";
    games.game.Back();  // nothing of the game is left for the back key
    games.game.Advance(0.5);
    EXPECT_EQ(games.Beans(), before + 20);
    EXPECT_EQ(games.played().countMiniGame1Played, 1);
}

TEST(MiniGameWin, TheVideoDoublesOnceWhileThePopupIsMasked) {
    AlmostWon games;
    ReadyVideo(games.game);
    const int before = games.Beans();
    games.Win();
    ASSERT_TRUE(games.game.Tap("PopupMiniGameWinController/btnDouble"));
    EXPECT_TRUE(BlockInteractionMaskController::instance()->isShowing()) << "OK cannot be pressed during the video";
    games.game.Back();
    EXPECT_TRUE(games.win().isShown()) << "nor the back key";
    ASSERT_TRUE(Video(games.game).ScriptReward());
    games.game.Advance(0.5);
    // 20 were paid when the popup opened and the video adds another 20.
    EXPECT_EQ(games.Beans(), before + 40);
    EXPECT_FALSE(games.win().isShown()) << "the doubling closes the popup";
    EXPECT_FALSE(games.food().isShown());
    EXPECT_FALSE(BlockInteractionMaskController::instance()->isShowing());
    EXPECT_EQ(games.played().countMiniGame1Played, 1);
}

TEST(MiniGameWin, AVideoClosedEarlyLeavesThePopupAsItWas) {
    AlmostWon games;
    ReadyVideo(games.game);
    const int before = games.Beans();
    games.Win();
    ASSERT_TRUE(games.game.Tap("PopupMiniGameWinController/btnDouble"));
    ASSERT_TRUE(Video(games.game).ScriptClose());
    games.game.Frames(2);
    EXPECT_FALSE(BlockInteractionMaskController::instance()->isShowing());
    EXPECT_TRUE(games.win().isShown());
    ASSERT_TRUE(games.game.Tap("PopupMiniGameWinController/btnOk"));
    games.game.Advance(0.5);
    EXPECT_EQ(games.Beans(), before + 20);
}

// Two right taps reach the game in one frame: the game ends once, with one reward and one close.
TEST(MiniGameWin, TwoWinningTapsInOneFrameEndTheGameOnce) {
    AlmostWon games;
    const int before = games.Beans();
    // Kept before the first tap, so that both calls press the same button even if the game chooses
    // another food in between.
    const int right = games.food().selectedFoodIndex;
    // The handlers are called directly, in button order from index 0, with no frame run between
    // them.
    void (PopupMiniGame1Controller::*taps[])() = {&PopupMiniGame1Controller::OnFood1Click,
                                                   &PopupMiniGame1Controller::OnFood2Click,
                                                   &PopupMiniGame1Controller::OnFood3Click};
    (games.food().*taps[right])();
    // Back to one short, so the second tap would win again if the game still took it.
    games.food().totalRightAnswer = games.food().settings.requireToPass - 1;
    (games.food().*taps[right])();
    games.food().EndGame(true);
    games.game.Advance(0.5);
    EXPECT_EQ(games.Beans(), before + 20);
    // Going back twice covers a popup or a game left over from a second ending: the beans and the
    // count must still be those of one win.
    games.game.Back();
    games.game.Advance(0.5);
    games.game.Back();
    games.game.Advance(0.5);
    EXPECT_EQ(games.Beans(), before + 20);
    EXPECT_EQ(games.played().countMiniGame1Played, 1);
    EXPECT_FALSE(DataManager::isPlayingMiniGame());
}
