/*
 * Drives the acorn store through its slot life: empty, new, hatching, hatched and back to empty,
 * along with the mark that lets one acorn be opened by watching a video. Each test fills the slots
 * by hand, moves the clocks of a RecordsGame and calls the store again, because states and marks
 * change in those calls and not by time passing alone. End times and the daily count follow the
 * unbiased clock, not the device clock.
 */
#include "oaks/acorn_state.h"

#include <gtest/gtest.h>

#include "records_test_support.h"

using namespace mossle;
using mossle::testing::RecordsGame;

namespace {

// Hatching takes 600, 1800 and 3600 seconds for the three kinds. Two videos are allowed a day,
// with 1800 seconds between marks; the end times and delays expected below come from these
// numbers.
AcornInfos Kinds() {
    AcornInfos kinds;
    for (auto [type, seconds] : {std::pair{AcornType::Common, 600}, {AcornType::Rare, 1800}, {AcornType::Golden, 3600}}) {
        AcornInfo kind;
        kind.acornType = type;
        kind.timeToHatch = seconds;
        kind.weight = 1;
        kinds.acornInfos.push_back(kind);
    }
    kinds.limitWatchVideoToOpenPerDay = 2;
    kinds.delayWatchVideoToOpen = 1800;
    return kinds;
}

AcornStoreData NewGameStore() {
    AcornStoreData store;
    store.Init();
    return store;
}

// Leaves endTime at its default, so a test that depends on the time sets it or lets the store do
// so.
AcornSlotData Busy(AcornType type, AcornStatus status, bool unlocked = true) {
    AcornSlotData slot;
    slot.isUnlocked = unlocked;
    slot.status = status;
    slot.acorn = type;
    return slot;
}

int MarkedSlots(const AcornStoreData& store) {
    int marked = 0;
    for (auto* slot : store.slots()) marked += slot->canSpeedUpWithVideo;
    return marked;
}

}  // namespace

TEST(AcornStore, NewGameOpensOnlyTheFirstSlot) {
    AcornStoreData store = NewGameStore();
    auto slots = store.slots();
    EXPECT_TRUE(slots[0]->isUnlocked);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(slots[i]->isUnlocked);
    for (auto* slot : slots) EXPECT_EQ(slot->status, AcornStatus::Empty);
    EXPECT_TRUE(store.canAdd());
}

TEST(AcornStore, AddedAcornGoesToTheFirstOpenEmptySlotAndHatchesAtOnce) {
    RecordsGame game;
    AcornInfos kinds = Kinds();
    AcornStoreData store = NewGameStore();
    store.slot1 = Busy(AcornType::Golden, AcornStatus::Hatched);
    store.slot2 = Busy(AcornType::Common, AcornStatus::Empty, /*unlocked*/ false);
    store.slot3.isUnlocked = true;

    // The result is a zero-based slot index: slot1 is taken and slot2 is empty but locked, so the
    // acorn lands in slot3 and the call returns 2.
    EXPECT_EQ(store.AddAcorn(AcornType::Rare, kinds), 2);
    EXPECT_EQ(store.slot3.status, AcornStatus::Hatching);
    EXPECT_EQ(store.slot3.acorn, AcornType::Rare);
    EXPECT_EQ(store.slot3.endTime, game.unbiased->now.AddSeconds(1800));
    EXPECT_EQ(store.slot2.status, AcornStatus::Empty);
}

TEST(AcornStore, FullStoreAddsNothing) {
    RecordsGame game;
    AcornStoreData store = NewGameStore();
    store.slot1 = Busy(AcornType::Common, AcornStatus::Hatching);
    store.slot1.endTime = game.now().AddSeconds(50);
    const AcornStoreData before = store;

    EXPECT_FALSE(store.canAdd());
    // The 0 returned here looks the same as the index of the first slot, so canAdd is what tells a
    // full store from a successful add.
    EXPECT_EQ(store.AddAcorn(AcornType::Golden, Kinds()), 0);
    EXPECT_EQ(store.slot1.acorn, before.slot1.acorn);
    EXPECT_EQ(store.slot1.endTime, before.slot1.endTime);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);
}

TEST(AcornStore, HatchingEndsStrictlyAfterTheEndTimeOnTheUnbiasedClock) {
    RecordsGame game;
    AcornStoreData store = NewGameStore();
    store.AddAcorn(AcornType::Common, Kinds());

    game.device->now = game.device->now.AddDays(1);  // moving the device clock hatches nothing
    store.ReCalculateHatchTime();
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);

    // A common acorn takes 600 seconds: at exactly 600 it is still hatching, and at 601 the next
    // recalculation marks it hatched.
    game.unbiased->now = store.slot1.endTime;
    store.ReCalculateHatchTime();
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);

    game.unbiased->now = game.unbiased->now.AddSeconds(1);
    store.ReCalculateHatchTime();
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatched);
}

TEST(AcornStore, OnlyNewAcornsStartHatching) {
    RecordsGame game;
    AcornInfos kinds = Kinds();
    AcornStoreData store = NewGameStore();
    store.slot1 = Busy(AcornType::Golden, AcornStatus::NewAcorn);  // saved in that state
    store.slot2 = Busy(AcornType::Common, AcornStatus::Hatched);
    EXPECT_TRUE(store.canHatch());

    // Index 1 is slot2, whose acorn has already hatched, so the call must leave it as it is.
    store.HatchAcorn(1, kinds);
    EXPECT_EQ(store.slot2.status, AcornStatus::Hatched);
    store.HatchAcorn(0, kinds);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);
    EXPECT_EQ(store.slot1.endTime, game.unbiased->now.AddSeconds(3600));
    EXPECT_FALSE(store.canHatch());  // no new acorn left
}

TEST(AcornStore, ResetEmptiesTheSlotButKeepsItsTypeAndLock) {
    RecordsGame game;
    AcornSlotData slot = Busy(AcornType::Golden, AcornStatus::Hatching);
    slot.canSpeedUpWithVideo = true;
    slot.ResetData();
    EXPECT_EQ(slot.status, AcornStatus::Empty);
    EXPECT_FALSE(slot.canSpeedUpWithVideo);
    EXPECT_EQ(slot.acorn, AcornType::Golden);
    EXPECT_TRUE(slot.isUnlocked);
    // The old end time is replaced by the current unbiased time.
    EXPECT_EQ(slot.endTime, game.unbiased->now);
}

TEST(AcornStore, VideoMarkGoesToOneHatchingCommonAcornWhenTheStoreIsFull) {
    struct Case {
        const char* name;
        AcornSlotData slots[4];
        int expectedMarks;
    };
    // A default slot is locked, so it does not count as an open place and cannot keep the store
    // from being full.
    const AcornSlotData locked;
    const Case cases[] = {
        {"an open slot is still empty",
         {Busy(AcornType::Common, AcornStatus::Hatching), Busy(AcornType::Common, AcornStatus::Empty), locked, locked},
         0},
        {"only rare and golden acorns hatch",
         {Busy(AcornType::Rare, AcornStatus::Hatching), Busy(AcornType::Golden, AcornStatus::Hatching), locked, locked},
         0},
        {"the common acorn is already hatched",
         {Busy(AcornType::Common, AcornStatus::Hatched), Busy(AcornType::Rare, AcornStatus::Hatching), locked, locked},
         0},
        {"two hatching common acorns",
         {Busy(AcornType::Common, AcornStatus::Hatching), Busy(AcornType::Common, AcornStatus::Hatching),
          Busy(AcornType::Rare, AcornStatus::Hatching), locked},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsGame game;
        AcornStoreData store;
        store.slot1 = c.slots[0];
        store.slot2 = c.slots[1];
        store.slot3 = c.slots[2];
        store.slot4 = c.slots[3];
        store.RefreshWatchVideoToOpenAcornTime(Kinds());
        EXPECT_EQ(MarkedSlots(store), c.expectedMarks);
        // Either of the two common acorns may carry the mark, but the rare one in slot3 may not.
        // Giving a mark also pushes the next one 1800 seconds ahead.
        if (c.expectedMarks) {
            EXPECT_FALSE(store.slot3.canSpeedUpWithVideo);
            EXPECT_EQ(store.nextWatchVideoToOpenAcornTime, game.unbiased->now.AddSeconds(1800));
        }
    }
}

TEST(AcornStore, VideoMarkWaitsItsDelayAndKeepsToTheDailyLimit) {
    RecordsGame game;  // starts at noon
    AcornInfos kinds = Kinds();
    AcornStoreData store = NewGameStore();
    // One acorn fills this store, since the other three slots are locked. Its end time is never
    // set, which shows that the mark goes by the slot's status alone.
    store.slot1 = Busy(AcornType::Common, AcornStatus::Hatching);

    store.RefreshWatchVideoToOpenAcornTime(kinds);
    ASSERT_TRUE(store.slot1.canSpeedUpWithVideo);
    EXPECT_EQ(store.currentDate, game.unbiased->now.Date());

    store.RefreshWatchVideoToOpenAcornTime(kinds);  // never twice at once
    EXPECT_EQ(MarkedSlots(store), 1);

    // The marked acorn was opened with a video; the next mark waits for the delay.
    store.slot1.canSpeedUpWithVideo = false;
    store.countWatchVideoToOpenAcorn = 1;
    // The first mark set the next time to 1800 seconds later. At exactly that moment there is
    // still no mark; one more second brings it.
    game.Advance(1800);
    store.RefreshWatchVideoToOpenAcornTime(kinds);
    EXPECT_EQ(MarkedSlots(store), 0);
    game.Advance(1);
    store.RefreshWatchVideoToOpenAcornTime(kinds);
    EXPECT_EQ(MarkedSlots(store), 1);

    store.slot1.canSpeedUpWithVideo = false;
    store.countWatchVideoToOpenAcorn = 2;  // today's limit reached
    // 3600 seconds is well past the 1800 second delay, so what holds the mark back is the count of
    // 2 against the limit of 2.
    game.Advance(3600);
    store.RefreshWatchVideoToOpenAcornTime(kinds);
    EXPECT_EQ(MarkedSlots(store), 0);

    // The clock stands at 13:30:01 after the earlier steps, so twelve more hours lead to 01:30:01
    // on the next day. The new date resets the count, and the delay has long run out, so one call
    // both resets and marks.
    game.Advance(12 * 3600);  // past midnight on the unbiased clock: the count starts again
    store.RefreshWatchVideoToOpenAcornTime(kinds);
    EXPECT_EQ(store.countWatchVideoToOpenAcorn, 0);
    EXPECT_EQ(store.currentDate, game.unbiased->now.Date());
    EXPECT_EQ(MarkedSlots(store), 1);
}
