#include <gtest/gtest.h>

#include <regex>
#include <tuple>

#include "events/mission_list.h"
#include "events/mission_list_item.h"
#include "events/popup_mission.h"
#include "harness/label_fit.h"
#include "kit/dialog_test_support.h"
#include "kit/item_flights.h"
#include "plants/plant_state.h"
#include "platform/services/clocks.h"
#include "platform/services/localization.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_information.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// The mission popup on the main scene, with a screen that hears its close and the reward flights.
struct MissionScreen {
    explicit MissionScreen(TestGame::Options options = {}) : game(options) {
        popup = PopupMissionController::Create(game.engine());
        listener = &MakeListener(game);
        ItemFlights::Instance()->flightStarted.AddListener(
            Bind(listener, [this](int quantity, ItemType type, Vec3 from) { flights.emplace_back(quantity, type, from); }));
    }
    void Open() {
        popup->Open(listener->Say("closed"));
        game.Frames(2);
    }
    MissionData& missions() { return *game.state().missionData; }
    MissionDetail& mission(size_t i) { return (*missions().missions)[i]; }
    // Play reports enough of mission i's type to reach its target.
    void Finish(size_t i) { missions().AddValueToMission(mission(i).type, mission(i).valueTarget - mission(i).currentValue); }
    std::string Row(size_t i, const std::string& part = {}) {
        return "PopupMissionController/item" + std::to_string(i) + (part.empty() ? "" : "/" + part);
    }
    // Which of the row's three states shows.
    std::string StateOf(size_t i) {
        for (const char* state : {"btnNotFinished", "btnClaim", "btnClaimed"})
            if (Visible(game, Row(i, state))) return state;
        return "none";
    }
    void ScrollTo(size_t i) {
        popup->missionListController->scroll->ScrollToChild(popup->missionListController->items[i]->node());
        game.Frames(2);
    }
    DateTime DeviceNow() { return game.engine().Get<DeviceClock>().Now(); }
    // Moves the device clock to today's hh:mm:ss.
    void SetTimeOfDay(int hour, int minute, int second) {
        DateTime now = DeviceNow();
        DateTime to = now.Date().AddSeconds(hour * 3600.0 + minute * 60.0 + second);
        game.session().ShiftDeviceClock((to - now).TotalSeconds());
    }

    TestGame game;
    PopupMissionController* popup = nullptr;
    Listener* listener = nullptr;
    std::vector<std::tuple<int, ItemType, Vec3>> flights;
};

int Owned(DataManager& state, ItemType type) {
    switch (type) {
        case ItemType::Bean: return state.bean;
        case ItemType::GoldFish: return state.goldFish;
        case ItemType::Ticket: return state.ticket;
        case ItemType::Water: return state.waterData.water;
        default: return 0;
    }
}

}  // namespace

TEST(PopupMission, OpeningDrawsTheDaysListAndShowsEachMissionWithItsProgress) {
    MissionScreen screen;
    screen.SetTimeOfDay(10, 0, 0);
    ASSERT_TRUE(screen.missions().missions->empty());  // a new game has drawn nothing yet
    screen.Open();
    const MissionKinds inPlay = MissionKindsInPlay::Of(screen.game.engine()).kinds;
    std::vector<MissionItemInfo> content;  // the entries whose kind is in play, one row each
    for (const MissionItemInfo& entry : GameInformation::Instance()->missionInfo.missions)
        if (inPlay.Has(entry.type)) content.push_back(entry);
    ASSERT_EQ(screen.missions().missions->size(), content.size());
    EXPECT_EQ(TextOf(screen.game, "PopupMissionController/txtTitle"), "Daily Missions");
    EXPECT_EQ(TextOf(screen.game, "PopupMissionController/txtNextMissions"), "New missions in 14:00:00");

    const int target = screen.mission(0).valueTarget;
    EXPECT_EQ(screen.mission(0).type, MissionType::UseWater);
    EXPECT_EQ(TextOf(screen.game, screen.Row(0, "txtDescription")), "Pour water ×" + std::to_string(target));
    EXPECT_EQ(TextOf(screen.game, screen.Row(0, "txtProgress")), "0/" + std::to_string(target));
    EXPECT_FALSE(Visible(screen.game, screen.Row(0, "imgProgressFill")));
    for (size_t i = 0; i < content.size(); ++i) EXPECT_EQ(screen.StateOf(i), "btnNotFinished") << i;
    EXPECT_FALSE(screen.game.Find("PopupMissionController/item" + std::to_string(content.size())));

    // Progress made while the popup is open shows within a second, and the countdown moves.
    screen.missions().AddValueToMission(MissionType::UseWater, 2);
    screen.game.Advance(1.1);
    EXPECT_EQ(TextOf(screen.game, screen.Row(0, "txtProgress")), "2/" + std::to_string(target));
    EXPECT_TRUE(Visible(screen.game, screen.Row(0, "imgProgressFill")));
    EXPECT_EQ(TextOf(screen.game, "PopupMissionController/txtNextMissions"), "New missions in 13:59:59");

    // Closed and opened again the same day: the same list, its progress kept.
    auto before = *screen.missions().missions;
    screen.game.Tap("PopupMissionController/btnClose");
    LetAnimationsEnd(screen.game);
    screen.Open();
    ASSERT_EQ(screen.missions().missions->size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(screen.mission(i).valueTarget, before[i].valueTarget);
        EXPECT_EQ(screen.mission(i).reward.quantity, before[i].reward.quantity);
    }
    EXPECT_EQ(screen.mission(0).currentValue, 2);

    // A language chosen while it is open shows within a second.
    screen.game.engine().Get<Localization>().SetLanguage("fr");
    screen.game.Advance(1.1);
    EXPECT_EQ(TextOf(screen.game, "PopupMissionController/txtTitle"), "Missions du jour");
    EXPECT_EQ(TextOf(screen.game, screen.Row(0, "txtDescription")), "Verse de l'eau ×" + std::to_string(target));
    EXPECT_EQ(TextOf(screen.game, screen.Row(0, "btnNotFinishedLabel")), "En cours");
}

TEST(PopupMission, AFinishedMissionIsClaimedOncePaysItsRewardAndFliesItsIcons) {
    MissionScreen screen;
    screen.SetTimeOfDay(9, 30, 0);
    screen.Open();
    EXPECT_FALSE(screen.missions().HasMissionToClaim());
    screen.Finish(0);
    screen.game.Advance(1.1);
    EXPECT_TRUE(screen.missions().HasMissionToClaim());  // the hub's badge shows
    EXPECT_EQ(screen.StateOf(0), "btnClaim");
    EXPECT_EQ(screen.StateOf(1), "btnNotFinished");

    const ItemData reward = screen.mission(0).reward;
    ASSERT_GT(reward.quantity, 0);
    const int owned = Owned(screen.game.state(), reward.type);
    ASSERT_TRUE(screen.game.Tap(screen.Row(0, "btnClaim")));
    screen.game.Advance(0.2);
    EXPECT_EQ(Owned(screen.game.state(), reward.type), owned + reward.quantity);
    EXPECT_TRUE(screen.mission(0).isReceived);
    EXPECT_FALSE(screen.missions().HasMissionToClaim());  // the badge goes
    EXPECT_EQ(screen.StateOf(0), "btnClaimed");
    EXPECT_TRUE(Visible(screen.game, "PopupRewardController"));
    EXPECT_EQ(TextOf(screen.game, "PopupRewardController/txtDescription"), "+ " + std::to_string(reward.quantity));

    // The icons fly from the dialog's picture half a second later.
    EXPECT_TRUE(screen.flights.empty());
    screen.game.Advance(0.35);
    ASSERT_EQ(screen.flights.size(), 1u);
    EXPECT_EQ(std::get<0>(screen.flights[0]), reward.quantity);
    EXPECT_EQ(std::get<1>(screen.flights[0]), reward.type);
    Vec3 icon = screen.game.engine().Find("PopupRewardController")->FindDescendant("imgIcon")->position();
    EXPECT_NEAR(std::get<2>(screen.flights[0]).x, icon.x, 1e-3f);
    EXPECT_NEAR(std::get<2>(screen.flights[0]).y, icon.y, 1e-3f);

    // A second claim of the same mission, by a stale tap or a repeated call, pays nothing.
    screen.game.Tap("PopupRewardController/btnOkay");
    LetAnimationsEnd(screen.game);
    screen.popup->missionListController->OnItemClaimClicked(0);
    screen.game.Frames(2);
    EXPECT_EQ(Owned(screen.game.state(), reward.type), owned + reward.quantity);
    EXPECT_FALSE(Visible(screen.game, "PopupRewardController"));
    EXPECT_FALSE(screen.game.Tap(screen.Row(0, "btnClaim")));  // the button is gone
    // More of a claimed type goes nowhere when no other mission has it.
    screen.missions().AddValueToMission(MissionType::UseWater, 5);
    EXPECT_EQ(screen.mission(0).currentValue, screen.mission(0).valueTarget);
}

TEST(PopupMission, EveryClaimFliesItsIconsEvenWhenTheNextClaimOrTheCloseComesFirst) {
    MissionScreen screen;
    screen.SetTimeOfDay(9, 30, 0);
    screen.Open();
    screen.Finish(0);
    screen.Finish(1);
    screen.Finish(2);
    screen.game.Advance(1.1);

    // A second claim before the first one's icons set off: both fly, each with its own reward.
    ASSERT_TRUE(screen.game.Tap(screen.Row(0, "btnClaim")));
    screen.game.Tap("PopupRewardController/btnOkay");
    screen.game.Advance(0.25);  // the dialog's hide is over, the icons' half second is not
    EXPECT_TRUE(screen.flights.empty());
    ASSERT_TRUE(screen.game.Tap(screen.Row(1, "btnClaim")));
    screen.game.Advance(0.6);
    ASSERT_EQ(screen.flights.size(), 2u);
    EXPECT_EQ(std::get<0>(screen.flights[0]), screen.mission(0).reward.quantity);
    EXPECT_EQ(std::get<0>(screen.flights[1]), screen.mission(1).reward.quantity);

    // Claimed, the dialog answered and the popup closed within the half second: the icons still fly
    // (their arrival is what shows the new count on the top bar).
    screen.game.Tap("PopupRewardController/btnOkay");
    LetAnimationsEnd(screen.game);
    ASSERT_TRUE(screen.game.Tap(screen.Row(2, "btnClaim")));
    screen.game.Tap("PopupRewardController/btnOkay");
    screen.popup->OnCloseClicked();
    screen.game.Advance(0.25);
    EXPECT_FALSE(Visible(screen.game, "PopupMissionController"));
    screen.game.Advance(1);
    ASSERT_EQ(screen.flights.size(), 3u);
    EXPECT_EQ(std::get<0>(screen.flights[2]), screen.mission(2).reward.quantity);
}

TEST(PopupMission, FinishAllCountsCompletionsNotClaimsAndPaysItsBeans) {
    MissionScreen screen;
    screen.SetTimeOfDay(12, 0, 0);
    screen.Open();
    const size_t last = screen.missions().missions->size() - 1;
    ASSERT_EQ(screen.mission(last).type, MissionType::FinishAllMission);
    const int others = static_cast<int>(last);
    EXPECT_EQ(TextOf(screen.game, screen.Row(last, "txtDescription")), "Complete missions ×" + std::to_string(others));
    EXPECT_EQ(screen.mission(last).reward.quantity, GameInformation::Instance()->missionInfo.finishAllMissionReward);

    for (size_t i = 0; i < 3; ++i) screen.Finish(i);
    screen.game.Advance(1.1);
    EXPECT_EQ(TextOf(screen.game, screen.Row(last, "txtProgress")), "3/" + std::to_string(others));
    ASSERT_TRUE(screen.game.Tap(screen.Row(1, "btnClaim")));  // claiming counts nothing more
    screen.game.Tap("PopupRewardController/btnOkay");
    LetAnimationsEnd(screen.game);
    EXPECT_EQ(screen.mission(last).currentValue, 3);

    for (size_t i = 3; i < last; ++i) screen.Finish(i);
    screen.game.Advance(1.1);
    screen.ScrollTo(last);
    EXPECT_EQ(screen.StateOf(last), "btnClaim");
    EXPECT_EQ(TextOf(screen.game, screen.Row(last, "txtProgress")), std::to_string(others) + "/" + std::to_string(others));
    const int beans = screen.game.state().bean;
    ASSERT_TRUE(screen.game.Tap(screen.Row(last, "btnClaim")));
    EXPECT_EQ(screen.game.state().bean, beans + screen.mission(last).reward.quantity);
    EXPECT_EQ(screen.StateOf(last), "btnClaimed");
    EXPECT_TRUE(screen.missions().HasMissionToClaim());  // the ten others still wait
}

TEST(PopupMission, ANewDayReplacesTheListWhileOpenAndWhenNextOpened) {
    MissionScreen screen;
    screen.SetTimeOfDay(23, 59, 57);
    screen.Open();
    screen.Finish(0);
    screen.game.Advance(1.1);
    ASSERT_TRUE(screen.game.Tap(screen.Row(0, "btnClaim")));
    screen.game.Tap("PopupRewardController/btnOkay");
    LetAnimationsEnd(screen.game);
    EXPECT_EQ(screen.StateOf(0), "btnClaimed");  // 23:59:59: still the day's list

    screen.game.Advance(3);  // past midnight, with the popup open
    EXPECT_EQ(screen.StateOf(0), "btnNotFinished");
    EXPECT_FALSE(screen.mission(0).isReceived);
    EXPECT_EQ(screen.mission(0).currentValue, 0);
    EXPECT_EQ(screen.missions().timeReset, screen.DeviceNow().Date().AddDays(1));
    EXPECT_TRUE(std::regex_match(TextOf(screen.game, "PopupMissionController/txtNextMissions"),
                                 std::regex(R"(New missions in 23:59:5\d)")));

    // Finished but not claimed, then closed; the next day's first opening brings a fresh list.
    screen.Finish(0);
    screen.game.Back();
    LetAnimationsEnd(screen.game);
    screen.game.session().ShiftDeviceClock(86400);
    EXPECT_TRUE(screen.missions().HasMissionToClaim());  // until someone looks: the list is old
    screen.Open();
    EXPECT_EQ(screen.StateOf(0), "btnNotFinished");
    EXPECT_FALSE(screen.missions().HasMissionToClaim());  // the unclaimed reward is lost

    // The clock set back two days while open: the day's list stays, and the countdown aims at the
    // midnight the clock now shows instead of two days on.
    screen.Finish(0);
    screen.SetTimeOfDay(20, 0, 0);
    screen.game.session().ShiftDeviceClock(-2 * 86400);
    screen.game.Advance(1.1);
    EXPECT_EQ(screen.StateOf(0), "btnClaim");
    EXPECT_TRUE(std::regex_match(TextOf(screen.game, "PopupMissionController/txtNextMissions"),
                                 std::regex(R"(New missions in 0(4:00:00|3:59:5\d))")));
}

TEST(PopupMission, TheBackKeyClosesTheRewardDialogFirstThenThePopup) {
    MissionScreen screen;
    screen.Open();
    screen.Open();  // opened twice: still one back-key entry
    EXPECT_EQ(PressBackKeyController::ins()->onKeyBackClicked.size(), 1u);
    screen.Finish(0);
    screen.game.Advance(1.1);
    ASSERT_TRUE(screen.game.Tap(screen.Row(0, "btnClaim")));
    screen.game.Advance(0.3);

    screen.game.Back();
    LetAnimationsEnd(screen.game);
    EXPECT_FALSE(Visible(screen.game, "PopupRewardController"));
    EXPECT_TRUE(Visible(screen.game, "PopupMissionController"));
    EXPECT_TRUE(screen.listener->heard.empty());

    screen.game.Back();
    LetAnimationsEnd(screen.game);
    EXPECT_FALSE(Visible(screen.game, "PopupMissionController"));
    EXPECT_EQ(screen.listener->heard, std::vector<std::string>{"closed"});  // the hub redraws its badges
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());
    screen.game.Back();  // nothing left to close
    LetAnimationsEnd(screen.game);
    EXPECT_EQ(screen.listener->heard.size(), 1u);
}

TEST(PopupMission, EveryLabelFitsItsPlaceInEachLanguage) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        MissionScreen screen(options);
        screen.Open();
        // Every state, with the largest targets and rewards the content can draw.
        for (size_t i = 0; i < screen.missions().missions->size(); ++i) {
            MissionDetail& mission = screen.mission(i);
            const MissionItemInfo* info = mission.myInfo();
            ASSERT_TRUE(info);
            mission.valueTarget = std::max(mission.valueTarget, *std::max_element(info->valueTargets.begin(), info->valueTargets.end()));
            mission.currentValue = i % 3 == 0 ? mission.valueTarget : mission.valueTarget - 1;
            mission.isReceived = i % 6 == 0;
            mission.reward.quantity = 99999;
        }
        screen.game.Advance(1.1);
        // Only a mission's description may take two lines.
        LabelFit fit{.mayWrap = [](const Text& text) { return text.node().name() == "txtDescription"; }};
        EXPECT_EQ(OverflowingLabels(screen.popup->node(), fit), std::vector<std::string>{});
    }
}
