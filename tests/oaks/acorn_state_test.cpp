/*
 * Checks the rules of the acorn store on plain records, without any screen: which slot takes an
 * acorn, when it hatches, which one may be opened with a video and what opening early costs. An
 * acorn goes from new to hatching to hatched, and a reset empties its slot. Time comes from a
 * RecordsGame whose clocks the tests move by hand; hatching and the daily video count follow the
 * unbiased clock, not the device's. Some calls take the time as an argument and others read it
 * from the running game, so a RecordsGame must exist before those.
 */
#include "oaks/acorn_state.h"

#include <gtest/gtest.h>

#include <limits>

#include "state/records_test_support.h"

using namespace mossle;
using mossle::testing::RecordsGame;

namespace {

// The three hatching times differ so that an end time tells which kind was used. The limit of 2
// videos a day and the delay of 1800 seconds are the numbers the video mark tests count with.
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

// Leaves endTime at its default, so a test that depends on the end must set it. With the status
// Empty it also makes an open or locked slot that holds nothing.
AcornSlotData Busy(AcornType type, AcornStatus status, bool unlocked = true) {
    AcornSlotData slot;
    slot.isUnlocked = unlocked;
    slot.status = status;
    slot.acorn = type;
    return slot;
}

// Passes the unbiased time and the engine's random source, which picks among several acorns that
// qualify.
void MarkVideo(AcornStoreData& store, const AcornInfos& kinds, RecordsGame& game) {
    store.RefreshWatchVideoToOpenAcornTime(kinds, game.unbiased->now, game.engine.random());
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

// The first slot is taken and the second is empty but locked, so the acorn lands in the third. The
// returned index counts from zero, hence 2, and a rare acorn ends 1800 seconds from now.
TEST(AcornStore, AddedAcornGoesToTheFirstOpenEmptySlotAndHatchesAtOnce) {
    RecordsGame game;
    AcornInfos kinds = Kinds();
    AcornStoreData store = NewGameStore();
    store.slot1 = Busy(AcornType::Golden, AcornStatus::Hatched);
    store.slot2 = Busy(AcornType::Common, AcornStatus::Empty, /*unlocked*/ false);
    store.slot3.isUnlocked = true;

    EXPECT_EQ(store.AddAcorn(AcornType::Rare, kinds, game.unbiased->now), 2);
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
    // A full store returns 0, which is also the index of the first slot. The result alone does not
    // tell whether the acorn was added; canAdd does.
    EXPECT_EQ(store.AddAcorn(AcornType::Golden, Kinds(), game.unbiased->now), 0);
    EXPECT_EQ(store.slot1.acorn, before.slot1.acorn);
    EXPECT_EQ(store.slot1.endTime, before.slot1.endTime);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);
}

TEST(AcornStore, HatchingEndsStrictlyAfterTheEndTimeOnTheUnbiasedClock) {
    RecordsGame game;
    AcornStoreData store = NewGameStore();
    store.AddAcorn(AcornType::Common, Kinds(), game.unbiased->now);

    game.device->now = game.device->now.AddDays(1);  // moving the device clock hatches nothing
    store.ReCalculateHatchTime();
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);

    // Exactly at the end the acorn is still hatching; one second later it is hatched. A countdown
    // can therefore reach zero before the status changes.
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
    // Set by hand because AddAcorn starts hatching at once and never leaves an acorn in this
    // state.
    store.slot1 = Busy(AcornType::Golden, AcornStatus::NewAcorn);  // saved in that state
    store.slot2 = Busy(AcornType::Common, AcornStatus::Hatched);
    EXPECT_TRUE(store.canHatch());

    // Asking for a slot that is already hatched changes nothing, so an acorn ready to open cannot
    // be sent back to hatching.
    store.HatchAcorn(1, kinds, game.unbiased->now);
    EXPECT_EQ(store.slot2.status, AcornStatus::Hatched);
    store.HatchAcorn(0, kinds, game.unbiased->now);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatching);
    EXPECT_EQ(store.slot1.endTime, game.unbiased->now.AddSeconds(3600));
    EXPECT_FALSE(store.canHatch());  // no new acorn left
}

// The kind stays readable after the reset, so whether a slot holds an acorn must be judged by its
// status and not by its acorn field. The end time becomes the current unbiased time.
TEST(AcornStore, ResetEmptiesTheSlotButKeepsItsTypeAndLock) {
    RecordsGame game;
    AcornSlotData slot = Busy(AcornType::Golden, AcornStatus::Hatching);
    slot.canSpeedUpWithVideo = true;
    slot.ResetData();
    EXPECT_EQ(slot.status, AcornStatus::Empty);
    EXPECT_FALSE(slot.canSpeedUpWithVideo);
    EXPECT_EQ(slot.acorn, AcornType::Golden);
    EXPECT_TRUE(slot.isUnlocked);
    EXPECT_EQ(slot.endTime, game.unbiased->now);
}

// Full means that no open slot is empty; locked slots do not count. In the last case three open
// slots are busy and the fourth is locked, so the store is full and one of the two common acorns
// gets the mark.
TEST(AcornStore, VideoMarkGoesToOneHatchingCommonAcornWhenTheStoreIsFull) {
    struct Case {
        const char* name;
        AcornSlotData slots[4];
        int expectedMarks;
    };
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
        MarkVideo(store, Kinds(), game);
        // Either common acorn may be picked at random, so the marks are counted instead of
        // expecting a given slot.
        EXPECT_EQ(MarkedSlots(store), c.expectedMarks);
        if (c.expectedMarks) {
            EXPECT_FALSE(store.slot3.canSpeedUpWithVideo);
            // Placing a mark also starts the delay before the next one.
            EXPECT_EQ(store.nextWatchVideoToOpenAcornTime, game.unbiased->now.AddSeconds(1800));
        }
    }
}

// Walks one slot through a day. The first mark at 12:00:00 sets the next time to 12:30:00, where
// nothing happens yet; 12:30:01 brings the second mark and moves the next time to 13:00:01. At
// 13:30:01 the delay is over, so only the limit of 2 holds the mark back. Twelve hours later the
// date has changed and the count starts from 0.
TEST(AcornStore, VideoMarkWaitsItsDelayAndKeepsToTheDailyLimit) {
    RecordsGame game;  // starts at noon
    AcornInfos kinds = Kinds();
    AcornStoreData store = NewGameStore();
    store.slot1 = Busy(AcornType::Common, AcornStatus::Hatching);

    MarkVideo(store, kinds, game);
    ASSERT_TRUE(store.slot1.canSpeedUpWithVideo);
    EXPECT_EQ(store.currentDate, game.unbiased->now.Date());

    MarkVideo(store, kinds, game);  // never twice at once
    EXPECT_EQ(MarkedSlots(store), 1);

    // The marked acorn was opened with a video; the next mark waits for the delay.
    store.slot1.canSpeedUpWithVideo = false;
    store.countWatchVideoToOpenAcorn = 1;
    game.Advance(1800);
    MarkVideo(store, kinds, game);
    EXPECT_EQ(MarkedSlots(store), 0);
    game.Advance(1);
    MarkVideo(store, kinds, game);
    EXPECT_EQ(MarkedSlots(store), 1);

    store.slot1.canSpeedUpWithVideo = false;
    store.countWatchVideoToOpenAcorn = 2;  // today's limit reached
    game.Advance(3600);
    MarkVideo(store, kinds, game);
    EXPECT_EQ(MarkedSlots(store), 0);

    game.Advance(12 * 3600);  // past midnight on the unbiased clock: the count starts again
    MarkVideo(store, kinds, game);
    EXPECT_EQ(store.countWatchVideoToOpenAcorn, 0);
    EXPECT_EQ(store.currentDate, game.unbiased->now.Date());
    EXPECT_EQ(MarkedSlots(store), 1);
}

// A started step is paid in full: 91 seconds make two steps and cost 4, and 3725 seconds make 42
// steps and cost 84. At exactly 0 one step is still charged, while an acorn 90 seconds or more
// past its end is free.
TEST(AcornStore, OpeningNowCostsOneStepPerStartedNinetySeconds) {
    AcornInfos kinds;  // two beans a step
    struct Case {
        int secondsLeft, price;
    };
    const int kMax = std::numeric_limits<int>::max();
    for (Case c : {Case{95, 4}, Case{90, 2}, Case{1, 2}, Case{91, 4}, Case{180, 4}, Case{181, 6}, Case{3725, 84},
                   Case{0, 2}, Case{-90, 0}, Case{-100000, 0}, Case{std::numeric_limits<int>::min(), 0},
                   Case{kMax, 47721860}}) {
        SCOPED_TRACE(c.secondsLeft);
        EXPECT_EQ(kinds.OpenNowPrice(c.secondsLeft), c.price);
    }
    kinds.priceOpenPer90Second = kMax;  // a price that would overflow is held at the largest one
    EXPECT_EQ(kinds.OpenNowPrice(181), kMax);
    // A negative price per step gives 0, so opening an acorn can never hand out beans.
    kinds.priceOpenPer90Second = -5;
    EXPECT_EQ(kinds.OpenNowPrice(181), 0);
}

// Up rounds towards the later second and Down towards the earlier one, also below zero: -0.5 gives
// 0 and -1, and -1.2 gives -1 and -2. Cutting off the fraction would give the same number for
// both.
TEST(AcornStore, SecondsToHatchRoundAsTheCountdownsShowThem) {
    RecordsGame game;
    const DateTime now = game.unbiased->now;
    AcornSlotData slot = Busy(AcornType::Common, AcornStatus::Hatching);
    using R = AcornSlotData::Rounding;
    struct Case {
        double endIn;
        int up, down;
    };
    for (Case c : {Case{94.3, 95, 94}, Case{90, 90, 90}, Case{0, 0, 0}, Case{-0.5, 0, -1}, Case{-1.2, -1, -2}}) {
        SCOPED_TRACE(c.endIn);
        slot.endTime = now.AddSeconds(c.endIn);
        EXPECT_EQ(slot.SecondsToHatch(now, R::Up), c.up);
        EXPECT_EQ(slot.SecondsToHatch(now, R::Down), c.down);
    }
    // A save with an end at either edge of time reads as the int range's edges, not as garbage.
    slot.endTime = DateTime::MaxValue();
    EXPECT_EQ(slot.SecondsToHatch(now, R::Up), std::numeric_limits<int>::max());
    slot.endTime = DateTime::MinValue();
    EXPECT_EQ(slot.SecondsToHatch(now, R::Down), std::numeric_limits<int>::min());
}

TEST(AcornStore, TemporaryAcornHatchesOutsideTheStore) {
    RecordsGame game;
    AcornInfos kinds = Kinds();
    AcornStoreData store = NewGameStore();
    store.AddAcorn(AcornType::Common, kinds, game.unbiased->now);
    // The single open slot is taken, which is the situation a temporary acorn is for.
    ASSERT_FALSE(store.canAdd());

    AcornSlotData acorn = AcornStoreData::TemporaryAcorn(AcornType::Rare, kinds, game.unbiased->now);
    EXPECT_EQ(acorn.status, AcornStatus::Hatching);
    EXPECT_EQ(acorn.acorn, AcornType::Rare);
    EXPECT_EQ(acorn.endTime, game.unbiased->now.AddSeconds(1800));
    EXPECT_FALSE(acorn.isUnlocked);  // it has no slot
    EXPECT_FALSE(acorn.canSpeedUpWithVideo);

    // Thrown away or opened, it leaves every slot as it was.
    const DateTime slotEnd = store.slot1.endTime;
    // 3600 seconds outlast both acorns, 600 for the stored one and 1800 for the temporary one. The
    // store's recalculation reaches only its own slots, and resetting the temporary acorn
    // afterwards must not touch them.
    game.Advance(3600);
    store.ReCalculateHatchTime(game.unbiased->now);
    acorn.ResetData(game.unbiased->now);
    EXPECT_EQ(acorn.status, AcornStatus::Empty);
    EXPECT_EQ(store.slot1.status, AcornStatus::Hatched);
    EXPECT_EQ(store.slot1.endTime, slotEnd);
    for (auto* slot : {&store.slot2, &store.slot3, &store.slot4}) EXPECT_EQ(slot->status, AcornStatus::Empty);
}
