/*
 * Follows rewards as icons flying across the main screen: how many leave, how large they are, when
 * they land and when the counter they fly to changes. Where a counter is checked, the test raises
 * the state before the flight starts; the flight only brings the screen up to date, so the counter
 * can be seen lagging behind. The last test covers the sparkle of a press, which shares the
 * effects layer with the icons.
 */
#include <gtest/gtest.h>

#include "kit/display_preferences.h"
#include "kit/item_flights.h"
#include "main_screen_fixture.h"
#include "plants/plant_state.h"
#include "platform/tween/tweens.h"

using namespace mossle;

TEST(FlyingRewards, IconCountsAndScalesFollowTheReward) {
    struct Case {
        int quantity;
        ItemType type;
        int icons;
        float scale;
    };
    // Up to 10 units fly as one icon each. Above that the rows fit three icons a unit, held
    // between 40 and 60: 11 would give 33 and gets 40, 15 gives 45, 20 gives 60 and 100 stays at
    // 60. At two billion, tripling would overflow a 32-bit int, yet the count must still be 60.
    const Case cases[] = {
        {1, ItemType::GoldFish, 1, 1.7f}, {2, ItemType::Bean, 2, 1.0f},   {2, ItemType::Heart, 2, 1.7f},
        {3, ItemType::Water, 3, 1.0f},    {10, ItemType::Bean, 10, 1.0f}, {11, ItemType::Bean, 40, 1.0f},
        {15, ItemType::Bean, 45, 1.0f},   {20, ItemType::Bean, 60, 1.0f}, {100, ItemType::Bean, 60, 1.0f},
        {2000000000, ItemType::Bean, 60, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(ItemFlights::FlyingIconCount(c.quantity), c.icons);
        EXPECT_FLOAT_EQ(ItemFlights::FlyingIconScale(c.icons, c.type), c.scale);
    }
}

TEST(FlyingRewards, IconsLeaveOnePerFrameLandOnTheCounterAndRefreshItLast) {
    MainScreen screen;
    screen.state().bean += 11;
    bool finished = false;
    Node& owner = screen.game.engine().CreateNode(Layer::Canvas, "owner");
    ItemFlights::Instance()->Fly(11, ItemType::Bean, {0, -1, 0}, Bind(&owner, [&] { finished = true; }));
    screen.game.Frames(20);
    EXPECT_EQ(screen.Count(Layer::Effects, "ItemFlyEffect"), 21) << "the first at once, then one per frame";
    // These make 45 frames in all, enough for the last icon to leave but not for the first to
    // land, so all 40 are in the air at once.
    screen.game.Frames(25);
    EXPECT_EQ(screen.Count(Layer::Effects, "ItemFlyEffect"), 40);
    EXPECT_EQ(screen.Text("MainUIController/txtBean"), "0") << "the counter waits for the last icon";
    screen.game.Advance(1.0);
    EXPECT_EQ(screen.Count(Layer::Effects, "ItemFlyEffect"), 0);
    EXPECT_TRUE(finished);
    screen.game.Advance(0.6);
    EXPECT_EQ(screen.Text("MainUIController/txtBean"), "11") << "counted up once the last icon landed";
}

TEST(FlyingRewards, OneGoldFishFliesBigAndAnOverrideWins) {
    MainScreen screen;
    ItemFlights::Instance()->Fly(1, ItemType::GoldFish, {0, 0, 0});
    ItemFlights::Instance()->Fly(1, ItemType::Heart, {0, 0, 0}, {}, {0.5f, 0.5f, 0.5f});
    screen.game.Frames(1);
    std::vector<float> scales;
    for (auto& child : screen.game.engine().layer(Layer::Effects).children())
        if (child->name() == "ItemFlyEffect") scales.push_back(child->localScale().x);
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_FLOAT_EQ(scales[0], 1.7f);
    EXPECT_FLOAT_EQ(scales[1], 0.5f);
}

TEST(FlyingRewards, SixWaterIconsRefreshTheStockScrambledFiveDoNot) {
    for (int quantity : {5, 6}) {
        SCOPED_TRACE(quantity);
        MainScreen screen;
        Node* water = screen.game.engine().Find("MainUIController/txtWater");
        ASSERT_TRUE(water);
        screen.state().waterData.water += quantity;
        ItemFlights::Instance()->Fly(quantity, ItemType::Water, {0, -1, 0});
        // Icons leave a frame apart, at 60 frames a second, and fly for about a second; the extra
        // 0.05 puts the check just after the last landing, while a scramble is still running.
        screen.game.Advance(1.0 + quantity / 60.0 + 0.05);
        bool scrambling = Tweens::IsTweening(*water);
        EXPECT_EQ(scrambling, quantity > 5);
        // By now a scramble has ended, so both quantities must leave the same plain stock and
        // maximum.
        screen.game.Advance(1.1);
        const WaterData& stock = screen.state().waterData;
        EXPECT_EQ(screen.Text("MainUIController/txtWater"),
                  std::to_string(stock.water) + "/" + std::to_string(stock.maxWater()));
    }
}

TEST(FlyingRewards, AnAcornFliesToItsSlot) {
    MainScreen screen;
    bool landed = false;
    Node& owner = screen.game.engine().CreateNode(Layer::Canvas, "owner");
    screen.driver().ShowEffectAcornFlying(2, AcornType::Rare, {0, 0, 0}, Bind(&owner, [&] { landed = true; }));
    screen.game.Frames(2);
    EXPECT_EQ(screen.Count(Layer::Effects, "ItemFlyEffect"), 1);
    screen.game.Advance(1.05);
    EXPECT_TRUE(landed);
    EXPECT_EQ(screen.Count(Layer::Effects, "ItemFlyEffect"), 0);
}

TEST(FlyingRewards, WithReducedMotionRewardsAndAcornsLandSooner) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        MainScreen screen;
        DisplayPreferences::Of(screen.game.engine()).SetReduceMotion(reduce);
        int landed = 0;
        Node& owner = screen.game.engine().CreateNode(Layer::Canvas, "owner");
        ItemFlights::Instance()->Fly(1, ItemType::Bean, {0, -1, 0}, Bind(&owner, [&] { ++landed; }));
        screen.driver().ShowEffectAcornFlying(2, AcornType::Rare, {0, 0, 0}, Bind(&owner, [&] { ++landed; }));
        // Just past the reduced flight time, both callbacks have run with reduced motion and
        // neither with full motion. The second wait lets the full flights land, and a count still
        // at 2 shows that no callback ran twice.
        screen.game.Advance(ItemFlights::kReducedFlightSeconds + 0.1);
        EXPECT_EQ(landed, reduce ? 2 : 0);
        screen.game.Advance(ItemFlights::kFlightSeconds);
        EXPECT_EQ(landed, 2);
    }
}

TEST(TouchSparkle, APressMakesASparkleThatRemovesItself) {
    MainScreen screen;
    screen.game.PointerDown({0, 0});
    screen.game.PointerUp({0, 0});
    EXPECT_EQ(screen.Count(Layer::Effects, "effectMouseTouch"), 1);
    EXPECT_TRUE(screen.driver().currentEffect);
    // Nothing here removes the sparkle; it must be gone by itself within a second.
    screen.game.Advance(1.0);
    EXPECT_EQ(screen.Count(Layer::Effects, "effectMouseTouch"), 0);
}
