#include <gtest/gtest.h>

#include <vector>

#include "minigames/minigame_fixture.h"
#include "minigames/popup_minigame3.h"
#include "platform/ui/image.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

using Field = PopupMiniGame3Controller;

// The spawns' gaps are drawn, and so is everything the game draws before the field opens (the day's
// missions among them): a seed of its own keeps eleven items within the game's time whatever else joins
// those draws.
TestGame::Options Seeded(uint64_t seed) {
    TestGame::Options options;
    options.seed = seed;
    return options;
}

struct GrassGame : MiniGames {
    // `timeOnField` 0 keeps the authored settings; a long one keeps every item up for the test.
    explicit GrassGame(int timeOnField = 0) : MiniGames(Seeded(3)) {
        if (timeOnField > 0) {
            grass().settings.timeFishBar = timeOnField;
            grass().settings.percentTimeDecreasePerRound = 0;
        }
        Play(3);
    }
    Field& grass() { return Popup<Field>("PopupMiniGame3Controller"); }
    int Shown() {
        int n = 0;
        for (auto& column : grass().seeds)
            for (auto& cell : column) n += cell && !cell->IsDestroying();
        return n;
    }
    // An item of the kind on the field, or none.
    Image* Find(const char* name) {
        for (auto& column : grass().seeds)
            for (auto& cell : column)
                if (cell && !cell->IsDestroying() && cell->name() == name) return cell->GetComponent<Image>();
        return nullptr;
    }
    // Puts an item of the kind in a free cell.
    Image& Put(const char* name) {
        for (int tries = 0; tries < 200; ++tries) {
            auto free = grass().ChooseFreeCell();
            grass().StartItem(free->first, free->second);
            if (Image* found = Find(name)) return *found;
        }
        throw std::runtime_error("no item of that kind came");
    }
};

}  // namespace

TEST(MiniGame3, EachItemStaysShorterThanTheLastButNeverBelowASecond) {
    GrassGame games;
    Field& field = games.grass();
    EXPECT_FLOAT_EQ(field.settings.timeFishBar, 3);
    std::vector<float> times{field.previousTimeShowGrass};
    for (int frame = 0; frame < 60 * 20; ++frame) {
        games.game.Frames(1);
        if (field.previousTimeShowGrass != times.back()) times.push_back(field.previousTimeShowGrass);
    }
    ASSERT_GE(times.size(), 11u);
    EXPECT_FLOAT_EQ(times[0], 2.7f) << "the first item already stays the shorter time";
    EXPECT_FLOAT_EQ(times[1], 2.43f);
    EXPECT_FLOAT_EQ(times[2], 2.187f);
    EXPECT_FLOAT_EQ(times.back(), 1);
    EXPECT_LE(games.Shown(), 10) << "items vanish by themselves";
    EXPECT_FLOAT_EQ(field.FailMarkSeconds(), 1.35f);
}

TEST(MiniGame3, ASproutWithFourSecondsLeftEndsTheGameAtTheNextTick) {
    GrassGame games(30);
    Field& field = games.grass();
    games.game.Advance(0.4);  // just past a tick
    field.timeLeft = 4;
    ASSERT_TRUE(games.game.Tap("PopupMiniGame3Controller/" + games.Put("imgSproutCopy").node().name()));
    EXPECT_EQ(field.timeLeft, 0);
    EXPECT_EQ(games.Text("PopupMiniGame3Controller/txtTime"), "Time :   0:00");
    EXPECT_TRUE(field.isPlaying());
    games.game.Frames(1);
    EXPECT_TRUE(games.Visible("PopupMiniGame3Controller/imgFail")) << "from the next frame";
    games.game.Advance(1);
    EXPECT_TRUE(field.isLost());
}

TEST(MiniGame3, TheWinningGrassEndsTheGameAndTheFieldStaysUntilTheReplayClearsIt) {
    GrassGame games(30);
    Field& field = games.grass();
    games.game.Advance(2);
    field.totalRightAnswer = field.settings.requireToPass - 1;
    Image& last = games.Put("imgGrassCopy");
    const int before = games.Shown();
    ASSERT_TRUE(games.game.Tap("PopupMiniGame3Controller/" + last.node().name()));
    EXPECT_TRUE(field.isWon());
    games.game.Advance(3);
    EXPECT_EQ(games.Shown(), before - 1) << "only the tapped tuft went: the others stay, nothing new comes";

    // Lost with items on the field, and played again after a video: the field starts empty.
    games.game.Back();
    games.game.Advance(0.5);
    field.Open();
    games.game.Advance(1);
    field.timeLeft = 0;
    games.game.Advance(1.2);
    ASSERT_TRUE(field.isLost());
    ASSERT_GT(games.Shown(), 0);
    ReadyVideo(games.game);
    ASSERT_TRUE(games.game.Tap("PopupNoticeController/_buttonVideo"));
    ASSERT_TRUE(Video(games.game).ScriptReward());
    games.game.Frames(2);
    EXPECT_TRUE(field.isPlaying());
    EXPECT_LE(games.Shown(), 1) << "the first item of the new game at most";
}

// With items that stay long, all 63 cells fill: a spawn then finds no cell and is skipped.
TEST(MiniGame3, AFullFieldSkipsTheSpawnInsteadOfSearchingForever) {
    GrassGame games(1000);
    Field& field = games.grass();
    for (int a = 0; a < Field::kColumns; ++a)
        for (int b = 0; b < Field::kRows; ++b)
            if (field.IsFree(a, b) && !(a == 4 && b == 2)) field.StartItem(a, b);
    auto last = field.ChooseFreeCell();
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, std::make_pair(4, 2)) << "the draw is among the free cells";
    field.StartItem(4, 2);
    EXPECT_FALSE(field.ChooseFreeCell());
    games.game.Advance(3);
    EXPECT_EQ(games.Shown(), Field::kColumns * Field::kRows);
    EXPECT_TRUE(field.isPlaying());
}
