/*
 * Runs game 1 out of time and follows the two ways on from the lose notice: cancelling, which
 * closes the game, and watching a video, which starts it again. Lost does the losing in its
 * constructor, so each test begins with the notice up. Both tests check that the play is counted
 * once, however many rounds it took.
 */
#include <gtest/gtest.h>

#include "minigames/minigame_fixture.h"
#include "minigames/popup_minigame1.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

struct Lost : MiniGames {
    Lost() {
        MissionDetail play;
        play.type = MissionType::PlayMiniGame1;
        // A target above 1 keeps the mission open after the first report, so a second one from the
        // replay would have room to show. It is added before Play because opening the game is what
        // reports it.
        play.valueTarget = 5;
        state().missionData->missions->push_back(play);
        Play(1);
        food().timeLeft = 0;
        game.Advance(1.5);  // the clock's next tick ends it
    }
    PopupMiniGame1Controller& food() { return Popup<PopupMiniGame1Controller>("PopupMiniGame1Controller"); }
    int Missions() {
        int n = 0;
        for (const MissionDetail& m : *state().missionData->missions) n += m.type == MissionType::PlayMiniGame1 ? m.currentValue : 0;
        return n;
    }
};

}  // namespace

TEST(MiniGameLose, WithNoVideoTheLoseNoticeComesBackAfterTheMessage) {
    Lost games;
    ASSERT_TRUE(games.food().isLost());
    EXPECT_EQ(games.Text("PopupNoticeController/_message"), "Oh no, time is up!\nHow about trying again?");
    // No video was readied, so the same notice popup now carries the message; its text tells the
    // two apart.
    ASSERT_TRUE(games.game.Tap("PopupNoticeController/_buttonVideo"));
    games.game.Advance(0.5);
    EXPECT_EQ(games.Text("PopupNoticeController/_message"), "The video is not ready yet!");
    ASSERT_TRUE(games.game.Tap("PopupNoticeController/_buttonDone"));
    games.game.Advance(0.5);
    EXPECT_TRUE(games.Visible("PopupNoticeController/_buttonCancel")) << "the question is back, with its way out";
    EXPECT_EQ(games.Text("PopupNoticeController/_message"), "Oh no, time is up!\nHow about trying again?");
    ASSERT_TRUE(games.game.Tap("PopupNoticeController/_buttonCancel"));
    games.game.Advance(0.5);
    EXPECT_FALSE(games.food().isShown());
    EXPECT_EQ(games.played().countMiniGame1Played, 1);
}

TEST(MiniGameLose, AWatchedVideoReplaysAFullGameCountedOnce) {
    Lost games;
    ReadyVideo(games.game);
    ASSERT_EQ(games.Missions(), 1) << "opening the game reported its mission";
    ASSERT_TRUE(games.game.Tap("PopupNoticeController/_buttonVideo"));
    ASSERT_TRUE(Video(games.game).ScriptReward());
    // Less than a second, so the clock of the new round has not ticked and the full time can be
    // compared exactly.
    games.game.Advance(0.3);
    EXPECT_TRUE(games.food().isPlaying());
    EXPECT_EQ(games.food().timeLeft, games.food().settings.timeToPlay);
    EXPECT_EQ(games.food().totalRightAnswer, 0);
    EXPECT_EQ(games.Text("PopupMiniGame1Controller/txtRequire"), "Need : 12");
    EXPECT_EQ(games.Missions(), 1) << "a replay is the same play";
    games.game.Back();
    games.game.Advance(0.5);
    EXPECT_EQ(games.played().countMiniGame1Played, 1);
}
