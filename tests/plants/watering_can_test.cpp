// The watering can on the main screen: carried over the plant it pours the stock one unit at a time,
// and the watering turns each unit into hearts, beans and evolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fashion/fashion_state.h"
#include "kit/popup_notice.h"
#include "plants/plant_state.h"
#include "platform/services/localization.h"
#include "platform/text_format.h"
#include "plants/popup_water_pot.h"
#include "platform/render/sprite_library.h"
#include "plants/sill_fixture.h"
#include "platform/services/virtual_clock.h"

namespace mossle {
namespace {

// 32-bit sums of 1/30: whole hearts come at units 30, 61 and 91 (60 units make 1.9999994), each
// reported once; the seed that needs 3 hearts evolves on unit 91.
TEST(WateringCan, WholeHeartsFallWhereSingleFloatSumsCrossThem) {
    Sill sill;
    sill.HarvestedKinds(6);  // a seed then needs 3 hearts
    ASSERT_EQ(sill.state().MaxHeart(), 3);
    struct Step { int units; int heartUps; int plantId; };
    const Step steps[] = {{29, 0, 1}, {1, 1, 1}, {30, 1, 1}, {1, 2, 1}, {29, 2, 1}};
    int poured = 0;
    for (const Step& step : steps) {
        sill.AddWater(step.units);
        poured += step.units;
        SCOPED_TRACE(poured);
        EXPECT_EQ(sill.Reported(MissionType::HeartUp), step.heartUps);
        EXPECT_EQ(sill.state().plantData.plantId, step.plantId);
    }
    EXPECT_LT(sill.state().plantData.heart, 3.0f);
    sill.AddWater(1);  // unit 91: the seed is full and evolves instead of a heart-up
    EXPECT_EQ(sill.Reported(MissionType::HeartUp), 2);
    EXPECT_EQ(sill.Reported(MissionType::EvolvePlant), 1);
    EXPECT_NE(sill.state().plantData.plantId, 1);
    EXPECT_EQ(sill.state().plantData.heart, 0.0f);
}

TEST(WateringCan, AnOutfitWorthThirtyOrMoreMakesEveryUnitAWholeHeart) {
    for (int bonus : {29, 30, 45}) {
        SCOPED_TRACE(bonus);
        Sill sill;
        ASSERT_TRUE(sill.state().fashionPotDatas->CurrentFashionPot());
        sill.SetOutfitHeartBonus(bonus);
        sill.HarvestedKinds(6);  // a seed then needs 3 hearts
        sill.AddWater(2);
        EXPECT_EQ(sill.state().plantData.heart, 2.0f);
        EXPECT_EQ(sill.Reported(MissionType::HeartUp), 2);
        sill.AddWater(1);
        EXPECT_EQ(sill.Reported(MissionType::EvolvePlant), 1);
    }
}

TEST(WateringCan, PouringTakesTheStockAndGoesOnAfterAnEvolution) {
    Sill sill;
    sill.state().waterData.water = 100;
    sill.HoldCanOverPlant();
    ASSERT_TRUE(sill.can().isOnTree);
    ASSERT_TRUE(sill.can().wateringPlant.IsRunning());
    sill.game.Advance(0.4);
    EXPECT_EQ(sill.state().waterData.water, 100) << "the first unit comes half a second after the can arrives";
    sill.game.Advance(4);  // the seed needs 30 units (one heart) and evolves on the way
    EXPECT_NE(sill.state().plantData.plantId, 1);
    int afterEvolving = sill.state().waterData.water;
    sill.game.Advance(1);
    EXPECT_LT(sill.state().waterData.water, afterEvolving) << "pouring goes on after the evolution";
    EXPECT_EQ(sill.Reported(MissionType::UseWater), 100 - sill.state().waterData.water);
    EXPECT_TRUE(sill.Visible("WaterPotController/wateringEffect"));
}

// While the plant evolves the can's picture steps away from the plant and fades, so the new form is seen; once
// the evolution is over it is back in the can and pours again.
TEST(WateringCan, TheCanStepsAsideWhileThePlantEvolvesAndComesBackToPour) {
    Sill sill;
    sill.state().waterData.water = 100;
    sill.HoldCanOverPlant();
    const Vec3 rest = sill.can().imgIcon->node().localPosition();
    for (int i = 0; i < 600 && sill.state().plantData.plantId == 1; ++i) sill.game.Frames(1);
    ASSERT_NE(sill.state().plantData.plantId, 1) << "the seed evolved";
    sill.game.Advance(0.3);
    const Vec2 plant = sill.plant().icon1->node().position().xy();
    const Vec2 before = sill.can().node().LocalToWorld().Apply(rest.xy());
    const Vec2 aside = sill.can().imgIcon->node().position().xy();
    EXPECT_GT((aside - plant).Length(), (before - plant).Length() + 1) << "the can stays over the new form";
    EXPECT_LE(sill.can().imgIcon->color.a, 0.5f) << "what is left over the plant is faded";
    EXPECT_FALSE(sill.Visible("WaterPotController/wateringEffect"));

    sill.game.Advance(3);
    const Vec3 back = sill.can().imgIcon->node().localPosition();
    EXPECT_NEAR(back.x, rest.x, 1e-3);
    EXPECT_NEAR(back.y, rest.y, 1e-3);
    EXPECT_FLOAT_EQ(sill.can().imgIcon->color.a, 1);
    EXPECT_TRUE(sill.Visible("WaterPotController/wateringEffect")) << "pouring again";
}

TEST(WateringCan, AnEmptyCanTiltsAndShowsItsStreamButPoursNothing) {
    Sill sill;
    sill.state().waterData.water = 0;
    sill.HoldCanOverPlant();
    sill.game.Advance(2);
    EXPECT_TRUE(sill.Visible("WaterPotController/wateringEffect"));
    EXPECT_FLOAT_EQ(sill.can().imgIcon->node().localEulerAngles().z, 50);
    EXPECT_EQ(sill.state().waterData.water, 0);
    EXPECT_EQ(sill.state().plantData.heart, 0.0f);
    EXPECT_EQ(sill.Reported(MissionType::UseWater), 0);
}

// The empty can says why nothing pours, with the wait to the next unit, once each time it is picked
// up; a can with water, or a plant that cannot drink, says nothing.
TEST(WateringCan, AnEmptyCanOverAThirstyPlantShowsTheOutOfWaterNoticeOncePerHold) {
    Sill sill;
    WaterData& water = sill.state().waterData;
    water.water = 0;
    water.timeToRegainWater = sill.UnbiasedNow().AddSeconds(42);
    const std::string expected = Format(sill.game.engine().Get<Localization>().Translate("UI/outOfWater"), "0:42");
    ASSERT_NE(expected.find("0:42"), std::string::npos);

    sill.HoldCanOverPlant();
    sill.game.Advance(0.5);
    ASSERT_TRUE(PopupNoticeController::isShowing());
    EXPECT_EQ(sill.Text("PopupNoticeController/_message"), expected);
    ASSERT_TRUE(sill.game.Tap("PopupNoticeController/_buttonDone"));
    sill.game.Advance(0.5);
    // Leaving and entering the plant again in the same hold: no second notice.
    sill.game.PointerMove(Sill::kCanAtRest);
    sill.game.Frames(2);
    sill.game.PointerMove(Sill::kFingerUnderPlant);
    sill.game.Advance(0.5);
    EXPECT_FALSE(PopupNoticeController::isShowing()) << "once per hold";
    sill.game.PointerUp(Sill::kFingerUnderPlant);
    sill.game.Advance(0.5);

    // A new hold tells again.
    sill.HoldCanOverPlant();
    sill.game.Advance(0.5);
    EXPECT_TRUE(PopupNoticeController::isShowing()) << "a new hold";
    ASSERT_TRUE(sill.game.Tap("PopupNoticeController/_buttonDone"));
    sill.game.PointerUp(Sill::kFingerUnderPlant);
    sill.game.Advance(0.5);

    // Water in the can: it pours and says nothing.
    water.water = 5;
    sill.HoldCanOverPlant();
    sill.game.Advance(0.5);
    EXPECT_FALSE(PopupNoticeController::isShowing()) << "a can with water";
    sill.game.PointerUp(Sill::kFingerUnderPlant);
    sill.game.Advance(0.5);
}

TEST(WateringCan, ReleasedOverThePlantItGlidesBackAndTheNextUnitIsOneIntervalAway) {
    Sill sill;
    sill.state().waterData.water = 50;
    sill.HoldCanOverPlant();
    sill.game.Advance(1);
    sill.game.PointerUp(Sill::kFingerUnderPlant);
    EXPECT_EQ(sill.can().moveStatus, MoveStatus::OnTween);
    // Picking it up while it glides back does nothing.
    sill.game.PointerDown(sill.can().node().position().xy());
    EXPECT_EQ(sill.can().moveStatus, MoveStatus::OnTween);
    sill.game.PointerUp(sill.can().node().position().xy());
    sill.game.Advance(0.4);
    EXPECT_EQ(sill.can().moveStatus, MoveStatus::OnBottom);
    EXPECT_FALSE(sill.can().isOnTree);
    EXPECT_FALSE(sill.can().wateringPlant.IsRunning());
    EXPECT_FALSE(sill.Visible("WaterPotController/wateringEffect"));
    EXPECT_NEAR(sill.can().node().position().x, Sill::kCanAtRest.x, 1e-4);
    const WaterData& water = sill.state().waterData;
    double ahead = (water.timeToRegainWater - sill.UnbiasedNow()).TotalSeconds();
    EXPECT_GT(ahead, water.timeFor1Water() - 0.5);
    EXPECT_LE(ahead, water.timeFor1Water());
    int left = water.water;
    sill.game.Advance(2);
    EXPECT_EQ(water.water, left) << "nothing pours once the can has left";
}

// A full final form: the unit that fills it springs five bursts of beans, the drag-up hint shows once
// per game, the harvest button shows and pouring stops while the can still hovers.
TEST(WateringCan, TheUnitThatFillsAFinalFormSpringsFiveBurstsAndEndsPouring) {
    Sill sill;
    const PlantInfo& form = sill.FinalForm(Rarity::Common);
    sill.BecomeForm(form.id, 29.0f / 30.0f);
    ASSERT_EQ(sill.state().MaxHeart(), 1);
    sill.state().waterData.water = 40;
    sill.HoldCanOverPlant();
    sill.game.Advance(3);
    EXPECT_EQ(sill.state().waterData.water, 39) << "one unit filled it";
    EXPECT_FALSE(sill.state().canWatering());
    int beans = sill.BeansOnGround();
    EXPECT_GE(beans, 5);
    EXPECT_LE(beans, 10);  // Common: one or two a burst
    EXPECT_FALSE(sill.can().wateringPlant.IsRunning());
    EXPECT_TRUE(sill.can().isOnTree);
    EXPECT_TRUE(sill.Visible("WaterPotController/wateringEffect")) << "the stream shows until the can leaves";
    EXPECT_TRUE(sill.state().didShowTutorialDragUpPlantToRemove);
    EXPECT_TRUE(sill.Visible("PopupDragUpPlantToRemoveController"));
    EXPECT_TRUE(sill.Visible("MainUIController/btnHarvest"));
    EXPECT_FALSE(sill.Visible("MainUIController/heartController/txtHp"));
}

TEST(WateringCan, EvolvingIntoAFinalFormEntersItInTheCollectionAndShowsItsHighlight) {
    Sill sill;
    sill.BecomeForm(sill.FirstFormOfLevel(1), 29.0f / 30.0f);
    sill.AddWater(1);
    const PlantData& plant = sill.state().plantData;
    ASSERT_TRUE(plant.info()->isFinalForm());
    ASSERT_EQ(plant.plantCollectedDatas.size(), 1u);
    EXPECT_EQ(plant.plantCollectedDatas[0].id, plant.plantId);
    EXPECT_EQ(plant.plantCollectedDatas[0].harvest, 0);
    EXPECT_TRUE(sill.plant().takePictureNewPlant);
    EXPECT_TRUE(sill.Visible("PlantController/newPlantEffect"));
    sill.game.Advance(5.1);
    EXPECT_FALSE(sill.Visible("PlantController/newPlantEffect"));
    EXPECT_TRUE(sill.Visible("MainUIController/btnTakePictureNewPlant")) << "the new plant's photo is offered";
    EXPECT_FALSE(sill.plant().onEvolveFinished.IsAlive()) << "the evolution animation ended";
}

TEST(WateringCan, APlantStretchedWhenARewardEvolvesItStillFinishesItsEvolution) {
    Sill sill;
    sill.state().plantData.heart = 29.0f / 30.0f;
    Vec2 plantAt = sill.plant().icon1->node().position().xy();
    sill.game.PointerDown(plantAt);
    sill.game.PointerMove(plantAt + Vec2{0, 0.5f});
    sill.AddWater(1);  // a caught bee's heart, under the finger
    EXPECT_NE(sill.state().plantData.plantId, 1);
    EXPECT_FALSE(sill.plant().onEvolveFinished.IsAlive());
    sill.game.PointerUp(plantAt);
}

// Hearts that reach a plant no longer able to drink (an acorn's hearts on a full final form) are not
// added: the plant stays at its hearts and springs no beans.
TEST(WateringCan, AFullFinalFormTakesNoMoreHeartsFromAnyReward) {
    Sill sill;
    const PlantInfo& form = sill.FinalForm(Rarity::Common);
    sill.BecomeForm(form.id, 1.0f);
    ASSERT_FALSE(sill.state().canWatering());
    sill.AddWater(45);  // an acorn's one and a half hearts
    EXPECT_EQ(sill.state().plantData.heart, 1.0f);
    EXPECT_EQ(sill.BeansOnGround(), 0);
}

}  // namespace
}  // namespace mossle

namespace mossle {
namespace {

// Equipping another can from its popup puts that can on the sill at once, not after a restart.
TEST(WateringCan, AnotherCanEquippedShowsOnTheSillAtOnce) {
    Sill sill;
    const WaterPotInfo* fruit = nullptr;
    for (const WaterPotInfo& info : GameInformation::Instance()->potInfos)
        if (info.id == WaterPot::Fruit) fruit = &info;
    ASSERT_TRUE(fruit);
    sill.state().potDatas.curremtPotId = WaterPot::Fruit;
    PopupWaterPotController::Instance()->onWaterPotEquiped.Invoke();
    auto& sprites = sill.game.engine().Get<SpriteLibrary>();
    EXPECT_EQ(sill.can().imgIcon->sprite.texture, sprites.Get(fruit->icon).texture);
}

}  // namespace
}  // namespace mossle
