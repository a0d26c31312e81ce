/*
 * Builds the win popup, the menu and the three game popups, then ties them together: the games
 * share the one win popup, and the menu reaches a game through its slot. The mini-game data in
 * DataManager is prepared before the first game is made. Registration with the popup opener comes
 * last, so the menu is handed over with its slots filled.
 */
#include "minigames/minigames_scene.h"

#include "events/mission_state.h"
#include "kit/popup_opener.h"
#include "minigames/minigame_state.h"
#include "minigames/popup_minigame1.h"
#include "minigames/popup_minigame2.h"
#include "minigames/popup_minigame3.h"
#include "minigames/popup_minigame_menu.h"
#include "minigames/popup_minigame_win.h"
#include "platform/engine.h"
#include "platform/services/clocks.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

void BuildMiniGames(Engine& engine) {
    auto* content = GameInformation::Instance();
    if (!content) return;
    const SceneSettings& settings = content->sceneSettings();
    auto* win = PopupMiniGameWinController::Create(engine);
    auto* menu = PopupMiniGameMenuController::Create(engine);
    if (!win || !menu) return;
    DataManager& state = DataManager::Instance();
    // Data that is already there is kept; otherwise an empty record is made, because the next line
    // reads through it. With no clock service the ForgetFuturePlays step is skipped.
    if (!state.miniGameData) state.miniGameData.emplace();
    if (auto* clock = engine.TryGet<UnbiasedClock>()) state.miniGameData->ForgetFuturePlays(clock->Now());

    auto* game1 = PopupMiniGame1Controller::Create(engine, settings.popupMiniGame1Controller);
    game1->popupMiniGameWinController = win;
    menu->games[0] = game1;
    MissionKindsInPlay::Of(engine).kinds.Add(MissionType::PlayMiniGame1);

    auto* game2 = PopupMiniGame2Controller::Create(engine, settings.popupMiniGame2Controller);
    game2->popupMiniGameWinController = win;
    menu->games[1] = game2;
    MissionKindsInPlay::Of(engine).kinds.Add(MissionType::PlayMiniGame2);

    auto* game3 = PopupMiniGame3Controller::Create(engine, settings.popupMiniGame3Controller);
    game3->popupMiniGameWinController = win;
    menu->games[2] = game3;
    MissionKindsInPlay::Of(engine).kinds.Add(MissionType::PlayMiniGame3);

    PopupOpener::Of(engine).Register(PopupKind::MiniGame, *menu);
}

}  // namespace mossle
