// The rules of the plant, the collection and the water stock, on small content fixtures and given clocks.

#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "plants/plant_state.h"
#include "state/content_test_support.h"
#include "state/json_reader.h"
#include "state/json_writer.h"

using namespace mossle;
using mossle::testing::ContentGame;

namespace mossle {
// Failures show the time (and its ticks past the second), not its bytes.
static void PrintTo(const DateTime& time, std::ostream* out) {
    *out << time.ToInvariantString() << " +" << time.Ticks() % DateTime::kTicksPerSecond << " ticks";
}
}  // namespace mossle

namespace {
// Tests pass this fixed instant in as the current time, so expected countdowns can be written as
// plain offsets from it. The parts form a valid date, which is why the result is dereferenced
// without a check.
DateTime Noon() { return *DateTime::FromParts(2024, 5, 10, 12, 0, 0); }

// Builds one node of the plant tree. The lists are taken by value and moved in, so callers can
// write them inline; an empty `next` makes the form a final one.
PlantInfo Form(int id, int previousId, std::vector<int> next, std::vector<WaterPot> pots) {
    PlantInfo form;
    form.id = id;
    form.previousId = previousId;
    form.nextEvolutionForms = std::move(next);
    // A previousId of 0 stands for the seed, which has nothing before it, so its
    // previousEvolutionForm stays at the default instead of pointing to a form 0.
    if (previousId) form.previousEvolutionForm = previousId;
    form.waterPots = std::move(pots);
    return form;
}

// Seed 1 -> grass form 2 -> final grass form 3; fruit form 4 (final, one step). Cap 20, one unit per 60 s.
GameContent SmallGarden() {
    // The steps from the seed matter to the heart tests: form 1 is at depth 0, forms 2 and 4 at
    // depth 1, form 3 at depth 2. The seed lists both pots because both families grow from it.
    GameContent content;
    content.plantInfos.plantInfos = {Form(1, 0, {2, 4}, {WaterPot::Grass, WaterPot::Fruit}),
                                     Form(2, 1, {3}, {WaterPot::Grass}), Form(3, 2, {}, {WaterPot::Grass}),
                                     Form(4, 1, {}, {WaterPot::Fruit})};
    // The first four values act as pot, hearts for a seed, hearts one step on, and the harvests
    // from which the row applies. Grass asks 3 and 5 hearts with no harvest, 4 and 7 from one
    // harvest. Both fruit rows fit zero harvests, so a 9 would appear only if the lookup did not
    // stop at the first fitting row.
    content.evolveInfos = {EvolveInfo{1, 3, 5, 0, 0}, EvolveInfo{1, 4, 7, 1, 100}, EvolveInfo{2, 6, 8, 0, 100},
                           EvolveInfo{2, 9, 9, 0, 0}};
    content.waterInfo.waterMaxInfos = {WaterMaxInfo{20, 0}};
    content.waterInfo.waterRefillInfos = {WaterRefillInfo{60, 0}};
    return content;
}

// Leaves the plants and evolve rows empty, for tests that vary only the cap and the refill
// interval. Each list has a single row, so the starting levels read exactly these values.
GameContent WaterOnly(int maxWater, int refillTime) {
    GameContent content;
    content.waterInfo.waterMaxInfos = {WaterMaxInfo{maxWater, 0}};
    content.waterInfo.waterRefillInfos = {WaterRefillInfo{refillTime, 0}};
    return content;
}

// The record is taken by value so that a temporary such as PlantData{} can be passed while Write
// still gets a named object. The text ends up in `out`.
template <class T>
std::string Written(T record) {
    std::string out;
    JsonWriter(out).Write(record);
    return out;
}

// The record starts at its defaults and the reader fills it from the parsed text. T cannot be
// deduced from a string, so callers name it, as in ReadBack<PlantData>. Malformed JSON makes parse
// throw, which fails the test.
template <class T>
T ReadBack(const std::string& text) {
    T record;
    JsonReader::Read(nlohmann::json::parse(text), record);
    return record;
}

// Both level fields keep their default of 0, so a stock made here is ruled by the first row of
// each water list.
WaterData Stock(int water, DateTime timeToRegainWater) {
    WaterData record;
    record.water = water;
    record.timeToRegainWater = timeToRegainWater;
    return record;
}
}  // namespace

TEST(PlantData, MaxHeartFollowsPotHarvestsAndDepth) {
    // The game must stay in scope for the whole test: PlantData is handed no content, so the rows
    // it looks up come from the game set up here.
    ContentGame game(SmallGarden());
    struct Case {
        const char* what;
        int plantId;
        WaterPot pot;
        std::vector<std::pair<int, int>> collection;  // id, harvest
        int expected;
    };
    // With {3, 1}, form 3 is a grass form harvested once, which reaches the second grass row, and
    // its seed value is 4. With {3, 0} the sum stays 0 and the first row gives 3. The two harvests
    // of {4, 2} belong to fruit, so grass again gives 3.
    const Case cases[] = {
        {"seed with no pot: first row of min 0", 1, WaterPot::None, {}, 3},
        {"depth does not matter with no pot", 3, WaterPot::None, {}, 3},
        {"seed with grass, nothing harvested", 1, WaterPot::Grass, {}, 3},
        {"one step from the seed", 2, WaterPot::Grass, {}, 5},
        {"two steps from the seed needs one heart", 3, WaterPot::Grass, {}, 1},
        {"a grass harvest moves to the next row", 1, WaterPot::Grass, {{3, 1}}, 4},
        {"an entry never harvested does not count", 1, WaterPot::Grass, {{3, 0}}, 3},
        {"a fruit harvest does not count for grass", 1, WaterPot::Grass, {{4, 2}}, 3},
        {"fruit takes the first fruit row that fits", 4, WaterPot::Fruit, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlantData plant;
        plant.plantId = c.plantId;
        // Adding with a harvest of 0 still creates an entry, which is what the never-harvested
        // case depends on.
        for (auto [id, harvest] : c.collection) plant.AddPlantCollected(id, harvest);
        EXPECT_EQ(plant.MaxHeart(c.pot), c.expected);
    }
}

TEST(PlantData, AFullFinalFormCanNoLongerBeWatered) {
    ContentGame game(SmallGarden());
    PlantData plant;
    plant.plantId = 3;  // final, two steps from the seed: one heart
    // Each limit is tried from both sides. Watering a final form is allowed while its hearts are
    // below the maximum and refused from the moment they equal it: 0.99 against 1 here, 7.9
    // against 8 for fruit.
    plant.heart = 0.99f;
    EXPECT_TRUE(plant.canWatering(WaterPot::Grass));
    plant.heart = 1;
    EXPECT_FALSE(plant.canWatering(WaterPot::Grass));
    plant.plantId = 4;  // final, one step: requireHeart2 of the fruit row
    plant.heart = 7.9f;
    EXPECT_TRUE(plant.canWatering(WaterPot::Fruit));
    plant.heart = 8;
    EXPECT_FALSE(plant.canWatering(WaterPot::Fruit));
    plant.plantId = 2;  // a growing form is always watered
    // Far past the 5 hearts the grass row asks one step from the seed. Form 2 still has a next
    // form, so the limit for final forms does not apply to it.
    plant.heart = 50;
    EXPECT_TRUE(plant.canWatering(WaterPot::Grass));
    // Confirms the depth on which the one-heart limit above rests: form 3 goes back to 2, then to
    // 1.
    EXPECT_EQ(game.info->plantInfos.Find(3)->levelEvolution(), 2);
}

TEST(PlantData, TheCollectionGrowsInOrderOfDiscoveryAndKeepsWhatEntriesHold) {
    ContentGame game(SmallGarden());
    PlantData plant;
    // Photo, new mark and sharing reward are all set to something other than what a fresh entry
    // gets, so replacing the entry instead of updating it would show.
    PlantCollectedData known;
    known.id = 3;
    known.imageUrl = "/photos/Plant3.jpg";
    known.harvest = 2;
    known.isNew = false;
    known.didReceiveRewardForSharing = true;
    plant.plantCollectedDatas = {known};

    plant.AddPlantCollected(3, 1);  // a known form: only its harvests change
    ASSERT_EQ(plant.plantCollectedDatas.size(), 1u);
    EXPECT_EQ(plant.plantCollectedDatas[0].harvest, 3);
    EXPECT_EQ(plant.plantCollectedDatas[0].imageUrl, "/photos/Plant3.jpg");
    EXPECT_FALSE(plant.plantCollectedDatas[0].isNew);
    EXPECT_TRUE(plant.plantCollectedDatas[0].didReceiveRewardForSharing);

    // Form 7 is not in the small garden, so collecting needs only an id. The repeated call must
    // neither append a second entry nor change the count.
    plant.AddPlantCollected(7, 0);  // a new form: appended, new, no photo
    plant.AddPlantCollected(7, 0);
    ASSERT_EQ(plant.plantCollectedDatas.size(), 2u);
    // This reference points into the vector and would dangle if an append moved the elements, so
    // the checks after the next AddPlantCollected index the vector again.
    const PlantCollectedData& found = plant.plantCollectedDatas[1];
    EXPECT_EQ(found.id, 7);
    EXPECT_EQ(found.harvest, 0);
    EXPECT_TRUE(found.isNew);
    EXPECT_FALSE(found.imageUrl.has_value());
    EXPECT_FALSE(found.didReceiveRewardForSharing);
    plant.AddPlantCollected(7, 1);
    EXPECT_EQ(plant.plantCollectedDatas[1].harvest, 1);
    // Three harvests of form 3 plus one of form 7.
    EXPECT_EQ(plant.HarvestCount(), 4);

    plant.plantId = 3;
    plant.heart = 0.5f;
    plant.waterPotsUsed = {WaterPot::Grass};
    // Reset ends only the current growth: back to seed 1, no hearts, no pots used. The collection
    // belongs to the player, not to the plant, so its entries and harvest total must survive.
    plant.Reset();
    EXPECT_EQ(plant.plantId, 1);
    EXPECT_EQ(plant.heart, 0);
    EXPECT_TRUE(plant.waterPotsUsed.empty());
    EXPECT_EQ(plant.plantCollectedDatas.size(), 2u);
    EXPECT_EQ(plant.HarvestCount(), 4);
}

// A damaged file may hold any counts; adding them up must not wrap around to a negative total.
TEST(PlantData, HarvestCountsFromADamagedFileDoNotOverflow) {
    ContentGame game(SmallGarden());
    PlantData plant;
    // Two separate sums can overflow: the total over the entries, and a single entry's count when
    // one more harvest is added. Signed overflow is undefined in C++, so both have to stop at
    // INT_MAX instead of going past it.
    plant.AddPlantCollected(3, INT_MAX);
    plant.AddPlantCollected(4, INT_MAX);
    EXPECT_EQ(plant.HarvestCount(), INT_MAX);
    plant.AddPlantCollected(3, 1);
    EXPECT_EQ(plant.plantCollectedDatas[0].harvest, INT_MAX);
}

TEST(WaterData, RefillCatchesUpOnTheClock) {
    ContentGame game(SmallGarden());  // cap 20, one unit per 60 s
    const DateTime now = Noon();
    // The smallest possible lateness. Together with the case exactly at the time, it fixes the
    // comparison as strict: a unit comes only once its time has passed.
    const DateTime tickBefore = now.AddTicks(-1);
    struct Case {
        const char* what;
        int water;
        DateTime timeToRegainWater;
        int expectedWater;
        DateTime expectedTime;
    };
    // When late, the units earned are the whole intervals gone by plus the one that was due. At
    // 150 s late that is 2 + 1 = 3, so 15 becomes 18, and the next time moves by 3 * 60 s from
    // -150 to +30. A wait longer than one interval is cut to one. Note that zeroTime and MinValue
    // must differ: the first means no countdown, the second is a due time long past that fills the
    // stock.
    const Case cases[] = {
        {"a new game fills up", 0, DateTime::MinValue(), 20, WaterData::zeroTime()},
        {"150 s late, 5 below the cap", 15, now.AddSeconds(-150), 18, now.AddSeconds(30)},
        {"150 s late, 1 below the cap", 19, now.AddSeconds(-150), 20, WaterData::zeroTime()},
        {"a whole number of intervals late: the unit due now counts", 10, now.AddSeconds(-120), 13, now.AddSeconds(60)},
        {"exactly at the time: not yet due", 5, now, 5, now},
        {"a tick past the time: that unit comes", 5, tickBefore, 6, tickBefore.AddSeconds(60)},
        {"clock moved back: ten minutes ahead", 5, now.AddSeconds(600), 5, now.AddSeconds(60)},
        {"exactly one interval ahead: unchanged", 5, now.AddSeconds(60), 5, now.AddSeconds(60)},
        {"a second more than one interval ahead: restarted", 5, now.AddSeconds(61), 5, now.AddSeconds(60)},
        {"within one interval: unchanged", 5, now.AddSeconds(45), 5, now.AddSeconds(45)},
        {"above the cap after a reward", 35, now.AddSeconds(20), 35, WaterData::zeroTime()},
        {"no countdown running", 5, WaterData::zeroTime(), 5, now.AddSeconds(60)},
        {"a damaged negative stock refills from where it is", -4, now.AddSeconds(-150), -1, now.AddSeconds(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterData water = Stock(c.water, c.timeToRegainWater);
        water.ReCaculateWater(now);
        EXPECT_EQ(water.water, c.expectedWater);
        EXPECT_EQ(water.timeToRegainWater, c.expectedTime);
    }
}

// Decades away the catch-up runs in passes of a million units: it still adds exactly the units
// earned, keeps the schedule, stops at the cap and never overflows the stock.
TEST(WaterData, ADistantClockCatchesUpExactlyWithoutOverflow) {
    // With the cap at INT_MAX and one unit per second, the cap does not cut the first catch-up
    // short, so the exact count can be checked.
    ContentGame game(WaterOnly(INT_MAX, 1));
    const DateTime now = Noon();
    WaterData water = Stock(0, now.AddSeconds(-1'500'000'000));  // about 47 years ago
    water.ReCaculateWater(now);
    // The 1,500,000,000 whole intervals plus the unit that was due, still below INT_MAX. The
    // schedule moves on by the same number of seconds and so lands one second after now.
    EXPECT_EQ(water.water, 1'500'000'001);
    EXPECT_EQ(water.timeToRegainWater, now.AddSeconds(1));

    // Nearly 64 billion seconds lie between year 1 and now, about thirty times what an int holds.
    // Reaching the cap also ends the countdown.
    water = Stock(0, DateTime::MinValue());  // from year 1: more units than the stock can hold
    water.ReCaculateWater(now);
    EXPECT_EQ(water.water, INT_MAX);
    EXPECT_EQ(water.timeToRegainWater, WaterData::zeroTime());

    // At the end of the calendar the next unit cannot be scheduled later than the last instant.
    const DateTime last = DateTime::MaxValue();
    water = Stock(5, WaterData::zeroTime());
    // Half a second remains before the last instant, so adding the one-second interval would leave
    // the calendar; the time is held at the last instant instead.
    water.ReCaculateWater(last.AddSeconds(-0.5));
    EXPECT_EQ(water.timeToRegainWater, last);
    // The countdown now equals the clock, which is not yet past it, so no unit comes and the stock
    // stays at 5.
    water.ReCaculateWater(last);
    EXPECT_EQ(water.water, 5);
    EXPECT_EQ(water.timeToRegainWater, last);
}

// A refill time of 0 (or less) in the content would divide by zero or take water away: it counts as
// one unit per second.
TEST(WaterData, ARefillTimeBelowOneSecondCountsAsOne) {
    for (int refillTime : {0, -30}) {
        SCOPED_TRACE(refillTime);
        ContentGame game(WaterOnly(20, refillTime));
        const DateTime now = Noon();
        // Five seconds late at one unit per second gives 5 + 1 = 6. The next two blocks reach the
        // interval by other routes, starting an idle countdown and consuming from a full stock,
        // and the one-second minimum has to hold there too.
        WaterData water = Stock(0, now.AddSeconds(-5));
        water.ReCaculateWater(now);
        EXPECT_EQ(water.water, 6);
        EXPECT_EQ(water.timeToRegainWater, now.AddSeconds(1));

        water = Stock(3, WaterData::zeroTime());
        water.ReCaculateWater(now);
        EXPECT_EQ(water.timeToRegainWater, now.AddSeconds(1));

        water = Stock(20, WaterData::zeroTime());
        water.ConsumeStamina(1, now);
        EXPECT_EQ(water.timeToRegainWater, now.AddSeconds(1));
    }
}

TEST(WaterData, CapAndRefillTimeFollowTheLevels) {
    GameContent content;
    // The values differ from row to row and between the two lists, so reading a list at the wrong
    // level gives a visibly wrong number.
    content.waterInfo.waterMaxInfos = {WaterMaxInfo{20, 0}, WaterMaxInfo{30, 100}, WaterMaxInfo{45, 200}};
    content.waterInfo.waterRefillInfos = {WaterRefillInfo{60, 0}, WaterRefillInfo{40, 150}, WaterRefillInfo{25, 300}};
    ContentGame game(content);
    struct Case {
        const char* what;
        int maxWaterLevel, refillSpeedLevel;
        int maxWater, timeFor1Water;
    };
    // Levels are indexes held within the list: with three rows, 9 and 3 both read index 2, and -1
    // and -7 read index 0. Level 3 is the first one past the end.
    const Case cases[] = {
        {"the starting levels", 0, 0, 20, 60},
        {"each list is read at its own level", 1, 2, 30, 25},
        {"the last levels", 2, 1, 45, 40},
        {"a level past the end reads the last row", 9, 3, 45, 25},
        {"a negative level reads the first row", -1, -7, 20, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterData water;
        water.maxWaterLevel = c.maxWaterLevel;
        water.refillSpeedLevel = c.refillSpeedLevel;
        EXPECT_EQ(water.maxWater(), c.maxWater);
        EXPECT_EQ(water.timeFor1Water(), c.timeFor1Water);
    }
}

TEST(WaterData, ConsumingStartsTheCountdownOnlyWhenNoneRunsAndNeverEmptiesPastZero) {
    ContentGame game(SmallGarden());
    WaterData water = Stock(20, WaterData::zeroTime());
    water.ConsumeStamina(1, Noon());
    EXPECT_EQ(water.water, 19);
    EXPECT_EQ(water.timeToRegainWater, Noon().AddSeconds(60));
    // Ten seconds into the countdown the second use leaves it alone, so the next unit still comes
    // at 60 s and not at 70. Restarting it would let steady watering put off the refill again and
    // again.
    water.ConsumeStamina(1, Noon().AddSeconds(10));
    EXPECT_EQ(water.water, 18);
    EXPECT_EQ(water.timeToRegainWater, Noon().AddSeconds(60));

    water = Stock(1, WaterData::zeroTime());
    // Asking for 3 with 1 left takes what there is: the stock stops at 0 instead of -2, and the
    // countdown starts as usual.
    water.ConsumeStamina(3, Noon());
    EXPECT_EQ(water.water, 0);
    EXPECT_EQ(water.timeToRegainWater, Noon().AddSeconds(60));

    water = Stock(5, WaterData::zeroTime());
    water.ConsumeStamina(0, Noon());  // nothing taken, nothing to refill
    // Subtracting a negative amount would add water, turning 5 into 9, so it is treated like
    // taking nothing.
    water.ConsumeStamina(-4, Noon());
    EXPECT_EQ(water.water, 5);
    EXPECT_EQ(water.timeToRegainWater, WaterData::zeroTime());
}

// The keys, their order and the way each value is written are the save file's; earlier saves must
// keep reading.
TEST(PlantAndWaterRecords, AreWrittenAsTheSaveFileHoldsThem) {
    // The spelling of `curremtPotId` is part of the format: saves are matched by this key, so it
    // must stay as it is. Its 0 means that no pot is in use.
    PotDatas pots;
    pots.Init();
    HouseDatas houses;
    houses.Init();
    EXPECT_EQ(Written(pots), R"({"curremtPotId":0,"unlockedPots":[{"potId":1,"isUnlocked":true},)"
                             R"({"potId":2,"isUnlocked":false}]})");
    // Unlike the pots, houses are numbered from 0, so a curremtHouseId of 0 is the first house and
    // not the absence of one.
    EXPECT_EQ(Written(houses), R"({"curremtHouseId":0,"houses":[{"houseType":0,"isUnlocked":true,"piece":0},)"
                               R"({"houseType":1,"isUnlocked":false,"piece":0}]})");
    EXPECT_EQ(Written(PlantData{}),
              R"({"plantId":1,"heart":0.0,"waterPotsUsed":[],"plantCollectedDatas":[],"wateringsOwed":0})");
    // A save from before waterings could be owed reads as owing none.
    EXPECT_EQ(ReadBack<PlantData>(R"({"plantId":3,"heart":0.5,"waterPotsUsed":[],"plantCollectedDatas":[]})")
                  .wateringsOwed, 0);
    EXPECT_EQ(Written(WaterData{}),
              R"({"maxWaterLevel":0,"refillSpeedLevel":0,"water":0,"timeToRegainWater":"01/01/0001 00:00:00"})");

    PlantData plant;
    plant.plantId = 12;
    plant.heart = 1.5f;
    plant.waterPotsUsed = {WaterPot::Grass};
    plant.AddPlantCollected(10, 2);
    plant.plantCollectedDatas[0].imageUrl = "/data/Photo/Plant10.jpg";
    plant.plantCollectedDatas[0].didReceiveRewardForSharing = true;
    plant.plantCollectedDatas[0].isNew = false;
    // Leaves the photo unset, to show that a missing imageUrl is written as null and its key is
    // not dropped.
    plant.AddPlantCollected(16, 0);
    const std::string plantText = Written(plant);
    EXPECT_EQ(plantText, R"({"plantId":12,"heart":1.5,"waterPotsUsed":[1],"plantCollectedDatas":[)"
                         R"({"id":10,"imageUrl":"/data/Photo/Plant10.jpg","harvest":2,)"
                         R"("didReceiveRewardForSharing":true,"isNew":false},)"
                         R"({"id":16,"imageUrl":null,"harvest":0,"didReceiveRewardForSharing":false,"isNew":true}],)"
                         R"("wateringsOwed":0})");
    // Comparing the text after a second writing covers every written field at once, including the
    // null photo, without comparing the records member by member.
    EXPECT_EQ(Written(ReadBack<PlantData>(plantText)), plantText);

    WaterData water = Stock(12, Noon().AddSeconds(30.25));  // the quarter second is not kept
    water.maxWaterLevel = 2;
    water.refillSpeedLevel = 1;
    const std::string waterText = Written(water);
    EXPECT_EQ(waterText,
              R"({"maxWaterLevel":2,"refillSpeedLevel":1,"water":12,"timeToRegainWater":"05/10/2024 12:00:30"})");
    // The text stops at whole seconds, so a countdown read back may end a fraction of a second
    // earlier than the one saved.
    EXPECT_EQ(ReadBack<WaterData>(waterText).timeToRegainWater, Noon().AddSeconds(30));
}
