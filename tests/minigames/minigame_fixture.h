#pragma once
// The main screen with its mini-games, for the tests of the menu, the win popup and the games: short
// cool-downs and one sure reward unless a test sets its own, and the steps a player takes.

#include <string>
#include <utility>

#include "events/mission_state.h"
#include "harness/test_game.h"
#include "kit/popup_opener.h"
#include "kit/dialog_test_support.h"
#include "minigames/minigame_state.h"
#include "minigames/popup_minigame_menu.h"
#include "minigames/popup_minigame_win.h"
#include "platform/node.h"
#include "platform/services/virtual_clock.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle::testing {

struct MiniGames {
    TestGame game;

    explicit MiniGames(TestGame::Options options = {}) : game(std::move(options)) {
        game.Frames(2);
        GameInformation& content = *GameInformation::Instance();
        content.miniGameDelays = {60, 300};
        MissionReward beans;
        beans.weight = 1;
        beans.itemType = ItemType::Bean;
        beans.valueRange = {20, 21};  // 20 beans
        content.miniGameRewards = {beans};
    }

    DataManager& state() { return game.state(); }
    MiniGameData& played() { return *game.state().miniGameData; }
    DateTime UnbiasedNow() { return game.session().virtualClock()->UnbiasedNow(); }
    PopupMiniGameMenuController& menu() { return *PopupMiniGameMenuController::Instance(); }
    PopupMiniGameWinController& win() { return *PopupMiniGameWinController::Instance(); }
    template <class T>
    T& Popup(const std::string& name) {
        return *game.engine().Find(name)->GetComponent<T>();
    }

    void OpenMenu() {
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::MiniGame));
        game.Advance(0.5);
    }
    // From the menu, as a player: the menu closes and the game opens.
    void Play(int n) {
        OpenMenu();
        ASSERT_TRUE(game.Tap("PopupMiniGameMenuController/btnMiniGame" + std::to_string(n)));
        game.Advance(0.5);
    }
    bool Visible(const std::string& path) { return testing::Visible(game, path); }
    std::string Text(const std::string& path) { return TextOf(game, path); }
    int Beans() { return state().bean; }
};

}  // namespace mossle::testing
