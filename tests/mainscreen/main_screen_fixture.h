#pragma once
// The main screen booted for a test, with the helpers its tests share: the hub, the driver, moving the
// unbiased clock to a time of day, and popups that stand in for features whose screens are elsewhere.

#include <string>

#include "harness/test_game.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "platform/node.h"
#include "platform/services/virtual_clock.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

// A feature's popup as the hub sees it: it counts its openings and can be closed.
class StandInPopup final : public Behaviour {
public:
    int opened = 0;
    Action<> onClosed;
    void Open(Action<> closed) {
        ++opened;
        onClosed = std::move(closed);
    }
    void Close() {
        Action<> closed = std::move(onClosed);
        onClosed = {};
        closed();
    }
};

struct MainScreen {
    TestGame game;

    MainScreen() { game.Frames(2); }
    explicit MainScreen(TestGame::Options options) : game(std::move(options)) { game.Frames(2); }

    MainUIController& hub() { return *GamePlayScreenManager::Instance()->mainUiController; }
    GamePlayScreenManager& driver() { return *GamePlayScreenManager::Instance(); }
    DataManager& state() { return game.state(); }
    DateTime UnbiasedNow() { return game.session().virtualClock()->UnbiasedNow(); }

    // Moves the unbiased clock to today's (unbiased) date at the given time.
    void SetUnbiasedTimeOfDay(int hour, int minute, int second) {
        DateTime now = UnbiasedNow();
        DateTime target = now.Date().AddSeconds(hour * 3600.0 + minute * 60.0 + second);
        game.session().ShiftUnbiasedClock((target - now).TotalSeconds());
    }
    // Hides and shows the hub, as framing a photo does: its routines start afresh.
    void HideAndShowHub() {
        hub().node().SetActive(false);
        game.Frames(1);
        hub().node().SetActive(true);
        game.Frames(1);
    }

    StandInPopup& AddPopup(PopupKind popup, const std::string& name) {
        Node& node = game.engine().CreateNode(Layer::Popups, name);
        auto& stand = node.AddComponent<StandInPopup>();
        PopupOpener::Of(game.engine()).Set(popup, Bind(&stand, &StandInPopup::Open));
        return stand;
    }
    float Alpha(const std::string& name) {
        Node* node = game.engine().Find("MainUIController/" + name);
        auto* group = node ? node->GetComponent<CanvasGroup>() : nullptr;
        return group && node->activeSelf() ? group->alpha : -1;
    }
    std::string Text(const std::string& path) {
        auto found = game.Find(path);
        return found && found->text ? *found->text : std::string("<none>");
    }
    bool Visible(const std::string& path) {
        auto found = game.Find(path);
        return found && found->visible;
    }
    int Count(Layer layer, const std::string& name) {
        int n = 0;
        for (auto& child : game.engine().layer(layer).children()) n += child->name() == name && !child->IsDestroying();
        return n;
    }
};

}  // namespace mossle
