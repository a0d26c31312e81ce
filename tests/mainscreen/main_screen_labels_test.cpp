// Every label of the main screen fits its place in every language (at every text size), with the widest
// numbers it can show.
#include <gtest/gtest.h>

#include "main_screen_fixture.h"
#include "harness/label_fit.h"
#include "kit/display_preferences.h"
#include "kit/time_texts.h"
#include "kit/progress_bar_controller.h"
#include "mainscreen/popup_drag_up_plant.h"
#include "kit/popup_notice.h"
#include "oaks/acorn_controller.h"
#include "plants/plant_state.h"
#include "state/game_information.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Hidden parts count too: their last text must fit when they show again.
std::vector<std::string> Overflowing(Node& root) { return OverflowingLabels(root, {.mayWrap = {}, .includeHidden = true}); }
}  // namespace

TEST(MainScreenLabels, NoLabelOverflowsInAnyLanguageAtAnyTextSize) {
    for (int textSize : DisplayPreferences::kTextSizes)
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(std::string(lang) + " at " + std::to_string(textSize) + " %");
        TestGame::Options options;
        options.lang = lang;
        TestGame game(options);
        DisplayPreferences::Of(game.engine()).SetTextSizePercent(textSize);
        game.Frames(2);
        DataManager& state = game.state();
        state.bean = state.goldFish = DataManager::kCurrencyCap;
        state.waterData.water = 999;
        state.plantData.heart = 99;
        auto& hub = *GamePlayScreenManager::Instance()->mainUiController;
        hub.RefreshTopBar(false);
        hub.RefreshWater(false);
        hub.txtWaterCountdown->text = "59";
        hub.heartController->txtHp->text = "99/99";
        // The longest time a slot shows: a far-off hatch of an edited save.
        for (auto& slot : hub.acornControllers) slot->txtCountdown->text = TimeText(TimeStyle::Clock, kLongestTimeShown);
        EXPECT_EQ(Overflowing(hub.node()), std::vector<std::string>{});
    }
}

// The seconds of the water countdown sit on a chip of their own, clear of the widest stock a player meets,
// and the chip shows only while a unit is counted down.
TEST(MainScreenLabels, TheWaterCountdownStandsApartFromTheStock) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        TestGame game(options);
        game.Frames(2);
        auto& hub = *GamePlayScreenManager::Instance()->mainUiController;
        WaterData& water = game.state().waterData;
        water.water = water.maxWater() - 1;
        water.timeToRegainWater = game.session().virtualClock()->UnbiasedNow().AddSeconds(28.5);
        hub.StartCountDownEnergy();
        game.Frames(1);
        ASSERT_TRUE(hub.waterClock->activeInHierarchy());
        // The widest stock shown while a unit counts down: the content's largest tank, nearly full.
        const int largest = GameInformation::Instance()->waterInfo.waterMaxInfos.back().maxWater;
        hub.txtWater->text = std::to_string(largest) + "/" + std::to_string(largest);
        Vec2 stock[4], chip[4];
        hub.txtWater->node().WorldCorners(stock);
        hub.waterClock->WorldCorners(chip);
        const Text& shown = *hub.txtWater;
        const float drawnWidth = shown.preferredWidth() * shown.appliedFontSize() / shown.fontSize;
        const float drawnRight = stock[0].x + drawnWidth * shown.node().lossyScale().x;
        EXPECT_LT(drawnRight, chip[0].x) << "the stock runs into the countdown";
        hub.StopCountDownEnergy();
        EXPECT_FALSE(hub.waterClock->activeInHierarchy()) << "no chip while nothing counts down";
    }
}

// The main screen's notices and its hint, in each language.
TEST(MainScreenLabels, NoLabelOfTheMainScreensDialogsOverflows) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        TestGame game(options);
        game.Frames(2);
        auto& driver = *GamePlayScreenManager::Instance();
        auto& hub = *driver.mainUiController;
        Node& notice = PopupNoticeController::instance()->node();
        // Half a second lets the dialog finish appearing. All these messages share one notice, so
        // each is checked before the next replaces it, and the trace tells which one failed.
        auto check = [&](const char* what) {
            game.Advance(0.5);
            SCOPED_TRACE(what);
            EXPECT_EQ(Overflowing(notice), std::vector<std::string>{});
        };
        game.state().goldFish = DataManager::kCurrencyCap;
        ASSERT_TRUE(game.Tap("MainUIController/AcornController4"));
        check("slot");
        driver.OpenCashShopForResource(ItemType::Bean);
        check("beans");
        hub.OnZezUnlockIconClick();
        check("Zez");
        auto& words = game.engine().Get<Localization>();
        // The update message is put up directly with its own terms, so no store answer is needed
        // here.
        PopupNoticeController::instance()->Show("", words.Translate("UI/App update description"), words.Translate("UI/OK"));
        check("update");
        driver.ShowPopupDragToRemovePlant();
        game.Advance(0.5);
        // The hint is a popup of its own outside the notice, so it is measured from its own node.
        EXPECT_EQ(Overflowing(driver.popupDragUpPlantToRemove->node()), std::vector<std::string>{});
    }
}

TEST(MainScreenLabels, AChangeOfLanguageRetranslatesTheHub) {
    MainScreen screen;
    screen.AddPopup(PopupKind::Setting, "settings");
    auto& words = screen.game.engine().Get<Localization>();
    ASSERT_TRUE(words.SetLanguage("fr"));
    EXPECT_EQ(screen.Text("MainUIController/btnSettingTitle"), words.Translate("UI/menuSetting"));
    EXPECT_EQ(screen.Text("MainUIController/txtFullOnHeartBar"), words.Translate("UI/Full"));
    EXPECT_NE(words.Translate("UI/menuSetting"), "Settings");
}
