#pragma once
// What the tests of the acorn detail popup share: the main screen booted with the popup the main scene
// makes, acorns put in slots, rewards fixed in the content, and readers of what the player sees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/dialog_test_support.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "platform/services/virtual_clock.h"
#include "state/data_manager.h"
#include "state/game_information.h"
#include "oaks/clock_controller.h"
#include "oaks/popup_acorn_detail.h"
#include "platform/ui/text.h"

namespace mossle::testing {

inline constexpr const char* kAcornPopup = "PopupAcornDetailController";

inline std::string AcornPath(const std::string& part) { return std::string(kAcornPopup) + "/" + part; }

struct AcornDetailScreen {
    explicit AcornDetailScreen(const std::string& lang = "en") : game_(Options(lang)) {
        game_.Frames(2);
        // The prices below are worked at two beans a started 90 s, whatever the authored step is.
        if (auto* content = GameInformation::Instance()) content->acornInfos.priceOpenPer90Second = 2;
        Node* node = game_.session().Find(kAcornPopup);
        popup = node ? node->GetComponent<PopupAcornDetailController>() : nullptr;
        listener = &MakeListener(game_);
        Video(game_).ScriptNotReady();  // each test readies a video when it wants one
    }
    static TestGame::Options Options(const std::string& lang) {
        TestGame::Options options;
        options.lang = lang;
        return options;
    }

    TestGame& game() { return game_; }
    DataManager& state() { return game_.state(); }
    MainUIController& hub() { return *GamePlayScreenManager::Instance()->mainUiController; }
    AcornStoreData& store() { return state().acornStoreData; }
    AcornSlotData& slot(int index) { return *store().slots()[index]; }
    DateTime Now() { return game_.session().virtualClock()->UnbiasedNow(); }

    // An open slot holding an acorn of `type` whose hatching ends `secondsLeft` from now.
    void PutAcorn(int index, AcornStatus status, double secondsLeft, AcornType type = AcornType::Common) {
        AcornSlotData& s = slot(index);
        s.isUnlocked = true;
        s.status = status;
        s.acorn = type;
        s.endTime = Now().AddSeconds(secondsLeft);
        hub().RefreshAcorn();
    }
    // The player taps the slot on the main screen; the popup opens on it.
    void TapSlot(int index) {
        ASSERT_TRUE(game().Tap("MainUIController/AcornController" + std::to_string(index + 1)));
        game().Frames(2);
        ASSERT_TRUE(popup->isShown());
    }
    // What the bee does with an acorn that finds no slot.
    void ShowTemporary(AcornType type = AcornType::Common) {
        popup->onStatusChanged = listener->Say("status changed");
        popup->ShowTemporary(AcornStoreData::TemporaryAcorn(type, GameInformation::Instance()->acornInfos, Now()));
        game().Frames(2);
    }
    // Every acorn of every kind gives exactly this.
    void FixReward(ItemType type, int quantity) {
        for (AcornInfo& kind : GameInformation::Instance()->acornInfos.acornInfos) {
            AcornReward reward;
            reward.weight = 1;
            reward.itemType = type;
            reward.quantities = {quantity};
            kind.rewards = {reward};
        }
    }
    // The opening animation, the reward's arrival and the popup's hide are over.
    void LetTheAcornOpen() { game().Advance(PopupAcornDetailController::kOpenSeconds + 0.4); }
    int StatusChanges() {
        int n = 0;
        for (auto& heard : listener->heard) n += heard == "status changed";
        return n;
    }

    bool Visible(const std::string& part) { return testing::Visible(game(), AcornPath(part)); }
    std::string TextOf(const std::string& part) { return testing::TextOf(game(), AcornPath(part)); }
    int FlyingIcons() {
        int n = 0;
        for (auto& child : game_.engine().layer(Layer::Effects).children())
            n += child->name() == "ItemFlyEffect" && !child->IsDestroying();
        return n;
    }
    bool MaskUp() { return BlockInteractionMaskController::instance()->isShowing(); }

    TestGame game_;
    PopupAcornDetailController* popup = nullptr;
    Listener* listener = nullptr;
};

}  // namespace mossle::testing
