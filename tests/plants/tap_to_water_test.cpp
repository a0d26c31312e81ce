// Watering by taps, for a hand that cannot hold: a tap on the can chooses it, a tap on the plant pours,
// a tap on either puts the can back; it pours as a held can does and goes back by itself when it is done.
#include <gtest/gtest.h>

#include <functional>

#include "plants/sill_fixture.h"

namespace mossle {
namespace {

void TapCan(Sill& sill) { ASSERT_TRUE(sill.game.Tap("WaterPotController")); }
void TapPlant(Sill& sill) { ASSERT_TRUE(sill.game.Tap("PlantController/body")); }

void TapToPour(Sill& sill) {
    TapCan(sill);
    sill.game.Advance(0.3);
    ASSERT_EQ(sill.can().tapState(), CanTap::Chosen);
    TapPlant(sill);
    sill.game.Advance(0.4);
    ASSERT_TRUE(sill.can().isOnTree) << "the tapped can flew over the plant";
}

TEST(TapToWater, ATappedCanPoursTheSameWaterAndHeartsPerSecondAsAHeldOne) {
    struct Result { int water; float heart; };
    auto pourFor3Seconds = [](const std::function<void(Sill&)>& start) {
        Sill sill;
        sill.state().waterData.water = 100;
        start(sill);
        for (int i = 0; i < 120 && !sill.can().isOnTree; ++i) sill.game.Frames(1);  // from the moment it is there
        sill.game.Advance(3);
        return Result{sill.state().waterData.water, sill.state().plantData.heart};
    };
    Result held = pourFor3Seconds([](Sill& sill) { sill.HoldCanOverPlant(); });
    Result tapped = pourFor3Seconds([](Sill& sill) {
        TapCan(sill);
        sill.game.Advance(0.3);
        TapPlant(sill);
    });
    EXPECT_LT(held.water, 100);
    EXPECT_NEAR(tapped.water, held.water, 1);
    EXPECT_NEAR(tapped.heart, held.heart, 1.5f / 30);
}

TEST(TapToWater, TheCanTappedOnceIsChosenAndATapOnThePlantAloneDoesNothing) {
    Sill sill;
    sill.state().waterData.water = 50;
    TapPlant(sill);
    sill.game.Advance(1);
    EXPECT_TRUE(sill.can().isResting()) << "no can chosen: the plant's tap waters nothing";

    TapCan(sill);
    sill.game.Advance(1);
    EXPECT_EQ(sill.can().tapState(), CanTap::Chosen);
    EXPECT_FALSE(sill.can().isResting());
    EXPECT_GT(sill.can().node().position().y, Sill::kCanAtRest.y + 1) << "it stays up, lifted";
    EXPECT_EQ(sill.state().waterData.water, 50);

    TapCan(sill);  // chosen, then put back
    sill.game.Advance(0.5);
    EXPECT_TRUE(sill.can().isResting());
    EXPECT_EQ(sill.state().waterData.water, 50);
}

// Tapping the can or the plant again stops the pouring: the can glides back and the next unit of the
// refill is one interval from then, as when a held can is let go.
TEST(TapToWater, ASecondTapOnTheCanOrThePlantStopsThePouring) {
    for (auto [what, tap] : {std::pair{"the can", &TapCan}, std::pair{"the plant", &TapPlant}}) {
        SCOPED_TRACE(what);
        Sill sill;
        sill.state().waterData.water = 100;
        TapToPour(sill);
        sill.game.Advance(1);
        ASSERT_LT(sill.state().waterData.water, 100);
        tap(sill);
        sill.game.Advance(0.5);
        EXPECT_TRUE(sill.can().isResting());
        EXPECT_FALSE(sill.can().wateringPlant.IsRunning());
        const int left = sill.state().waterData.water;
        sill.game.Advance(2);
        EXPECT_EQ(sill.state().waterData.water, left) << "nothing pours once the can is back";
        EXPECT_FALSE(sill.Visible("WaterPotController/wateringEffect"));
    }
}

TEST(TapToWater, TheTappedCanGoesBackByItselfWhenTheWaterRunsOutOrThePlantHasEvolved) {
    {
        SCOPED_TRACE("the stock runs out");
        Sill sill;
        sill.state().waterData.water = 8;
        TapToPour(sill);
        sill.game.Advance(2);
        EXPECT_EQ(sill.state().waterData.water, 0);
        EXPECT_TRUE(sill.can().isResting());
    }
    {
        SCOPED_TRACE("the seed evolves");
        Sill sill;
        sill.state().waterData.water = 100;
        TapToPour(sill);
        for (int i = 0; i < 60 * 20 && sill.state().plantData.plantId == 1; ++i) sill.game.Frames(1);
        ASSERT_NE(sill.state().plantData.plantId, 1);
        const int afterEvolving = sill.state().waterData.water;
        EXPECT_FALSE(sill.can().isResting()) << "it waits for the new form to show";
        sill.game.Advance(6);
        EXPECT_TRUE(sill.can().isResting());
        EXPECT_GE(sill.state().waterData.water, afterEvolving - 1) << "no pouring once the new form is there";
    }
}

// A chosen can pressed again is held where it is: a drag carries it over the plant as usual.
TEST(TapToWater, AChosenCanCanStillBeDraggedOverThePlant) {
    Sill sill;
    sill.state().waterData.water = 100;
    TapCan(sill);
    sill.game.Advance(0.3);
    const Vec2 up = sill.can().node().position().xy();
    sill.game.PointerDown(up);
    sill.game.PointerMove(up + Vec2{-0.3f, 0});
    sill.game.PointerMove({1.3f, 0.3f});
    sill.game.Advance(1.5);
    EXPECT_TRUE(sill.can().isOnTree);
    EXPECT_LT(sill.state().waterData.water, 100);
    sill.game.PointerUp({1.3f, 0.3f});
    sill.game.Advance(0.5);
    EXPECT_TRUE(sill.can().isResting());
}

}  // namespace
}  // namespace mossle
