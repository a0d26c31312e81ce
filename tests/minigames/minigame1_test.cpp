/*
 * Plays the food-picking minigame through its popup and checks how the time for an offer shrinks,
 * what a wrong answer costs and which foods are offered. The fixture starts the game as it is
 * built, so each test begins with an offer on screen. The tests read the asked food and the
 * remaining time from the controller, tap the picture buttons, and advance the clock to reach the
 * next offer. Some also write its fields, to bring the end near or hold it off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "minigames/minigame_fixture.h"
#include "minigames/popup_minigame1.h"
#include "platform/ui/slider.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

struct FoodGame : MiniGames {
    FoodGame() { Play(1); }
    PopupMiniGame1Controller& food() { return Popup<PopupMiniGame1Controller>("PopupMiniGame1Controller"); }
    // Indexes start at 0 but button names at 1: index 2 is btnFood3.
    std::string FoodButton(int index) { return "PopupMiniGame1Controller/btnFood" + std::to_string(index + 1); }
};

}  // namespace

TEST(MiniGame1, EachOfferIsShorterThanTheLastButNeverBelowASecondAndATimeoutCostsNothing) {
    FoodGame games;
    Slider& bar = *games.food().foodTimeSlider;
    std::vector<float> offers{bar.maxValue};
    // Each offer lasts 0.9 times the last: 3, 2.7, 2.43 and so on. The eleventh is about 1.05 and
    // the twelfth would be 0.94, so it is held at 1. The first eleven take about 20.6 seconds,
    // which fits in these 22.
    for (int frame = 0; frame < 60 * 22; ++frame) {
        games.game.Frames(1);
        // Repeated one-second offers leave the maximum unchanged and are recorded once.
        if (bar.maxValue != offers.back()) offers.push_back(bar.maxValue);
    }
    ASSERT_GE(offers.size(), 12u);
    EXPECT_FLOAT_EQ(offers[0], 3);
    EXPECT_FLOAT_EQ(offers[1], 2.7f);
    EXPECT_FLOAT_EQ(offers[2], 2.43f);
    EXPECT_FLOAT_EQ(offers[3], 2.187f);
    EXPECT_FLOAT_EQ(offers.back(), 1) << "the shortest offer is a second";
    EXPECT_GE(*std::min_element(offers.begin(), offers.end()), 1.0f);
    EXPECT_GE(games.food().timeLeft, 60 - 23) << "only the clock took time";
    EXPECT_TRUE(games.food().isPlaying());
}

TEST(MiniGame1, AWrongFoodWithThreeSecondsLeftEndsTheGameAtTheNextOffer) {
    FoodGame games;
    games.food().timeLeft = 3;
    // Picks another of the three pictures whichever is asked: 2 gives 0.
    const int wrong = (games.food().selectedFoodIndex + 1) % 3;
    ASSERT_TRUE(games.game.Tap(games.FoodButton(wrong)));
    EXPECT_EQ(games.food().timeLeft, 0);
    EXPECT_EQ(games.Text("PopupMiniGame1Controller/txtTime"), "Time :   0:00");
    EXPECT_TRUE(games.Visible("PopupMiniGame1Controller/imgWrong"));
    games.game.Advance(0.15);
    EXPECT_TRUE(games.food().isLost());
    EXPECT_TRUE(PopupNoticeController::isShowing());
}

TEST(MiniGame1, TheAskedFoodNeverComesTwiceInARowNorAmongTheNextPictures) {
    FoodGame games;
    // Empty for the first offer, which has no earlier food to repeat.
    std::string asked;
    for (int offer = 0; offer < 40; ++offer) {
        PopupMiniGame1Controller& food = games.food();
        const auto pictures = food.offeredFoods();
        EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), 3u) << "three different foods";
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), asked), 0) << "offer " << offer;
        EXPECT_NE(food.previousSelectedFoodName, asked);
        asked = food.previousSelectedFoodName;
        EXPECT_EQ(pictures[food.selectedFoodIndex], asked);
        food.totalRightAnswer = 0;  // keep the game going
        ASSERT_TRUE(games.game.Tap(games.FoodButton(food.selectedFoodIndex)));
        games.game.Advance(0.45);
    }
    EXPECT_TRUE(games.food().isPlaying());
}
