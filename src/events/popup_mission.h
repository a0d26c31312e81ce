#pragma once
// PopupMissionController: the mission popup of the main screen: the day's missions with their progress,
// the claiming of finished ones, and how long until the next day's list.
//
// Rules: opening (Open) shows the popup, draws the day's list when it
// is due (MissionData::CheckAndGenerateMissions on the device clock: local midnight as the player's
// device shows it) and refreshes the list. While the popup is open it looks again once a second (real
// time): a list drawn after midnight replaces the rows at once, progress made meanwhile (Zez waters on
// his own) shows, and the countdown to the next list moves. The close button and the back key close it
// (Close, popup_base.h); closing flies a claimed reward whose icons are still waiting.
// Open(closed) is what the main screen's mission button calls: `closed` runs once the popup has
// closed, and the hub redraws its badges then. Made by the main scene, hidden, on the Popups layer.
// Main thread.
//
// Parts, by name under PopupMissionController: panelBody, txtTitle (in imgTitleRibbon), btnClose,
// missionListController (the list, see mission_list.h), txtNextMissions.

#include <string>

#include "kit/popup_base.h"
#include "platform/date_time.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class MissionListController;
class Text;

class PopupMissionController final : public ScenePopup<PopupMissionController> {
public:
    static constexpr double kCheckSeconds = 1;

    // Builds the popup on the Popups layer of the current scene, hidden; the scene has one, so a
    // second call answers the one already built.
    static PopupMissionController* Create(Engine& engine);

    Ref<MissionListController> missionListController;
    Ref<Button> btnClose;
    Ref<Text> txtTitle, txtNextMissions;

    void Close() override;

    // Draws the day's list if it is due, then shows the title, the list and the countdown from the state.
    void Refresh();

    // "05:12:09": the time left until `timeReset`, within a day, for the countdown.
    static std::string TimeLeftText(DateTime now, DateTime timeReset);
protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    Routine WatchTheDay();
    DateTime Now() const;

    RoutineHandle watch_;
};

}  // namespace mossle
