#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/node.h"
#include "events/mission_state.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "platform/services/clocks.h"
#include "state/data_manager.h"
#include "state/game_information.h"

using namespace mossle;

namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *DateTime::FromParts(year, month, day, hour, minute, second);
}

MissionItemInfo Entry(MissionType type, std::vector<int> targets) {
    MissionItemInfo entry;
    entry.type = type;
    entry.valueTargets = std::move(targets);
    return entry;
}

MissionReward RewardOf(float weight, ItemType type, int x, int y) {
    MissionReward reward;
    reward.weight = weight;
    reward.itemType = type;
    reward.valueRange = {x, y};
    return reward;
}

// Three ordinary missions before FinishAllMission, one reward kind.
MissionInfo ThreeAndFinishAll() {
    MissionInfo info;
    info.missions = {Entry(MissionType::UseWater, {2}), Entry(MissionType::HeartUp, {3}),
                     Entry(MissionType::CatchBee, {1}), Entry(MissionType::FinishAllMission, {1})};
    info.rewards = {RewardOf(1, ItemType::GoldFish, 4, 4)};
    info.finishAllMissionReward = 300;
    return info;
}

// A day's list drawn at noon, with a counter of completions.
struct Day {
    explicit Day(MissionInfo content = ThreeAndFinishAll()) : info(std::move(content)) {
        data.CheckAndGenerateMissions(info, At(2026, 12, 23, 12), random);
    }
    void Report(MissionType type, int times = 1) {
        for (int i = 0; i < times; ++i) data.AddValueToMission(type, 1, &completed);
    }
    const MissionDetail& mission(size_t i) const { return (*data.missions)[i]; }

    MissionInfo info;
    Random random{11};
    MissionData data;
    UiEvent<> completed;
};

// A screen that counts what it hears into a count that outlives it.
struct Listener : Behaviour {
    int* heard = nullptr;
    void OnMissionCompleted() { ++*heard; }
};

}  // namespace

TEST(Missions, ANewGameDrawsOneMissionPerEntryWithFinishAllCountingTheOnesBefore) {
    Day day;
    ASSERT_TRUE(day.data.missions);
    ASSERT_EQ(day.data.missions->size(), 4u);
    EXPECT_EQ(day.data.timeReset, At(2026, 12, 24));  // the next midnight
    const MissionType types[] = {MissionType::UseWater, MissionType::HeartUp, MissionType::CatchBee,
                                 MissionType::FinishAllMission};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(day.mission(i).type, types[i]);
        EXPECT_EQ(day.mission(i).currentValue, 0);
        EXPECT_FALSE(day.mission(i).isReceived);
    }
    EXPECT_EQ(day.mission(0).valueTarget, 2);
    EXPECT_EQ(day.mission(0).reward, ItemData(ItemType::GoldFish, 4));
    EXPECT_EQ(day.mission(3).valueTarget, 3);
    EXPECT_EQ(day.mission(3).reward, ItemData(ItemType::Bean, 300));
}

// Kinds whose play does not exist yet stay out of the draw, so every mission drawn can be finished and
// "complete all missions" with them; a kind turned on joins the next day's draw.
TEST(Missions, OnlyKindsInPlayAreDrawnSoFinishAllCanComplete) {
    MissionInfo info;
    info.missions = {Entry(MissionType::UseWater, {1}),      Entry(MissionType::GachaShop, {1}),
                     Entry(MissionType::PlayMiniGame1, {1}), Entry(MissionType::CatchBee, {1}),
                     Entry(MissionType::PlayMiniGame3, {1}), Entry(MissionType::FinishAllMission, {1})};
    info.rewards = {RewardOf(1, ItemType::Bean, 1, 1)};
    Day day(info);
    ASSERT_EQ(day.data.missions->size(), 3u);
    EXPECT_EQ(day.mission(0).type, MissionType::UseWater);
    EXPECT_EQ(day.mission(1).type, MissionType::CatchBee);
    EXPECT_EQ(day.mission(2).type, MissionType::FinishAllMission);
    EXPECT_EQ(day.mission(2).valueTarget, 2);
    day.Report(MissionType::UseWater);
    day.Report(MissionType::CatchBee);
    EXPECT_TRUE(day.mission(2).isCompleted());

    MissionKinds withGacha = MissionKinds::Playable();
    withGacha.Add(MissionType::GachaShop);
    MissionData next;
    next.CheckAndGenerateMissions(info, At(2026, 12, 24, 9), day.random, withGacha);
    ASSERT_EQ(next.missions->size(), 4u);
    EXPECT_EQ((*next.missions)[1].type, MissionType::GachaShop);
    EXPECT_EQ((*next.missions)[3].valueTarget, 3);
}

// Targets come from the entry's choices and amounts from x to y with both ends reachable, by weight.
TEST(Missions, DrawsPickTargetsAmongTheChoicesAndAmountsFromXToYInclusive) {
    MissionInfo info;
    info.missions = {Entry(MissionType::UseWater, {30, 50, 80})};
    info.rewards = {RewardOf(3, ItemType::Bean, 5, 7), RewardOf(1, ItemType::Water, 20, 20), RewardOf(0, ItemType::GoldFish, 1, 1)};
    std::set<int> targets, beans;
    int water = 0;
    Random random(3);
    for (int day = 0; day < 400; ++day) {
        MissionData data;
        data.CheckAndGenerateMissions(info, At(2026, 1, 1, 9), random);
        const MissionDetail& mission = data.missions->at(0);
        targets.insert(mission.valueTarget);
        ASSERT_NE(mission.reward.type, ItemType::GoldFish);  // weight 0 is never drawn
        if (mission.reward.type == ItemType::Bean) beans.insert(mission.reward.quantity);
        else water += mission.reward.quantity == 20;
    }
    EXPECT_EQ(targets, (std::set<int>{30, 50, 80}));
    EXPECT_EQ(beans, (std::set<int>{5, 6, 7}));
    EXPECT_GT(water, 50);   // about a quarter of 400
    EXPECT_LT(water, 150);
}

TEST(Missions, CompletionEventsFireOncePerCompletingMissionAndTwiceWhenFinishAllCompletesToo) {
    Engine engine;
    int heard = 0;
    auto& listener = engine.CreateNode(Layer::World, "MainUIController").AddComponent<Listener>();
    listener.heard = &heard;
    Day day;
    day.completed.AddListener(Bind(&listener, &Listener::OnMissionCompleted));

    day.Report(MissionType::UseWater, 3);  // target 2
    EXPECT_EQ(day.mission(0).currentValue, 2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(day.mission(3).currentValue, 1);  // FinishAllMission counted the completion once
    EXPECT_TRUE(day.data.HasMissionToClaim());
    day.Report(MissionType::HeartUp, 3);
    EXPECT_EQ(heard, 2);
    day.Report(MissionType::CatchBee);  // the third ordinary mission completes FinishAllMission as well
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(day.mission(3).currentValue, 3);
    day.Report(MissionType::CatchBee);  // past its target: nothing more
    EXPECT_EQ(heard, 4);
}

TEST(Missions, ReportsThatCountNothingChangeNothing) {
    struct Case {
        const char* what;
        MissionType type;
        int value;
    };
    const Case cases[] = {
        {"a type no mission of the day has", MissionType::OpenAcorn, 1},
        {"a report of 0", MissionType::UseWater, 0},
        {"a negative report", MissionType::UseWater, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Day day;
        day.Report(MissionType::UseWater);  // 1 of 2
        day.data.AddValueToMission(c.type, c.value, &day.completed);
        for (size_t i = 0; i < day.data.missions->size(); ++i)
            EXPECT_EQ(day.mission(i).currentValue, i == 0 ? 1 : 0);
    }
    MissionData none;
    none.missions.reset();  // a file without the list: nothing to count on
    none.AddValueToMission(MissionType::UseWater, 1, nullptr);
    EXPECT_FALSE(none.missions);
}

// A completed mission keeps its type's reports until it is claimed; after that they go to the next
// mission of the same type.
TEST(Missions, ReportsGoToTheNextMissionOfTheTypeOnlyOnceTheFirstIsClaimed) {
    MissionInfo info;
    info.missions = {Entry(MissionType::UseWater, {2}), Entry(MissionType::UseWater, {3})};
    info.rewards = {RewardOf(1, ItemType::Bean, 10, 10)};
    Day day(info);
    day.Report(MissionType::UseWater, 4);
    EXPECT_EQ(day.mission(0).currentValue, 2);
    EXPECT_EQ(day.mission(1).currentValue, 0);
    ASSERT_TRUE(day.data.Claim(0));
    day.Report(MissionType::UseWater, 4);
    EXPECT_EQ(day.mission(1).currentValue, 3);
}

TEST(Missions, ClaimingPaysOnceAndOnlyAtTheTarget) {
    Day day;
    EXPECT_FALSE(day.data.Claim(0)) << "below its target";
    day.Report(MissionType::UseWater, 2);
    std::optional<ItemData> reward = day.data.Claim(0);
    ASSERT_TRUE(reward);
    EXPECT_EQ(*reward, ItemData(ItemType::GoldFish, 4));
    EXPECT_TRUE(day.mission(0).isReceived);
    EXPECT_FALSE(day.data.Claim(0)) << "a second tap";
    EXPECT_FALSE(day.data.Claim(99)) << "no such mission";
    EXPECT_FALSE(day.data.HasMissionToClaim());
    // FinishAllMission counts completions, not claims.
    EXPECT_EQ(day.mission(3).currentValue, 1);
}

// A listener may redraw the list while the event runs (the hub redrawing after a new day, say).
TEST(Missions, AListenerThatReplacesTheListDuringTheEventIsSafe) {
    Engine engine;
    struct Redrawer : Behaviour {
        MissionData* data = nullptr;
        int heard = 0;
        void OnMissionCompleted() {
            ++heard;
            data->missions = std::vector<MissionDetail>(50);  // the old storage is freed
        }
    };
    auto& redrawer = engine.CreateNode(Layer::World, "Redrawer").AddComponent<Redrawer>();
    MissionInfo info;
    info.missions = {Entry(MissionType::CatchBee, {1}), Entry(MissionType::FinishAllMission, {1})};
    info.rewards = {RewardOf(1, ItemType::Bean, 1, 1)};
    Day day(info);
    redrawer.data = &day.data;
    day.completed.AddListener(Bind(&redrawer, &Redrawer::OnMissionCompleted));
    day.Report(MissionType::CatchBee);
    EXPECT_EQ(redrawer.heard, 2);
    EXPECT_EQ(day.data.missions->size(), 50u);
}

TEST(Missions, TheListIsKeptUntilMidnightAndDrawnAnewAfter) {
    Day day;
    day.Report(MissionType::UseWater);
    EXPECT_FALSE(day.data.CheckAndGenerateMissions(day.info, At(2026, 12, 23, 23, 59, 59), day.random));
    EXPECT_EQ(day.mission(0).currentValue, 1);
    EXPECT_FALSE(day.data.CheckAndGenerateMissions(day.info, At(2026, 12, 24), day.random))
        << "midnight itself is not later than the reset time";
    EXPECT_TRUE(day.data.CheckAndGenerateMissions(day.info, At(2026, 12, 24, 0, 0, 1), day.random));
    EXPECT_EQ(day.mission(0).currentValue, 0);
    EXPECT_EQ(day.data.timeReset, At(2026, 12, 25));
}

TEST(Missions, MovingTheClockForwardADayDrawsAndBackKeepsTheListWithoutFreezingIt) {
    Day day;  // drawn on the 23rd at noon
    day.Report(MissionType::UseWater);

    // Forward a day: the next look draws the next day's list.
    Day forward;
    EXPECT_TRUE(forward.data.CheckAndGenerateMissions(forward.info, At(2026, 12, 24, 12), forward.random));
    EXPECT_EQ(forward.data.timeReset, At(2026, 12, 25));

    // Back a day: the list of the day stays, and it is still that day's list when the clock comes back
    // to it (a wrong clock put right while playing): progress and claims are kept, nothing is paid twice.
    day.Report(MissionType::CatchBee);
    ASSERT_TRUE(day.data.Claim(2));
    EXPECT_FALSE(day.data.CheckAndGenerateMissions(day.info, At(2026, 12, 22, 12), day.random));
    EXPECT_EQ(day.mission(0).currentValue, 1);
    EXPECT_EQ(day.data.timeReset, At(2026, 12, 23));
    EXPECT_FALSE(day.data.CheckAndGenerateMissions(day.info, At(2026, 12, 23, 12), day.random));
    EXPECT_EQ(day.mission(0).currentValue, 1);
    EXPECT_FALSE(day.data.Claim(2)) << "a claimed mission is never claimable again";
    EXPECT_EQ(day.data.timeReset, At(2026, 12, 24));
    EXPECT_TRUE(day.data.CheckAndGenerateMissions(day.info, At(2026, 12, 24, 0, 0, 1), day.random))
        << "the next day still draws";

    // The clock an hour back over midnight, then a day back, then on to the day before the list's: still
    // the list, with its progress (a fresh list there would be free missions, and the list's own lost).
    Day late;
    ASSERT_TRUE(late.data.CheckAndGenerateMissions(late.info, At(2026, 12, 24, 0, 2), late.random));
    late.Report(MissionType::UseWater);
    EXPECT_FALSE(late.data.CheckAndGenerateMissions(late.info, At(2026, 12, 23, 23, 2), late.random));
    EXPECT_FALSE(late.data.CheckAndGenerateMissions(late.info, At(2026, 12, 22, 23, 2), late.random));
    EXPECT_FALSE(late.data.CheckAndGenerateMissions(late.info, At(2026, 12, 23, 0, 30), late.random));
    EXPECT_EQ(late.mission(0).currentValue, 1);
    EXPECT_TRUE(late.data.CheckAndGenerateMissions(late.info, At(2026, 12, 25, 0, 0, 1), late.random))
        << "the day after the list's draws";

    // A clock once set years ahead does not hold the missions for years once it is put right.
    Day ahead;
    ahead.data.CheckAndGenerateMissions(ahead.info, At(2031, 5, 1, 8), ahead.random);
    EXPECT_FALSE(ahead.data.CheckAndGenerateMissions(ahead.info, At(2026, 12, 23, 9), ahead.random));
    EXPECT_EQ(ahead.data.timeReset, At(2026, 12, 24));
    EXPECT_TRUE(ahead.data.CheckAndGenerateMissions(ahead.info, At(2026, 12, 24, 9), ahead.random));
}

TEST(Missions, AnEntryWithoutTargetsGivesNoFreeMission) {
    MissionInfo info = ThreeAndFinishAll();
    info.missions[1].valueTargets.clear();
    Day day(info);
    ASSERT_EQ(day.data.missions->size(), 3u);
    EXPECT_EQ(day.mission(2).type, MissionType::FinishAllMission);
    EXPECT_EQ(day.mission(2).valueTarget, 2);
}

// The running game: its state root's missions are drawn from the shipped content, play reports through
// the root, and the game's own event reaches a screen until that screen is gone.
TEST(Missions, InTheRunningGameReportsReachTheScreensThatListen) {
    TestGame game;
    MissionData& missions = *game.state().missionData;
    EXPECT_TRUE(missions.CheckAndGenerateMissions(game.engine().Get<DeviceClock>().Now()));
    const MissionInfo& info = GameInformation::Instance()->missionInfo;
    const MissionKinds inPlay = MissionKindsInPlay::Of(game.engine()).kinds;
    ASSERT_EQ(missions.missions->size(), static_cast<size_t>(std::count_if(
        info.missions.begin(), info.missions.end(), [&](const MissionItemInfo& e) { return inPlay.Has(e.type); })));
    EXPECT_TRUE(inPlay.Has(MissionType::GachaShop)) << "the gacha machine's missions join the draw";
    for (const MissionDetail& drawn : *missions.missions) EXPECT_TRUE(inPlay.Has(drawn.type)) << static_cast<int>(drawn.type);
    EXPECT_FALSE(missions.CheckAndGenerateMissions(game.engine().Get<DeviceClock>().Now())) << "same day";

    int heard = 0;
    Node& hub = game.engine().CreateNode(Layer::Canvas, "MainUIController");
    auto& listener = hub.AddComponent<Listener>();
    listener.heard = &heard;
    MissionData::onMissionCompleted().AddListener(Bind(&listener, &Listener::OnMissionCompleted));

    const MissionDetail& water = *std::find_if(missions.missions->begin(), missions.missions->end(),
                                               [](auto& m) { return m.type == MissionType::UseWater; });
    for (int i = 0; i < water.valueTarget + 5; ++i) missions.AddValueToMission(MissionType::UseWater, 1);
    EXPECT_EQ(heard, 1);

    // Claiming pays through the state root's items.
    size_t index = static_cast<size_t>(&water - missions.missions->data());
    (*missions.missions)[index].reward = ItemData(ItemType::Bean, 70);
    const int before = game.state().bean;
    std::optional<ItemData> reward = missions.Claim(index);
    ASSERT_TRUE(reward);
    game.state().AddItem(*reward);
    EXPECT_EQ(game.state().bean, before + 70);

    Node::Destroy(&hub);
    game.Frames(1);
    missions.AddValueToMission(MissionType::CatchBee, 1000);  // completes it, and nobody is called
    EXPECT_EQ(heard, 1);
}

// Closing the game in the middle of the day and opening it again the same day keeps the list and its
// progress: the list, the reset time and each mission come back from the save file as they were.
TEST(Missions, TheDaysListAndProgressOutliveARestartTheSameDay) {
    TempFolder folder;
    TestGame::Options options;
    options.dataDir = folder.path();
    DateTime now;
    std::vector<MissionDetail> before;
    DateTime resetBefore;
    {
        TestGame game(options);
        MissionData& missions = *game.state().missionData;
        now = game.engine().Get<DeviceClock>().Now();
        ASSERT_TRUE(missions.CheckAndGenerateMissions(now));
        missions.AddValueToMission(MissionType::UseWater, 1);
        missions.AddValueToMission(MissionType::UseWater, 1);
        before = *missions.missions;
        resetBefore = missions.timeReset;
        ASSERT_TRUE(game.session().SaveNow());
    }
    TestGame again(options);
    MissionData& missions = *again.state().missionData;
    EXPECT_EQ(missions.timeReset, resetBefore);
    EXPECT_EQ(missions.missionsDay, now.Date());
    EXPECT_FALSE(missions.CheckAndGenerateMissions(now));
    ASSERT_EQ(missions.missions->size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const MissionDetail& mission = (*missions.missions)[i];
        EXPECT_EQ(mission.type, before[i].type);
        EXPECT_EQ(mission.reward, before[i].reward);
        EXPECT_EQ(mission.currentValue, before[i].currentValue);
        EXPECT_EQ(mission.valueTarget, before[i].valueTarget);
        EXPECT_EQ(mission.isReceived, before[i].isReceived);
    }
    auto water = std::find_if(missions.missions->begin(), missions.missions->end(),
                              [](const MissionDetail& m) { return m.type == MissionType::UseWater; });
    ASSERT_NE(water, missions.missions->end());
    EXPECT_EQ(water->currentValue, std::min(2, water->valueTarget));
}
