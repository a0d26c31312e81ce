#pragma once
// PopupMiniGameMenuController: the menu of the mini-games, each with its cool-down.
//
// Rules: opening shows one row per game the scene has built (a game without a popup has no row) and
// starts the countdown, which every second works out each game's wait afresh from its saved last play
// on the unbiased clock (so a game never shows a wait it no longer has). A game that is waiting shows
// its countdown ("01:02:05" from an hour, "02:05" below) and cannot be tapped; an available one shows
// none. Tapping a game opens it and closes the menu. The back key and the close button close the menu.
// Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupMiniGameMenuController: panelBody, txtTitle, btnClose, btnMiniGame1..3,
// txtCountdownMiniGame1Container..3 (each holding txtCountdownTimeMiniGame1..3).

#include <array>

#include "kit/popup_base.h"
#include "platform/date_time.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class MiniGamePopupController;
class Text;

class PopupMiniGameMenuController final : public ScenePopup<PopupMiniGameMenuController> {
public:
    PopupMiniGameMenuController() { BuildOnFirstShow(); }
    static constexpr int kGames = 3;
    static constexpr double kTick = 1;

    static PopupMiniGameMenuController* Create(Engine& engine);

    // The game popups; a game whose popup is none has no row.
    std::array<Ref<MiniGamePopupController>, kGames> games;

    std::array<Ref<Button>, kGames> btnMiniGame;
    std::array<Ref<Node>, kGames> txtCountdownMiniGameContainer;
    std::array<Ref<Text>, kGames> txtCountdownTimeMiniGame;

    void OnGame1Clicked() { OnGameClicked(0); }
    void OnGame2Clicked() { OnGameClicked(1); }
    void OnGame3Clicked() { OnGameClicked(2); }
    void AutoClose() { Close(); }
    void Close() override;

    // Shows each game's wait at `now`.
    void Draw(DateTime now);

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void OnGameClicked(int index);
    void LayOutRows();
    Routine CountDown();
    DateTime Now() const;

    RoutineHandle countDown_;
};

}  // namespace mossle
