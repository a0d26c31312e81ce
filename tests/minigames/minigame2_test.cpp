/*
 * Plays the fish-feeding game with the fish placed at a chosen distance from its mark, so no
 * result hangs on the timing of a tap. FishGame opens the game through the menu, and a turn is
 * then one press and the frames that bring the next. The tests set the popup's own counters and
 * slide times beside what the player sees: the fail mark, the count still needed, the Feed button
 * and the falling fish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "minigames/minigame_fixture.h"
#include "minigames/popup_minigame2.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

struct FishGame : MiniGames {
    explicit FishGame(int percent = 10) {
        Popup<PopupMiniGame2Controller>("PopupMiniGame2Controller").settings.percentTimeDecreasePerRound = percent;
        Play(2);
    }
    PopupMiniGame2Controller& fish() { return Popup<PopupMiniGame2Controller>("PopupMiniGame2Controller"); }
    // Puts the fish `offset` units right of the mark and presses Feed in that same frame.
    void FeedAt(float offset) {
        // The mark is read at each call, and no frame runs between the move and the press, so the
        // slide cannot carry the fish away from the offset.
        const float mark = fish().fishDestination->anchoredPosition().x;
        fish().imgFishOnBar->node().SetAnchoredPosition({mark + offset, 0});
        fish().OnFeedClicked();
    }
    int Falling() { return CountNamed(fish().node(), "imgFishFalling"); }
    static int CountNamed(Node& node, const std::string& name) {
        // A node being destroyed may still hang in the tree, so it is not counted, though its
        // children are still walked.
        int n = node.name() == name && !node.IsDestroying();
        for (auto& child : node.children()) n += CountNamed(*child, name);
        return n;
    }
    // A far miss, then the next turn.
    void Miss() {
        FeedAt(400);
        game.Frames(2);
    }
};

}  // namespace

TEST(MiniGame2, APressSeventyUnitsFromTheMarkHitsAndSeventyAndAHalfMisses) {
    struct Case {
        float offset;
        bool hit;
    };
    for (Case c : {Case{0, true}, Case{70, true}, Case{-70, true}, Case{70.5f, false}, Case{-70.5f, false}}) {
        SCOPED_TRACE(c.offset);
        // Each case gets a fresh game because a hit changes the count: it starts at 8 needed, and
        // one hit leaves 7.
        FishGame games;
        games.FeedAt(c.offset);
        EXPECT_EQ(games.fish().totalRightAnswer, c.hit ? 1 : 0);
        EXPECT_EQ(games.Visible("PopupMiniGame2Controller/imgFail"), !c.hit);
        EXPECT_EQ(games.Text("PopupMiniGame2Controller/txtRequire"), c.hit ? "Need : 7" : "Need : 8");
    }
}

TEST(MiniGame2, TheSlideQuickensEveryTurnToASecondAndTheFailMarkAlwaysLastsTheSame) {
    FishGame games(20);
    PopupMiniGame2Controller& fish = games.fish();
    // The first slide crosses the bar in 4 s at an even pace: a quarter of it each second.
    const float width = PopupMiniGame2Controller::fishEndPosition.x - PopupMiniGame2Controller::fishStartPosition.x;
    // Play has already run half a second of the slide, so the distance is measured from here and
    // not from the start of the bar.
    const float x0 = fish.imgFishOnBar->node().anchoredPosition().x;
    games.game.Advance(1);
    EXPECT_NEAR(fish.imgFishOnBar->node().anchoredPosition().x - x0, width / 4, 5);
    std::vector<float> slides{fish.previousTimeFishBar};
    // Each miss takes 20 % off: 4, 3.2, 2.56 and so on, down to about 1.05 after six. The seventh
    // would give 0.84 and is held at 1, where the eighth stays.
    for (int turn = 0; turn < 8; ++turn) {
        games.Miss();
        slides.push_back(fish.previousTimeFishBar);
    }
    EXPECT_FLOAT_EQ(slides[0], 4);
    EXPECT_FLOAT_EQ(slides[1], 3.2f);
    EXPECT_FLOAT_EQ(slides[2], 2.56f);
    EXPECT_FLOAT_EQ(slides.back(), 1) << "never below a second";
    EXPECT_EQ(fish.timeLeft, fish.settings.timeToPlay - 1) << "a miss costs no time";

    EXPECT_FLOAT_EQ(fish.FailMarkSeconds(), 1.6f);
    games.Miss();
    // The miss has run two frames already, so 1.5 s more ends just short of the 1.6 s, and the
    // next 0.15 s goes past it.
    games.game.Advance(1.5);
    EXPECT_TRUE(games.Visible("PopupMiniGame2Controller/imgFail"));
    games.game.Advance(0.15);
    EXPECT_FALSE(games.Visible("PopupMiniGame2Controller/imgFail"));
}

TEST(MiniGame2, TheWinningHitEndsTheGameAtOnceWithNoTurnAfterIt) {
    FishGame games;
    PopupMiniGame2Controller& fish = games.fish();
    fish.totalRightAnswer = fish.settings.requireToPass - 1;
    games.FeedAt(10);
    EXPECT_TRUE(fish.isWon());
    // Taken right after the win: another turn would cut the slide by 10 %, from 4 s to 3.6 s, and
    // move the fish.
    const float slide = fish.previousTimeFishBar;
    const Vec2 at = fish.imgFishOnBar->node().anchoredPosition();
    games.game.Advance(3);  // the shower has fallen
    EXPECT_TRUE(games.win().isShown());
    EXPECT_FLOAT_EQ(fish.previousTimeFishBar, slide);
    EXPECT_EQ(fish.imgFishOnBar->node().anchoredPosition().x, at.x) << "the fish stays where it was fed";
    EXPECT_FALSE(games.game.Find("PopupMiniGame2Controller/btnFeed")->interactable);
}

TEST(MiniGame2, AHitShowersSevenFishAndThenTheNextTurnComes) {
    FishGame games;
    PopupMiniGame2Controller& fish = games.fish();
    games.FeedAt(0);
    games.game.Frames(1);
    EXPECT_EQ(games.Falling(), 7);
    EXPECT_FALSE(games.game.Find("PopupMiniGame2Controller/btnFeed")->interactable) << "no feeding while they fall";
    games.game.Advance(1.5);
    EXPECT_EQ(games.Falling(), 0);
    EXPECT_TRUE(games.game.Find("PopupMiniGame2Controller/btnFeed")->interactable);
    EXPECT_FLOAT_EQ(fish.previousTimeFishBar, 3.6f);
}

TEST(MiniGame2, TheSameFishNeverComesTwiceInARow) {
    FishGame games;
    std::string last = games.fish().previousSelectedFishName;
    // A single turn could bring another fish by luck, so thirty are checked, each against the one
    // before.
    for (int turn = 0; turn < 30; ++turn) {
        games.Miss();
        EXPECT_NE(games.fish().previousSelectedFishName, last);
        last = games.fish().previousSelectedFishName;
    }
}
