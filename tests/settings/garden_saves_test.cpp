// The garden's saves, played from the settings: export, import a file of the list, restore the garden
// kept before, and a refused file told in the game's voice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "kit/popup_notice.h"
#include "kit/popup_opener.h"
#include "platform/services/localization.h"
#include "settings/popup_garden.h"
#include "bees/bee_state.h"
#include "plants/plant_state.h"
#include "platform/services/virtual_clock.h"
#include "state/data_manager.h"

namespace mossle {
namespace {

struct GardenGame {
    GardenGame() { ::setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1); }
    ~GardenGame() { ::unsetenv("XDG_DOCUMENTS_DIR"); }
    TempFolder documents;
    TestGame game;

    std::string Text(const std::string& path) {
        auto found = game.Find(path);
        return found && found->text ? *found->text : std::string("<none>");
    }
    bool Visible(const std::string& path) {
        auto found = game.Find(path);
        return found && found->visible;
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(game.Tap(path)) << path;
        game.Advance(1);
    }
    void OpenGardenSaves() {
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::Setting));
        game.Advance(1);
        Tap("PopupSettingController/btnGarden");
        ASSERT_TRUE(Visible("PopupGardenController"));
    }
    std::string Term(const std::string& term) { return game.engine().Get<Localization>().Translate(term); }
};

TEST(GardenSaves, ExportThenImportFromTheListBringsTheGardenBackAndRestoreUndoesIt) {
    GardenGame g;
    g.game.state().bean = 10;
    g.OpenGardenSaves();
    EXPECT_EQ(g.Text("PopupGardenController/txtFolder"), g.documents.path());
    EXPECT_TRUE(g.Visible("PopupGardenController/txtNoGarden"));
    EXPECT_FALSE(g.Visible("PopupGardenController/btnGarden0"));
    g.Tap("PopupGardenController/btnExport");
    ASSERT_TRUE(PopupNoticeController::isShowing());
    EXPECT_NE(g.Text("PopupNoticeController/_message").find("Mossle garden "), std::string::npos);
    g.Tap("PopupNoticeController/_buttonDone");
    ASSERT_TRUE(g.Visible("PopupGardenController/btnGarden0"));  // the new file is listed at once

    g.game.state().bean = 999;
    g.Tap("PopupGardenController/btnGarden0");
    ASSERT_TRUE(PopupNoticeController::isShowing());  // asked first
    g.Tap("PopupNoticeController/_buttonOk");
    g.game.Advance(1);
    // The main scene is built again on the imported garden, as a new start would build it.
    EXPECT_EQ(g.game.state().bean, 10);
    EXPECT_EQ(g.Text("MainUIController/txtBean"), "10");
    EXPECT_EQ(g.Text("PopupNoticeController/_message"), g.Term("Garden/done"));
    g.Tap("PopupNoticeController/_buttonDone");
    EXPECT_FALSE(g.Visible("PopupGardenController"));

    // Restoring says what the garden now holds, which will be lost.
    g.OpenGardenSaves();
    g.Tap("PopupGardenController/btnRestore");
    EXPECT_NE(g.Text("PopupNoticeController/_message").find("10 beans"), std::string::npos)
        << g.Text("PopupNoticeController/_message");
    g.Tap("PopupNoticeController/_buttonOk");
    g.game.Advance(1);
    EXPECT_EQ(g.game.state().bean, 999);
    EXPECT_EQ(g.Text("MainUIController/txtBean"), "999");
}

// Zez pours while the player brings a garden in: his routine still holds the old state, which must
// outlive it (the state is loaded again only once the old main scene is gone).
TEST(GardenSaves, AGardenBroughtInWhileZezPoursIsLoadedOnceTheOldSceneIsGone) {
    GardenGame g;
    g.game.state().bean = 64;
    g.OpenGardenSaves();
    g.Tap("PopupGardenController/btnExport");
    g.Tap("PopupNoticeController/_buttonDone");
    g.game.state().bean = 3;
    g.game.state().waterData.water = 80;
    g.game.state().beeDatas.ZezAvailableStart(g.game.session().virtualClock()->UnbiasedNow().AddSeconds(600));
    g.game.Advance(3);
    g.Tap("PopupGardenController/btnGarden0");
    g.Tap("PopupNoticeController/_buttonOk");
    g.game.Advance(3);
    EXPECT_EQ(g.game.state().bean, 64);
    EXPECT_FALSE(g.game.state().beeDatas.zezAvailable);
}

// A garden file dropped on the window asks the same question and is brought in the same way.
TEST(GardenSaves, AFileDroppedOnTheWindowIsAskedAboutThenBroughtIn) {
    GardenGame g;
    g.game.state().bean = 31;
    g.OpenGardenSaves();
    g.Tap("PopupGardenController/btnExport");
    g.Tap("PopupNoticeController/_buttonDone");
    g.game.Back();
    g.game.Back();
    g.game.Advance(1);
    g.game.state().bean = 5;
    const std::string file = g.documents.path() + "/" + PopupGardenController::Instance()->listedGardens().at(0);
    PopupGardenController::Instance()->AskToImport(file);
    g.game.Advance(1);
    EXPECT_NE(g.Text("PopupNoticeController/_message").find("Mossle garden "), std::string::npos);
    g.Tap("PopupNoticeController/_buttonOk");
    g.game.Advance(1);
    EXPECT_EQ(g.game.state().bean, 31);
}

TEST(GardenSaves, ARefusedFileIsToldInTheGamesVoiceAndNothingChanges) {
    GardenGame g;
    g.game.state().bean = 42;
    std::ofstream(g.documents.path() + "/Mossle garden 2099-01-01.mossle") << "not a garden at all";
    g.OpenGardenSaves();
    EXPECT_EQ(g.Text("PopupGardenController/btnGarden0"), "Mossle garden 2099-01-01");
    EXPECT_FALSE(g.game.Find("PopupGardenController/btnRestore")->interactable);  // nothing kept yet
    g.Tap("PopupGardenController/btnGarden0");
    g.Tap("PopupNoticeController/_buttonOk");
    EXPECT_EQ(g.Text("PopupNoticeController/_message"), g.Term("Garden/notAnArchive"));
    EXPECT_EQ(g.game.state().bean, 42);
    EXPECT_TRUE(g.Visible("PopupGardenController"));
}

}  // namespace
}  // namespace mossle
