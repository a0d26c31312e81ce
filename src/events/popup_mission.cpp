/*
 * Fills a card with the mission list and a countdown, and keeps both in step with the saved
 * mission data. Opening and the timed loop go through the same refresh, which brings the data up
 * to date first and then redraws the title, rows and countdown from it. Opening and closing share
 * the loop's handle: opening restarts the loop, closing stops it before the popup goes.
 */
#include "events/popup_mission.h"

#include <algorithm>
#include <cmath>

#include "events/mission_list.h"
#include "events/mission_state.h"
#include "kit/time_texts.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/clocks.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1040, 1720};
constexpr float kListTop = 150;     // below the ribbon and the close button
constexpr float kListBottom = 132;  // above the countdown
constexpr float kListSide = 24;
constexpr Color kListBack{0.96f, 0.9f, 0.8f, 1};
constexpr Color kCountdown{0.55f, 0.45f, 0.4f, 1};
}  // namespace

PopupMissionController* PopupMissionController::Create(Engine& engine) { return MakeHidden(engine, "PopupMissionController"); }

void PopupMissionController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    btnClose = BuildCloseButton(card);

    // A sunken tray holds the rows, so the list reads as one piece that scrolls.
    const Vec2 listSize{kCardSize.x - 2 * kListSide, kCardSize.y - kListTop - kListBottom};
    // The list takes the card less its margins: 1040 - 2 * 24 = 992 wide and 1720 - 150 - 132 =
    // 1438 high.
    auto tray = card.Panel("imgListBack", kListBack, listSize, 32, false).Anchor({0.5f, 1}).At({0, -kListTop});
    tray->raycastTarget = false;
    UiBuilder trayIn = card.In(tray);
    missionListController = &MissionListController::Create(trayIn, "missionListController", listSize);
    missionListController->node().StretchToParent();

    auto countdown = card.Text("txtNextMissions", "", 40, kCountdown).Size({kCardSize.x - 120, 70}).Anchor({0.5f, 0}).At({0, 38});
    countdown->ShrinkToFit(22, 40);
    txtNextMissions = countdown;
}

void PopupMissionController::OnOpened() {
    Refresh();
    if (missionListController) missionListController->ScrollToTop();
    // A loop left from an earlier opening is stopped first, so two never run at once.
    StopRoutine(watch_);
    watch_ = StartRoutine(WatchTheDay(), "WatchTheDay");
}

void PopupMissionController::Close() {
    if (!isShown()) return;
    StopRoutine(watch_);
    if (missionListController) missionListController->FlyPendingReward();
    PopupBaseController::Close();
}

DateTime PopupMissionController::Now() const {
    auto* clock = engine().TryGet<DeviceClock>();
    return clock ? clock->Now() : DateTime();
}

void PopupMissionController::Refresh() {
    DataManager& state = DataManager::Instance();
    // The data may not exist yet; it is made here because the lines below dereference it.
    if (!state.missionData) state.missionData.emplace();
    // One reading serves both the list check and the countdown, so they work from the same moment.
    const DateTime now = Now();
    state.missionData->CheckAndGenerateMissions(now);
    // Every text is set here, so a language chosen since the popup was built shows at once.
    if (txtTitle) txtTitle->text = Term("Mission/Title");
    if (missionListController) missionListController->Refresh();
    if (txtNextMissions)
        txtNextMissions->text = Format(Term("Mission/NewMissionsIn"), TimeLeftText(now, state.missionData->timeReset));
}

Routine PopupMissionController::WatchTheDay() {
    while (true) {
        // The wait comes first, since OnOpened has just refreshed.
        co_await WaitRealSeconds(kCheckSeconds);
        Refresh();
    }
}

std::string PopupMissionController::TimeLeftText(DateTime now, DateTime timeReset) {
    // Capped at one day: 18729 seconds left read 05:12:09, while a reset two days ahead counts as
    // 86400 seconds.
    return TimeText(TimeStyle::FullClock, WholeSecondsLeft(std::min((timeReset - now).TotalSeconds(), 86400.0)));
}

}  // namespace mossle
