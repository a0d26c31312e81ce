// The plant on the sill: its pictures, the stretch that harvests or pulls it out, harvesting, and the
// beans a final form springs.
#include <gtest/gtest.h>

#include <set>

#include "fashion/fashion_state.h"
#include "plants/plant_state.h"
#include "platform/render/sprite_library.h"
#include "bees/bee_spawner_controller.h"
#include "plants/sill_fixture.h"
#include "rurad/rurad_controller.h"

namespace mossle {
namespace {

// Reads the notice's text straight from its node by path, so it tells which question was put last
// and not whether the popup is showing.
std::string Message(Sill& sill) { return sill.Text("PopupNoticeController/_message"); }

// Stretches the plant up by `rise` world units of finger travel, and keeps the finger there.
void Stretch(Sill& sill, float rise) {
    // The touch starts on the plant's own icon, which is where the plant takes hold of a drag.
    Vec2 at = sill.plant().icon1->node().position().xy();
    sill.game.PointerDown(at);
    // The travel comes in six equal moves and the last lands exactly on `rise`: for 3 the offsets
    // are 0.5, 1, 1.5 and so on up to 3. No PointerUp is sent, so a test that goes on to tap a
    // button has to lift the finger itself first.
    for (int step = 1; step <= 6; ++step) sill.game.PointerMove(at + Vec2{0, rise * step / 6});
}

TEST(PlantView, TheSeedInTheFruitCanShowsItsSecondPictureInBothSlots) {
    Sill sill;
    // The pot is written straight into the state, which redraws nothing by itself, so a Refresh
    // has to follow before the sprites are read.
    sill.state().potDatas.curremtPotId = WaterPot::Fruit;
    sill.plant().Refresh();
    const PlantInfo& seed = *sill.state().plantData.info();
    // The second picture is optional and is dereferenced just below, so the test stops here if the
    // seed has none.
    ASSERT_TRUE(seed.icon2.has_value());
    auto& sprites = sill.game.engine().Get<SpriteLibrary>();
    EXPECT_EQ(sill.plant().icon1->sprite.texture, sprites.Get(*seed.icon2).texture);
    EXPECT_EQ(sill.plant().icon2->sprite.texture, sprites.Get(*seed.icon2).texture);
    sill.state().potDatas.curremtPotId = WaterPot::Grass;
    sill.plant().Refresh();
    // With the grass can the second slot falls back to the first picture, which shows that the
    // choice is made anew on each Refresh.
    EXPECT_EQ(sill.plant().icon2->sprite.texture, sprites.Get(seed.icon1).texture);
}

TEST(PlantView, AStretchedSeedCannotBeRemovedAndShrinksBackWhenLetGo) {
    Sill sill;
    Stretch(sill, -2);  // downwards first: never below its height
    // A finger travel of -2 would give 1 - 2 / 5 = 0.6 if it were followed; the scale has to stay
    // at 1.
    EXPECT_FLOAT_EQ(sill.plant().body->localScale().y, 1);
    sill.game.PointerUp(sill.plant().icon1->node().position().xy());
    // Some time passes between the two touches, so the second stretch begins from a plant at rest
    // and not from the tail of the first.
    sill.game.Advance(0.3);
    Stretch(sill, 3.2f);  // 1 + 3.2 / 5 reaches 1.6
    EXPECT_EQ(Message(sill), "Gruuur! You can't remove this plant!");
    EXPECT_GE(sill.plant().body->localScale().y, 1.6f) << "it stays stretched until the finger lifts";
    // The idle animation is off during the stretch and has to come back once the plant has shrunk,
    // which the end of the test checks.
    EXPECT_FALSE(sill.plant().anim->enabled());
    sill.game.PointerUp(sill.plant().icon1->node().position().xy());
    // A quarter of a second after the lift the scale must be back at 1, with nothing left over
    // from the stretch.
    sill.game.Advance(0.25);
    EXPECT_FLOAT_EQ(sill.plant().body->localScale().y, 1);
    EXPECT_TRUE(sill.plant().anim->enabled());
    // Id 1 is the seed, so the refusal has changed nothing.
    EXPECT_EQ(sill.state().plantData.plantId, 1);
}

TEST(PlantView, AYoungPlantIsPulledOutForExactlyFifteenBeans) {
    Sill sill;
    // The collection is filled first so that the size compared at the end has entries it could
    // lose.
    sill.HarvestedKinds(2);
    auto collection = sill.state().plantData.plantCollectedDatas.size();
    // The plant starts with half a heart, otherwise the later check for 0 hearts would hold even
    // if the removal left the hearts alone.
    sill.BecomeForm(sill.FirstFormOfLevel(1), 0.5f);
    // Exactly the price: 15 - 15 leaves 0, so this is the smallest purse that may pay.
    sill.state().bean = 15;
    // 1 + 3.5 / 5 = 1.7, past the 1.6 at which the question comes up.
    Stretch(sill, 3.5f);
    EXPECT_EQ(Message(sill), "Prr! Do you really want to remove this plant?");
    // The question outlives the stretch: it stays open after the finger lifts, and its price
    // button can be tapped then.
    sill.game.PointerUp(sill.plant().icon1->node().position().xy());
    ASSERT_TRUE(sill.game.Tap("PopupNoticeController/_buttonPrice"));
    EXPECT_EQ(sill.state().bean, 0);
    EXPECT_EQ(sill.state().plantData.plantId, 1);
    EXPECT_EQ(sill.state().plantData.heart, 0.0f);
    // Pulling a young plant out is no harvest, so the collection neither gains nor loses an entry.
    EXPECT_EQ(sill.state().plantData.plantCollectedDatas.size(), collection);
    // Removing a plant by the drag also marks the drag-up tutorial as shown.
    EXPECT_TRUE(sill.state().didShowTutorialDragUpPlantToRemove);
    // The state changes at the tap while the counter's text follows, hence the wait before it is
    // read.
    sill.game.Advance(0.5);
    EXPECT_EQ(sill.Text("MainUIController/txtBean"), "0");
}

TEST(PlantView, AYoungPlantStaysWhenTheBeansAreShort) {
    Sill sill;
    int young = sill.FirstFormOfLevel(1);
    sill.BecomeForm(young);
    // One bean below the price of 15, the largest purse that must still be refused.
    sill.state().bean = 14;
    Stretch(sill, 3.5f);
    sill.game.PointerUp(sill.plant().icon1->node().position().xy());
    // The result of the tap is left unchecked, so the test holds whether or not the button accepts
    // it; what counts is that beans and plant stay as they were.
    sill.game.Tap("PopupNoticeController/_buttonPrice");
    EXPECT_EQ(sill.state().bean, 14);
    EXPECT_EQ(sill.state().plantData.plantId, young);
}

// A grown plant stretched up asks to be harvested; full and without a photo flow, the thanks stand in
// for the photo question.
TEST(PlantView, StretchingAGrownPlantAsksForTheHarvest) {
    struct Case { float heart; const char* message; };
    // The first case is a final form not yet full, the second a full one: both can be harvested by
    // the stretch, and only the wording differs.
    for (Case c : {Case{0.4f, "Do you want to harvest this plant now?"},
                   Case{1.0f, "Thanks for taking care of my trees, meow~."}}) {
        SCOPED_TRACE(c.message);
        // Each case gets a garden of its own, because the checks below expect exactly one
        // collected entry and one reported harvest.
        Sill sill;
        const PlantInfo& form = sill.FinalForm(Rarity::Common);
        sill.BecomeForm(form.id, c.heart);
        Stretch(sill, 3.5f);
        EXPECT_EQ(Message(sill), c.message);
        sill.game.PointerUp(sill.plant().icon1->node().position().xy());
        // The stretch only asks; the plant becomes a seed again when the question is answered with
        // Ok.
        ASSERT_TRUE(sill.game.Tap("PopupNoticeController/_buttonOk"));
        EXPECT_EQ(sill.state().plantData.plantId, 1);
        ASSERT_EQ(sill.state().plantData.plantCollectedDatas.size(), 1u);
        // The entry counts harvests, so a form harvested for the first time stands at 1.
        EXPECT_EQ(sill.state().plantData.plantCollectedDatas[0].harvest, 1);
        EXPECT_EQ(sill.Reported(MissionType::HavestPlant), 1);
    }
}

TEST(PlantView, TheHarvestButtonShowsOnlyForAFullFinalFormAndHarvestsIt) {
    Sill sill;
    const PlantInfo& form = sill.FinalForm(Rarity::Common);
    // Being a final form is not enough: at half a heart the button stays hidden.
    sill.BecomeForm(form.id, 0.5f);
    EXPECT_FALSE(sill.Visible("MainUIController/btnHarvest"));
    sill.BecomeForm(form.id, 1.0f);
    ASSERT_TRUE(sill.Visible("MainUIController/btnHarvest"));
    ASSERT_TRUE(sill.game.Tap("MainUIController/btnHarvest"));
    // The button opens the same question as the stretch, so a second tap is needed before anything
    // is harvested.
    ASSERT_TRUE(sill.game.Tap("PopupNoticeController/_buttonOk"));
    EXPECT_EQ(sill.state().plantData.plantId, 1);
    EXPECT_FALSE(sill.Visible("MainUIController/btnHarvest"));
    // With the seed back, the harvest button has gone and the heart text is on show.
    EXPECT_TRUE(sill.Visible("MainUIController/heartController/txtHp"));
}

// The drag-up hint speaks of the plant it came with: harvesting that plant by its button closes it too.
TEST(PlantView, AHarvestByTheButtonClosesTheDragUpHint) {
    Sill sill;
    const PlantInfo& form = sill.FinalForm(Rarity::Common);
    // The plant is a thirtieth of a heart short of full, so the single watering that follows fills
    // it and brings up the hint.
    sill.BecomeForm(form.id, 29.0f / 30.0f);
    sill.AddWater(1);
    sill.game.Advance(1);
    // The hint has to be seen open first; without this the last check would also pass if it had
    // never appeared.
    ASSERT_TRUE(sill.Visible("PopupDragUpPlantToRemoveController"));
    ASSERT_TRUE(sill.game.Tap("MainUIController/btnHarvest"));
    ASSERT_TRUE(sill.game.Tap("PopupNoticeController/_buttonOk"));
    // Closing takes game time, so visibility is read only after a second.
    sill.game.Advance(1);
    EXPECT_EQ(sill.state().plantData.plantId, 1);
    EXPECT_FALSE(sill.Visible("PopupDragUpPlantToRemoveController"));
}

// The harvest button of a full plant lies clear of the sky where bees hover: a tap anywhere a hovering bee
// can be goes to the bee (here: to nothing), never to the harvest question in front of it; so does a tap
// on the cat's garbage.
TEST(PlantView, TheHarvestButtonLeavesEveryBeeGarbageAndBeanItsTap) {
    Sill sill;
    sill.BecomeForm(sill.FinalForm(Rarity::Common).id, 1.0f);
    ASSERT_TRUE(sill.Visible("MainUIController/btnHarvest"));
    BeeSpawnerController& spawner = *BeeSpawnerController::Instance();
    // A hover's centre lies up to half a unit off its anchor and the bee up to half a unit off its centre,
    // in the spawner's scale.
    const float reach = 1.0f * spawner.node().localScale().x;
    // Six points are tapped around each anchor: left, middle and right, once at the anchor's
    // height and once a full reach below it. The row above the anchor is not tapped.
    for (size_t i = 0; i < spawner.beePositions.size(); ++i)
        for (Vec2 off : {Vec2{-reach, -reach}, Vec2{0, -reach}, Vec2{reach, -reach}, Vec2{-reach, 0}, Vec2{0, 0},
                         Vec2{reach, 0}}) {
            const Vec3 anchor = spawner.beePositions[i]->position();
            const Vec2 where{anchor.x + off.x, anchor.y + off.y};
            sill.game.PointerDown(where);
            sill.game.PointerUp(where);
            // One frame lets a question that was asked become visible before the check.
            sill.game.Frames(1);
            // An ASSERT and not an EXPECT: an open question could take the taps after it, and
            // later failures would then say nothing about where the button lies.
            ASSERT_FALSE(sill.Visible("PopupNoticeController"))
                << "a tap by anchor " << i << " at " << where.x << "," << where.y << " asked for the harvest";
        }
    // Nor does it lie over the cat's garbage field: every slot's piece, wherever its jitter puts it.
    RuradController& cat = *sill.driver().ruradController;
    // The field is measured around the container's world position, because the taps are given in
    // world units.
    const Vec3 field = cat.garbageContainer->position();
    // The area counts as half an extent on each side of the centre, and the container's full scale
    // turns it into world units.
    const float ax = cat.garbageArea.x * cat.garbageContainer->lossyScale().x;
    const float ay = cat.garbageArea.y * cat.garbageContainer->lossyScale().y;
    // 0.2 + 0.3 = 0.5 units are added on every side, so the outermost point where a displaced
    // piece can still be touched is tapped as well.
    const float edge = 0.2f + 0.3f;  // the jitter and a piece's half touch area
    for (int column = 0; column <= 6; ++column)
        for (int row = 0; row <= 4; ++row) {
            // Column 0 lands on the left edge, field.x - ax - edge, column 3 on the centre and
            // column 6 on the right edge. With the five rows this makes 35 taps spread evenly over
            // the widened field.
            const float x = field.x - ax - edge + (2 * (ax + edge)) * static_cast<float>(column) / 6;
            // The same spacing upwards: row 0 is the lower edge, row 2 the centre and row 4 the
            // upper edge.
            const float y = field.y - ay - edge + (2 * (ay + edge)) * static_cast<float>(row) / 4;
            sill.game.PointerDown({x, y});
            sill.game.PointerUp({x, y});
            sill.game.Frames(1);
            ASSERT_FALSE(sill.Visible("PopupNoticeController")) << "a tap on garbage at " << x << "," << y;
        }
    // Nor over the beans that lie on the sill.
    for (float x = BeanHarvestedController::landingXMin; x <= BeanHarvestedController::landingXMax; x += 0.25f)
        for (float y : {BeanHarvestedController::landingHeightMin, BeanHarvestedController::landingHeightMax}) {
            // Across the landing strip the taps are a quarter of a unit apart, but only at its
            // lowest and highest height.
            sill.game.PointerDown({x, y});
            sill.game.PointerUp({x, y});
            sill.game.Frames(1);
            ASSERT_FALSE(sill.Visible("PopupNoticeController")) << "a tap on a bean at " << x << "," << y;
        }
    // The counter-check: a button that took no taps at all would pass everything above, so it has
    // to answer a tap on itself at the end.
    sill.game.Advance(0.5);
    ASSERT_TRUE(sill.game.Tap("MainUIController/btnHarvest"));
    sill.game.Frames(2);
    EXPECT_TRUE(sill.Visible("PopupNoticeController")) << "the button itself still asks";
}

TEST(PlantView, EveryThirdHarvestAsksForTheRatingUntilItWasShown) {
    Sill sill;
    int asked = 0;
    // The opener is replaced by a counter, so the number of requests can be read without a dialog.
    sill.plant().openRateDialog = Bind(&sill.plant(), [&asked] { ++asked; });
    const PlantInfo& form = sill.FinalForm(Rarity::Common);
    for (int harvest = 1; harvest <= 6; ++harvest) {
        sill.BecomeForm(form.id, 1);
        // The flag is cleared before each harvest so that it speaks for this one alone; otherwise
        // the third harvest's flag would still stand at the fourth.
        sill.plant().rateDialogWanted = false;
        // HarvestPlant is called directly, which skips the question and its Ok.
        sill.plant().HarvestPlant();
        SCOPED_TRACE(harvest);
        // The same form is harvested each time, so it is harvests that count here and not kinds:
        // the flag is set at 3 and 6.
        EXPECT_EQ(sill.plant().rateDialogWanted, harvest % 3 == 0);
    }
    EXPECT_EQ(asked, 2);
    // Once the dialog was shown, the ninth harvest, again a multiple of three, must not ask, so
    // the count stays at 2.
    sill.state().didShowRateDialog = true;
    for (int harvest = 7; harvest <= 9; ++harvest) {
        sill.BecomeForm(form.id, 1);
        sill.plant().HarvestPlant();
    }
    EXPECT_EQ(asked, 2);
}

TEST(PlantView, TheSixthKindHarvestedSchedulesZezHalfAMinuteLater) {
    Sill sill;
    // Five kinds are one short of the six that set the time, so the next new kind decides.
    sill.HarvestedKinds(5);
    DateTime before = sill.state().beeDatas.timeToShowBeeAutoPopup;
    sill.BecomeForm(sill.FinalForm(Rarity::Common).id, 1);
    sill.plant().HarvestPlant();  // a kind harvested before: still five kinds
    EXPECT_EQ(sill.state().beeDatas.timeToShowBeeAutoPopup, before);
    const PlantInfo* fresh = nullptr;
    for (auto& info : GameInformation::Instance()->plantInfos.plantInfos) {
        bool collected = false;
        for (auto& entry : sill.state().plantData.plantCollectedDatas) collected |= entry.id == info.id;
        // Looks for a final grass form that is not in the collection yet. The loop runs on, so the
        // last such form is taken.
        if (info.isFinalForm() && info.HasWaterPot(WaterPot::Grass) && !collected) fresh = &info;
    }
    ASSERT_NE(fresh, nullptr);
    sill.BecomeForm(fresh->id, 1);
    sill.plant().HarvestPlant();
    // The time is measured against the unbiased clock; a second of tolerance covers what passes
    // between the harvest and this line.
    double ahead = (sill.state().beeDatas.timeToShowBeeAutoPopup - sill.UnbiasedNow()).TotalSeconds();
    EXPECT_NEAR(ahead, 30, 1);
}

TEST(PlantView, AHarvestedFormTheContentLacksIsNotCollected) {
    Sill sill;
    // With five kinds collected, a wrongly added entry would be the sixth and would also move the
    // time of the offer, so both checks below can catch it.
    sill.HarvestedKinds(5);
    const auto collected = sill.state().plantData.plantCollectedDatas.size();
    const DateTime zezBefore = sill.state().beeDatas.timeToShowBeeAutoPopup;
    // BecomeForm puts an id into the state that no form in the content has, and the harvest has to
    // cope with the failed lookup.
    sill.BecomeForm(987654, 1);  // an edited save
    sill.plant().HarvestPlant();
    EXPECT_EQ(sill.state().plantData.plantCollectedDatas.size(), collected);
    EXPECT_EQ(sill.state().beeDatas.timeToShowBeeAutoPopup, zezBefore) << "no sixth kind for Zez's offer";
    EXPECT_EQ(sill.state().plantData.plantId, 1) << "a new seed all the same";
}

TEST(Beans, ALegendaryFormSpringsOneToFiveBeansABurst) {
    Sill sill;
    sill.BecomeForm(sill.FinalForm(Rarity::Legendary).id);
    std::set<int> seen;
    // Sixty bursts give every size room to turn up: were the five equally likely, one would be
    // missing about once in 130,000 runs.
    for (int burst = 0; burst < 60; ++burst) {
        int before = sill.BeansOnGround();
        sill.plant().SpawnBean();
        // The rise in the number of beans on the ground is the size of this burst. Comparing whole
        // sets at the end also rules out bursts of 0 or of more than 5.
        seen.insert(sill.BeansOnGround() - before);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(Beans, TwoBeansTappedOneAfterTheOtherAreBothCreditedAndFlyToTheCounter) {
    Sill sill;
    sill.BecomeForm(sill.FinalForm(Rarity::Common).id);
    // Each burst gives at least one bean, so two bursts make sure there are two to tap.
    sill.plant().SpawnBean();
    sill.plant().SpawnBean();
    sill.game.Advance(0.6);  // still falling
    // The list is taken once and kept, so beans[1] stays the same bean after the first tap; only
    // its position is read again.
    std::vector<Node*> beans = sill.Beans();
    ASSERT_GE(beans.size(), 2u);
    Vec2 first = beans[0]->position().xy();
    sill.game.PointerDown(first);
    sill.game.PointerUp(first);
    // No time has passed since the tap, so this credit cannot come from the flight's arrival.
    EXPECT_EQ(sill.state().bean, 1) << "a bean is the player's at the tap: a game closed mid-flight keeps it";
    sill.game.Advance(0.3);
    Vec2 second = beans[1]->position().xy();  // where it has fallen to by now
    sill.game.PointerDown(second);
    sill.game.PointerUp(second);
    EXPECT_EQ(sill.state().bean, 2);
    EXPECT_EQ(sill.Text("MainUIController/txtBean"), "0") << "the counter moves when the beans arrive";
    sill.game.Advance(2);
    EXPECT_EQ(sill.Text("MainUIController/txtBean"), "2");
    // The tapped beans have left the ground and the others of the bursts still lie there.
    EXPECT_EQ(sill.BeansOnGround(), static_cast<int>(beans.size()) - 2);
}

// Beans land below the sill, clear of the hub's buttons, where a tap reaches them.
TEST(Beans, ABeanOnTheGroundLiesStillAndTakesATap) {
    Sill sill;
    sill.BecomeForm(sill.FinalForm(Rarity::Common).id);
    for (int burst = 0; burst < 5; ++burst) sill.plant().SpawnBean();
    // A second and a half lets the beans finish falling; the number taken next is the one the loop
    // counts down from.
    sill.game.Advance(1.5);
    const int landed = sill.BeansOnGround();
    for (int tap = 0; tap < landed; ++tap) {
        // The list is fetched afresh for each tap, since the bean tapped before is no longer in
        // it.
        std::vector<Node*> beans = sill.Beans();
        ASSERT_FALSE(beans.empty());
        // Where beans overlap the topmost takes the touch, so going from the back of the list
        // makes each tap hit the bean it aims at.
        Vec2 at = beans.back()->position().xy();  // the topmost bean
        // The hundredth on either side allows for rounding in the landing height.
        EXPECT_GE(at.y, BeanHarvestedController::landingHeightMin - 0.01f);
        EXPECT_LE(at.y, BeanHarvestedController::landingHeightMax + 0.01f);
        sill.game.PointerDown(at);
        sill.game.PointerUp(at);
        // The bean leaves the ground count at the tap itself: with 8 landed the first tap leaves
        // 7, the second 6.
        EXPECT_EQ(sill.BeansOnGround(), landed - tap - 1);
    }
    sill.game.Advance(2);
    EXPECT_EQ(sill.state().bean, landed);
    EXPECT_EQ(sill.BeansOnGround(), 0);
}

}  // namespace
}  // namespace mossle
