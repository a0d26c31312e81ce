// Every label of the main screen fits its place in every language, with the widest numbers it can
// show, and every term it shows exists in each language.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "main_screen_fixture.h"
#include "kit/progress_bar_controller.h"
#include "mainscreen/popup_drag_up_plant.h"
#include "kit/popup_notice.h"
#include "oaks/acorn_controller.h"
#include "plants/plant_state.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

using namespace mossle;

namespace {

// Labels whose text does not fit their rect: wrapped past its height, or one line past its width.
std::vector<std::string> Overflowing(Node& root) {
    std::vector<std::string> out;
    for (Text* text : root.GetComponentsInChildren<Text>(true)) {
        if (text->text.empty() || !text->node().hasRect()) continue;
        Vec2 box = text->node().RectSize();
        bool tooTall = text->preferredHeight() > box.y + 1;
        bool tooWide = text->lineCount() <= 1 && text->preferredWidth() > box.x + 1;
        if (tooTall || tooWide)
            out.push_back(text->node().Path() + " \"" + text->text + "\" " + std::to_string(text->preferredWidth()) + "x" +
                          std::to_string(text->preferredHeight()) + " in " + std::to_string(box.x) + "x" +
                          std::to_string(box.y));
    }
    return out;
}

}  // namespace

TEST(MainScreenLabels, EveryTermExistsInEveryLanguage) {
    std::ifstream in(std::string(MOSSLE_CONTENT_DIR) + "/localization.json");
    nlohmann::json words = nlohmann::json::parse(in);
    for (const std::string& term : MainUIController::Terms()) {
        SCOPED_TRACE(term);
        ASSERT_TRUE(words["terms"].contains(term));
        for (const char* lang : {"en", "fr", "es"}) {
            ASSERT_TRUE(words["terms"][term].contains(lang)) << lang;
            EXPECT_FALSE(words["terms"][term][lang].get<std::string>().empty()) << lang;
        }
    }
}

TEST(MainScreenLabels, NoLabelOverflowsInAnyLanguage) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        TestGame game(options);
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
        for (auto& slot : hub.acornControllers) slot->txtCountdown->text = AcornController::CountdownText(4 * 3600 - 1);
        EXPECT_EQ(Overflowing(hub.node()), std::vector<std::string>{});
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
        PopupNoticeController::instance()->Show("", words.Translate("UI/App update description"), words.Translate("UI/OK"));
        check("update");
        driver.ShowPopupDragToRemovePlant();
        game.Advance(0.5);
        EXPECT_EQ(Overflowing(driver.popupDragUpPlantToRemove->node()), std::vector<std::string>{});
    }
}

TEST(MainScreenLabels, AChangeOfLanguageRetranslatesTheHub) {
    MainScreen screen;
    screen.AddPopup(HubPopup::Setting, "settings");
    auto& words = screen.game.engine().Get<Localization>();
    ASSERT_TRUE(words.SetLanguage("fr"));
    EXPECT_EQ(screen.Text("MainUIController/btnSettingTitle"), words.Translate("UI/menuSetting"));
    EXPECT_EQ(screen.Text("MainUIController/txtFullOnHeartBar"), words.Translate("UI/Full"));
    EXPECT_NE(words.Translate("UI/menuSetting"), "Settings");
}
