// How water becomes hearts, beans and evolution: single-precision heart sums, the outfit's lower count of
// waterings, the rarity pick among the forms the water pots allow, and the collection, on small gardens
// and on the shipped content.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fashion/fashion_state.h"
#include "harness/state_test_game.h"
#include "harness/temp_folder.h"
#include "plants/plant_growth_rules.h"
#include "state/content_test_support.h"
#include "state/data_manager.h"

using namespace mossle;
using mossle::testing::ContentGame;

namespace {

PlantInfo Form(int id, int previousId, std::vector<int> next, std::vector<WaterPot> pots,
               Rarity rarity = Rarity::Common) {
    PlantInfo form;
    form.id = id;
    form.previousId = previousId;
    // An id of 0 means there is no earlier form, and the optional is then left empty.
    if (previousId) form.previousEvolutionForm = previousId;
    form.nextEvolutionForms = std::move(next);
    form.waterPots = std::move(pots);
    form.rarity = rarity;
    return form;
}

// Seed 1 (3 hearts with Grass) -> grass form 2 (4 hearts) -> final grass forms 3 and 4 (1 heart each).
GameContent GrassGarden() {
    GameContent content;
    // Form 2 leads to two final forms of different rarity, so a test that needs a certain outcome
    // has to cut that list down.
    content.plantInfos.plantInfos = {Form(1, 0, {2}, {WaterPot::Grass}), Form(2, 1, {3, 4}, {WaterPot::Grass}),
                                     Form(3, 2, {}, {WaterPot::Grass}, Rarity::Rare),
                                     Form(4, 2, {}, {WaterPot::Grass}, Rarity::Epic)};
    content.evolveInfos = {EvolveInfo{1, 3, 4, 0, 1000}, EvolveInfo{2, 3, 4, 0, 1000}};
    return content;
}

// The unit numbers (from 1) at which `pick` holds, pouring `units` units one at a time.
template <class Pick>
std::vector<int> PourAndNote(PlantData& plant, WaterPot pot, float heartsPerWater, int units, Pick pick) {
    // The count starts at 1 in each call while the plant keeps its hearts, so numbers from a later
    // call have to be added to what was poured before.
    std::vector<int> noted;
    for (int unit = 1; unit <= units; ++unit)
        if (pick(AddWaterUnit(plant, pot, heartsPerWater))) noted.push_back(unit);
    return noted;
}

// Keeps the order of the candidates, so the comparisons also check that they come in the order in
// which the form lists them.
std::vector<int> Ids(const std::vector<const PlantInfo*>& forms) {
    std::vector<int> ids;
    for (const PlantInfo* form : forms) ids.push_back(form->id);
    return ids;
}

}  // namespace

// ---- hearts --------------------------------------------------------------------------------------------

TEST(PlantGrowth, WholeHeartsComeAtUnits30And61And91InSinglePrecision) {
    GameContent content = GrassGarden();
    content.evolveInfos = {EvolveInfo{1, 5, 5, 0, 1000}};  // the seed holds 5 hearts: no evolution here
    ContentGame game(std::move(content));
    PlantData plant;
    // With no bonus one unit is worth 1/30 of a heart, rounded to a float.
    const float h = HeartsPerWater(WaterFor1Heart(30, 0));

    std::vector<int> heartUps = PourAndNote(plant, WaterPot::Grass, h, 30, [](auto r) { return r.heartUp; });
    EXPECT_EQ(heartUps, std::vector<int>{30});
    // The sums are compared exactly on purpose: adding up in double precision, or multiplying the
    // unit count, would round differently and move the units at which hearts come.
    EXPECT_EQ(plant.heart, 1.00000036f);  // past 1 by rounding, not exactly 1

    PourAndNote(plant, WaterPot::Grass, h, 30, [](auto r) { return r.heartUp; });
    EXPECT_EQ(plant.heart, 1.9999994f);  // 60 units are not yet 2 hearts
    // The count starts again after 60 units: the first unit here is 61, which lifts 1.9999994 past
    // 2, and the 31st is 91.
    heartUps = PourAndNote(plant, WaterPot::Grass, h, 31, [](auto r) { return r.heartUp; });
    EXPECT_EQ(heartUps, (std::vector<int>{1, 31}));  // units 61 and 91
    EXPECT_EQ(plant.heart, 3.03333187f);
}

TEST(PlantGrowth, SeedOfThreeHeartsFillsOnUnit91AndEvolvesWithHeartsRestarting) {
    ContentGame game(GrassGarden());
    PlantData plant;
    // Pouring a unit does not record the pot here; it is entered separately, and the evolution
    // later relies on it.
    AddWaterPotUsed(plant, WaterPot::Grass);
    ASSERT_EQ(plant.MaxHeart(WaterPot::Grass), 3);
    const float h = HeartsPerWater(WaterFor1Heart(30, 0));

    std::vector<AddWaterResult> results;
    // By plain arithmetic 90 units would make 3 hearts, but the rounded sum is still short there,
    // so the 91st fills the seed.
    for (int unit = 1; unit <= 91; ++unit) results.push_back(AddWaterUnit(plant, WaterPot::Grass, h));
    std::vector<int> heartUps, full;
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].heartUp) heartUps.push_back(static_cast<int>(i) + 1);
        if (results[i].full) full.push_back(static_cast<int>(i) + 1);
        // Beans and harvest belong to final forms, so a seed reports neither, not even when it is
        // full.
        EXPECT_FALSE(results[i].springBeans);
        EXPECT_FALSE(results[i].readyToHarvest);
    }
    EXPECT_EQ(heartUps, (std::vector<int>{30, 61}));  // the heart that fills the seed evolves it instead
    EXPECT_EQ(full, std::vector<int>{91});
    EXPECT_TRUE(results.back().evolves);

    Random random(3);
    // AddWaterUnit only reports that the plant should evolve; the change of form is this separate
    // call.
    EvolveResult evolved = EvolvePlant(plant, WaterPot::Grass, game.info->plantInfos, random);
    ASSERT_NE(evolved.form, nullptr);
    EXPECT_EQ(evolved.form->id, 2);
    EXPECT_FALSE(evolved.finalForm);
    // Form 2 still has next forms, so it is neither a final form nor an entry for the collection.
    EXPECT_FALSE(evolved.newPlant);
    EXPECT_EQ(plant.plantId, 2);
    EXPECT_EQ(plant.heart, 0.0f);
    EXPECT_EQ(plant.waterPotsUsed, std::vector<WaterPot>{WaterPot::Grass});  // the plant keeps its pot
    EXPECT_TRUE(plant.plantCollectedDatas.empty());
    EXPECT_TRUE(plant.canWatering(WaterPot::Grass));  // pouring goes on after the animation
}

TEST(PlantGrowth, FullFinalFormSpringsBeansOnceAndIsReadyToHarvest) {
    ContentGame game(GrassGarden());
    PlantData plant;
    plant.plantId = 3;  // two steps from the seed: 1 heart
    ASSERT_EQ(plant.MaxHeart(WaterPot::Grass), 1);
    const float h = HeartsPerWater(30);
    // 29 of 30 waterings leave the plant just short of its one heart, and nothing may be reported
    // before that.
    for (int unit = 1; unit <= 29; ++unit) {
        AddWaterResult r = AddWaterUnit(plant, WaterPot::Grass, h);
        ASSERT_FALSE(r.springBeans || r.full || r.heartUp || r.readyToHarvest) << "unit " << unit;
    }
    ASSERT_TRUE(plant.canWatering(WaterPot::Grass));

    AddWaterResult r = AddWaterUnit(plant, WaterPot::Grass, h);
    EXPECT_TRUE(r.springBeans);
    EXPECT_TRUE(r.full);
    EXPECT_FALSE(r.evolves);
    EXPECT_FALSE(r.heartUp);  // a final form's heart brings beans, not the heart-up
    EXPECT_TRUE(r.readyToHarvest);
    // A full final form takes no more water. A full seed evolves, but this plant has nowhere to
    // grow and waits for its harvest.
    EXPECT_FALSE(plant.canWatering(WaterPot::Grass));
}

TEST(PlantGrowth, OutfitLowersTheWateringsForOneHeartToNoFewerThanOne) {
    struct Case {
        int waterFor1Heart, bonus, expected;
    };
    // 30 - 6 = 24 and 30 - 29 = 1; from a bonus of 30 on the difference would be 0 or less and is
    // held at 1, which keeps the later division valid. A negative bonus counts as none, and so do
    // 0 waterings give 1.
    for (Case c : {Case{30, 0, 30}, Case{30, 6, 24}, Case{30, 29, 1}, Case{30, 30, 1}, Case{30, 40, 1},
                   Case{30, -5, 30}, Case{0, 0, 1}, Case{30, 2147483647, 1}}) {
        SCOPED_TRACE(std::to_string(c.waterFor1Heart) + " less " + std::to_string(c.bonus));
        EXPECT_EQ(WaterFor1Heart(c.waterFor1Heart, c.bonus), c.expected);
    }

    // From a bonus of 30 on, every unit is a whole heart.
    GameContent content = GrassGarden();
    // Nine hearts leave room for the four poured here, so no evolution hides a heart-up.
    content.evolveInfos = {EvolveInfo{1, 9, 9, 0, 1000}};
    ContentGame game(std::move(content));
    for (int bonus : {30, 45}) {
        PlantData plant;
        std::vector<int> heartUps = PourAndNote(plant, WaterPot::Grass, HeartsPerWater(WaterFor1Heart(30, bonus)), 4,
                                                [](auto r) { return r.heartUp; });
        EXPECT_EQ(heartUps, (std::vector<int>{1, 2, 3, 4})) << "bonus " << bonus;
        EXPECT_EQ(plant.heart, 4.0f);
    }
}

// One watering is worth the same poured, given as hearts, or as the acorn's waterings; a worn bonus
// only ever adds.
TEST(PlantGrowth, HeartRewardsUseTheSameWateringsAsPouring) {
    TempFolder folder;
    StateTestGame game(folder.path());
    DataManager& root = DataManager::Instance();
    // Skin and tail are set to 0 so that the pot's bonus alone is the outfit's sum.
    root.fashionSkinDatas->CurrentFashionSkin()->heartBonus = 0;
    root.fashionTailDatas->CurrentFashionTail()->heartBonus = 0;
    const WaterInfo water;  // 30 waterings a heart
    float heartsWithoutBonus = 0;
    struct Case {
        int bonus, waterFor1Heart, acornWaterings;
    };
    // The bonus of 0 has to come first, because its result is the floor the other cases are
    // measured against. The acorn column is 3 hearts times the waterings: 3 * 30 = 90, 3 * 24 =
    // 72, 3 * 1 = 3.
    for (Case c : {Case{0, 30, 90}, Case{6, 24, 72}, Case{40, 1, 3}}) {
        SCOPED_TRACE("bonus " + std::to_string(c.bonus));
        root.fashionPotDatas->CurrentFashionPot()->heartBonus = c.bonus;
        const int d = WaterFor1Heart(root, water);
        EXPECT_EQ(d, c.waterFor1Heart);

        root.plantData.heart = 0;
        root.AddItem(ItemType::Heart, 3);
        // Each heart item is worth one watering and not a whole heart: three give 3/30 = 0.1
        // without a bonus, 3/24 = 0.125 with 6, and 3 with 40.
        EXPECT_EQ(root.plantData.heart, 3.0f * HeartsPerWater(d));
        if (c.bonus == 0) heartsWithoutBonus = root.plantData.heart;
        EXPECT_GE(root.plantData.heart, heartsWithoutBonus);

        root.plantData.heart = 0;
        root.AddItem(ItemType::Heart, 1);
        const float given = root.plantData.heart;
        // The hearts go back to 0 so that the poured unit starts from the same sum as the given
        // one; only then can the two be compared exactly.
        root.plantData.heart = 0;
        AddWaterUnit(root.plantData, WaterPot::None, HeartsPerWater(d));
        EXPECT_EQ(root.plantData.heart, given);

        // The acorn's 3 hearts as waterings pay 3 hearts, up to single-precision rounding.
        EXPECT_EQ(WateringsForHearts(3, d), c.acornWaterings);
        PlantData plant;
        plant.plantId = 99;  // unknown to this content: only its hearts count here
        for (int unit = 0; unit < WateringsForHearts(3, d); ++unit) AddWaterUnit(plant, WaterPot::None, HeartsPerWater(d));
        // Up to 90 rounded additions lie behind this sum, so it is compared with a tolerance.
        EXPECT_NEAR(plant.heart, 3.0f, 2e-6f);
    }
    root.fashionPotDatas.reset();  // outfit records missing: no bonus rather than a fault
    EXPECT_EQ(WaterFor1Heart(root, water), 30);
    // 2147483647 * 30 does not fit an int; the result stops at the largest int and does not wrap
    // round.
    EXPECT_EQ(WateringsForHearts(2147483647, 30), 2147483647);
}

// ---- evolving ------------------------------------------------------------------------------------------

TEST(PlantGrowth, NextFormsAreThoseTheWaterPotsAllow) {
    ContentGame game;  // the shipped garden: seed 1 -> grass 2, 3 and fruit 4, 5
    const PlantInfos& forms = game.info->plantInfos;
    struct Case {
        const char* name;
        std::vector<WaterPot> used;
        WaterPot inUse;
        std::vector<int> expected;
    };
    // The pots already used decide. The pot in use counts only while none has been used, and if no
    // form fits, all are allowed. With both poured, the grass can in hand does not narrow the
    // choice.
    const std::vector<Case> cases = {
        {"grass poured", {WaterPot::Grass}, WaterPot::Grass, {2, 3}},
        {"fruit poured", {WaterPot::Fruit}, WaterPot::Fruit, {4, 5}},
        {"reward hearts before a drop, fruit in use", {}, WaterPot::Fruit, {4, 5}},
        {"reward hearts before a drop, grass in use", {}, WaterPot::Grass, {2, 3}},
        {"no pot ever: none fits, so all", {}, WaterPot::None, {2, 3, 4, 5}},
        {"both poured", {WaterPot::Grass, WaterPot::Fruit}, WaterPot::Grass, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlantData plant;
        plant.waterPotsUsed = c.used;
        EXPECT_EQ(Ids(NextFormCandidates(plant, c.inUse, forms)), c.expected);
    }

    // A form that lists no pot always fits; ids the content lacks are skipped; a plant of unknown form
    // has no next forms.
    PlantInfos small;
    small.plantInfos = {Form(1, 0, {2, 3, 77, 4}, {}), Form(2, 1, {}, {WaterPot::Fruit}), Form(3, 1, {}, {}),
                        Form(4, 1, {}, {WaterPot::Grass, WaterPot::Fruit})};
    PlantData plant;
    plant.waterPotsUsed = {WaterPot::Grass};
    // Form 2 wants fruit and drops out, and 77 does not exist. Form 4 lists grass and fruit, but
    // only grass was used: a form needs every pot it lists. That leaves 3, which lists none.
    EXPECT_EQ(Ids(NextFormCandidates(plant, WaterPot::Grass, small)), std::vector<int>{3});
    // Now no form fits grass alone, so the choice falls back to all next forms the content knows;
    // 77 stays out even then.
    small.plantInfos[2].waterPots = {WaterPot::Fruit};
    EXPECT_EQ(Ids(NextFormCandidates(plant, WaterPot::Grass, small)), (std::vector<int>{2, 3, 4}));
    plant.plantId = 50;
    EXPECT_TRUE(NextFormCandidates(plant, WaterPot::Grass, small).empty());
    Random random(1);
    // With no candidates the result carries no form and the plant keeps its id, so a caller has to
    // check `form` before using it.
    EXPECT_EQ(EvolvePlant(plant, WaterPot::Grass, small, random).form, nullptr);
    EXPECT_EQ(plant.plantId, 50);
}

TEST(PlantGrowth, NextFormIsPickedByRarityWeight) {
    struct Case {
        Rarity rarity;
        float weight;
    };
    const std::vector<Case> table = {{Rarity::Common, 55}, {Rarity::Rare, 34}, {Rarity::Epic, 5}, {Rarity::Legendary, 1}};
    for (Case c : table) EXPECT_EQ(RarityWeight(c.rarity), c.weight);

    PlantInfos garden;
    garden.plantInfos = {Form(1, 0, {2, 3, 4, 5}, {}), Form(2, 1, {}, {}, Rarity::Common),
                         Form(3, 1, {}, {}, Rarity::Rare), Form(4, 1, {}, {}, Rarity::Epic),
                         Form(5, 1, {}, {}, Rarity::Legendary)};
    Random random(2024);
    // The weights add up to 55 + 34 + 5 + 1 = 95, so 95,000 draws should give about 55,000,
    // 34,000, 5,000 and 1,000.
    const int draws = 95'000;
    std::vector<int> counts(6, 0);
    PlantData plant;
    for (int i = 0; i < draws; ++i) {
        // Each draw moves the plant on to a final form, so it is put back to the seed before the
        // next.
        plant.plantId = 1;
        ++counts[static_cast<size_t>(EvolvePlant(plant, WaterPot::Grass, garden, random).form->id)];
    }
    for (size_t i = 0; i < table.size(); ++i) {
        const double p = table[i].weight / 95.0;
        // The tolerance is five standard deviations. For the rarest form p = 1/95, the deviation
        // is about 31, and the count may lie some 157 away from 1,000.
        const double expected = p * draws, spread = 5 * std::sqrt(draws * p * (1 - p));
        // The counts are indexed by form id, and the ids begin at 2 for the first row of the
        // table.
        EXPECT_NEAR(counts[i + 2], expected, spread) << "rarity " << i;
    }
}

TEST(PlantGrowth, FirstFinalFormEntersTheCollectionAndAKnownOneIsFoundAgain) {
    ContentGame game(GrassGarden());
    PlantInfos onlyRare = game.info->plantInfos;
    // Index 1 is form 2. With form 3 as its only successor the pick is certain, whatever the
    // random numbers say.
    onlyRare.plantInfos[1].nextEvolutionForms = {3};
    Random random(5);
    PlantData plant;
    plant.plantId = 2;
    plant.heart = 4;

    EvolveResult first = EvolvePlant(plant, WaterPot::Grass, onlyRare, random);
    ASSERT_NE(first.form, nullptr);
    EXPECT_EQ(first.form->id, 3);
    EXPECT_TRUE(first.finalForm);
    EXPECT_TRUE(first.newPlant);
    EXPECT_EQ(plant.heart, 0.0f);
    ASSERT_EQ(plant.plantCollectedDatas.size(), 1u);
    EXPECT_EQ(plant.plantCollectedDatas[0].id, 3);
    // Finding a form enters it with no harvest; the count rises only when it is harvested.
    EXPECT_EQ(plant.plantCollectedDatas[0].harvest, 0);
    EXPECT_TRUE(plant.plantCollectedDatas[0].isNew);

    plant.AddPlantCollected(3, 1);            // harvested
    plant.plantCollectedDatas[0].isNew = false;  // and looked at in the dex
    // Reset brings back the seed but leaves the collection, and the second find below depends on
    // that.
    plant.Reset();
    plant.plantId = 2;
    EvolveResult again = EvolvePlant(plant, WaterPot::Grass, onlyRare, random);
    EXPECT_TRUE(again.finalForm);
    EXPECT_FALSE(again.newPlant);
    ASSERT_EQ(plant.plantCollectedDatas.size(), 1u);
    EXPECT_EQ(plant.plantCollectedDatas[0].harvest, 1);
    // Finding a known form must not bring its new badge back or touch its harvest count.
    EXPECT_FALSE(plant.plantCollectedDatas[0].isNew);
}

// With the shipped content and a fresh outfit (bonus 6: 24 waterings a heart), a fruit seed needs two
// hearts, becomes a fruit form on unit 49, and then a fruit final form.
TEST(PlantGrowth, FruitSeedGrowsOnlyIntoFruitForms) {
    TempFolder folder;
    StateTestGame game(folder.path(), false, true);
    DataManager& root = DataManager::Instance();
    root.potDatas.curremtPotId = WaterPot::Fruit;
    const GameInformation& content = *GameInformation::Instance();
    const float h = HeartsPerWater(WaterFor1Heart(root, content.waterInfo));
    // 30 waterings less the bonus of 6.
    ASSERT_EQ(WaterFor1Heart(root, content.waterInfo), 24);

    std::set<int> grown, finals;
    // Forty seeds of the random numbers give both fruit forms the chance to appear, and fixed
    // seeds make each run repeat the same picks.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random random(seed);
        PlantData& plant = root.plantData;
        plant.Reset();
        ASSERT_EQ(plant.MaxHeart(WaterPot::Fruit), 2);
        AddWaterPotUsed(plant, WaterPot::Fruit);
        // Two hearts of 24 waterings make 48, but the rounded sum is still short of 2 there, so
        // unit 49 tips it over.
        std::vector<int> evolving = PourAndNote(plant, WaterPot::Fruit, h, 49, [](auto r) { return r.evolves; });
        ASSERT_EQ(evolving, std::vector<int>{49});
        grown.insert(EvolvePlant(plant, WaterPot::Fruit, content.plantInfos, random).form->id);

        // No water is poured before this second step: EvolvePlant does not check the hearts, and
        // the pot recorded on the seed still holds.
        EvolveResult last = EvolvePlant(plant, WaterPot::Fruit, content.plantInfos, random);
        ASSERT_TRUE(last.finalForm);
        EXPECT_TRUE(last.form->HasWaterPot(WaterPot::Fruit));
        finals.insert(last.form->id);
    }
    EXPECT_EQ(grown, (std::set<int>{4, 5}));
    for (int id : finals) EXPECT_TRUE(id >= 30 && id <= 41) << id;
    // The collection lives through all forty resets, so it must hold one entry for each different
    // final form and none twice.
    EXPECT_EQ(root.plantData.plantCollectedDatas.size(), finals.size());  // each found once
}
