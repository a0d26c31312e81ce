#pragma once
// What the tests of the water popups share: a booted game with both popups made as the main scene makes
// them, a screen that counts what the popups report, and small readers of what the player sees.

#include <gtest/gtest.h>

#include <string>

#include "harness/test_game.h"
#include "kit/dialog_test_support.h"
#include "plants/popup_water.h"
#include "plants/popup_water_pot.h"
#include "platform/node.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"

namespace mossle::testing {

// Counts the popups' reports, as the main screen and the tutorial would hear them.
class WaterPopupsListener final : public Behaviour {
public:
    int upgrades = 0, unlockPaid = 0, equipRefreshes = 0, equiped = 0, closed = 0;
    void OnUpgraded() { ++upgrades; }
    void OnUnlockPaid() { ++unlockPaid; }
    void OnWaterPotEquiped() { ++equipRefreshes; }
    void OnEquiped() { ++equiped; }
    void OnClosed() { ++closed; }
};

struct WaterPopupsGame {
    explicit WaterPopupsGame(const std::string& lang = "en") : game(Options(lang)) {
        // The popups as a new game meets them, before its first can is equipped.
        DataManager::Instance().potDatas.curremtPotId = WaterPot::None;
        water = PopupWaterController::Create(game.engine());
        pot = PopupWaterPotController::Create(game.engine());
        listener = &game.engine().CreateNode(Layer::Canvas, "WaterPopupsListener").AddComponent<WaterPopupsListener>();
        water->onUpgraded.AddListener(Bind(listener, &WaterPopupsListener::OnUpgraded));
        pot->onUnlockPaid.AddListener(Bind(listener, &WaterPopupsListener::OnUnlockPaid));
        pot->onWaterPotEquiped.AddListener(Bind(listener, &WaterPopupsListener::OnWaterPotEquiped));
        game.Frames(1);
    }

    static TestGame::Options Options(const std::string& lang) {
        TestGame::Options options;
        options.lang = lang;
        return options;
    }

    DataManager& state() { return game.state(); }
    void OpenWater() {
        water->Open(Bind(listener, &WaterPopupsListener::OnClosed));
        game.Frames(2);
    }
    void OpenPot() {
        pot->Open(Bind(listener, &WaterPopupsListener::OnClosed));
        game.Frames(2);
    }
    bool Visible(const std::string& path) { return testing::Visible(game, path); }
    std::string TextOf(const std::string& path) { return testing::TextOf(game, path); }
    Color ColorOf(const std::string& path) {
        Node* node = game.session().Find(path);
        Text* text = node ? node->GetComponent<Text>() : nullptr;
        return text ? text->color : Color{};
    }
    bool Interactable(const std::string& path) {
        auto node = game.Find(path);
        return node && node->interactable;
    }
    // Adds collection entries for plant ids 10, 11, ... (Grass final forms first).
    void Collect(int entries) {
        for (int i = 0; i < entries; ++i) state().plantData.AddPlantCollected(10 + i, 0);
    }

    TestGame game;
    PopupWaterController* water = nullptr;
    PopupWaterPotController* pot = nullptr;
    WaterPopupsListener* listener = nullptr;
};

}  // namespace mossle::testing
