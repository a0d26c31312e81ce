// The main screen's questions and messages, through the game's notice dialog.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/temp_folder.h"
#include "main_screen_fixture.h"
#include "mainscreen/popup_drag_up_plant.h"
#include "kit/popup_notice.h"
#include "kit/rewards.h"
#include "platform/services/localization.h"
#include "plants/plant_controller.h"

using namespace mossle;

namespace {
std::string Term(MainScreen& screen, const std::string& term) {
    return screen.game.engine().Get<Localization>().Translate(term);
}
bool NoticeShows(MainScreen& screen, const std::string& term) {
    return PopupNoticeController::isShowing() && screen.Text("PopupNoticeController/_message") == Term(screen, term);
}
}  // namespace

TEST(AcornSlots, BuyingTheThirdSlotAsksTheSecondPriceAndTakesItOnce) {
    MainScreen screen;
    DataManager& state = screen.state();
    state.acornStoreData.slot2.isUnlocked = true;
    const int price = GameInformation::Instance()->acornInfos.priceToUnlockSlot[1];
    state.goldFish = price - 1;
    screen.hub().RefreshAcorn();
    ASSERT_TRUE(screen.game.Tap("MainUIController/AcornController3"));
    screen.game.Advance(0.5);
    ASSERT_TRUE(NoticeShows(screen, "UI/Unlock this slot?"));
    EXPECT_EQ(screen.Text("PopupNoticeController/_priceTitle"), std::to_string(price));

    ASSERT_TRUE(screen.game.Tap("PopupNoticeController/_buttonPrice"));
    screen.game.Advance(0.5);
    EXPECT_FALSE(state.acornStoreData.slot3.isUnlocked) << "one gold fish short";
    EXPECT_TRUE(NoticeShows(screen, "UI/You don't have enough gold fish")) << "the tap is answered";
    ASSERT_TRUE(screen.game.Tap("PopupNoticeController/_buttonDone"));
    screen.game.Advance(0.5);

    state.goldFish = price + 5;
    ASSERT_TRUE(screen.game.Tap("MainUIController/AcornController3"));
    screen.game.Advance(0.5);
    ASSERT_TRUE(screen.game.Tap("PopupNoticeController/_buttonPrice"));
    screen.game.Advance(0.6);
    EXPECT_TRUE(state.acornStoreData.slot3.isUnlocked);
    EXPECT_FALSE(state.acornStoreData.slot4.isUnlocked);
    EXPECT_EQ(state.goldFish, 5);
    EXPECT_FALSE(PopupNoticeController::isShowing());
    EXPECT_FALSE(screen.Visible("AcornController3/notUnlocked"));
    EXPECT_EQ(screen.hub().SlotUnlockPrice(), GameInformation::Instance()->acornInfos.priceToUnlockSlot[2]);
}

TEST(CashShop, MissingBeansOrGoldFishGetTheirNoticeAndOtherKindsNothing) {
    const struct {
        ItemType kind;
        const char* message;  // none: no notice
    } cases[] = {
        {ItemType::Bean, "UI/You don't have enough bean"},
        {ItemType::GoldFish, "UI/You don't have enough gold fish"},
        {ItemType::Star, nullptr},
    };
    for (const auto& c : cases) {
        MainScreen screen;
        screen.driver().OpenCashShopForResource(c.kind);
        screen.game.Advance(0.5);
        if (!c.message) {
            EXPECT_FALSE(PopupNoticeController::isShowing()) << static_cast<int>(c.kind);
            continue;
        }
        EXPECT_TRUE(NoticeShows(screen, c.message));
        EXPECT_NE(Term(screen, c.message), c.message) << "the message is translated";
        EXPECT_EQ(screen.Text("PopupNoticeController/_buttonDone"), Term(screen, "UI/OKAY"));
    }
}

TEST(CashShop, APriceQuestionWithoutTheBeansTurnsIntoTheBeanNotice) {
    MainScreen screen;
    screen.state().bean = 3;
    bool paid = false;
    Node& owner = screen.game.engine().CreateNode(Layer::Canvas, "owner");
    PopupNoticeController::instance()->Show("", "Buy?", 10, ItemType::Bean, "Cancel", Bind(&owner, [&] { paid = true; }));
    screen.game.Advance(0.5);
    ASSERT_TRUE(screen.game.Tap("PopupNoticeController/_buttonPrice"));
    screen.game.Advance(0.5);
    EXPECT_FALSE(paid);
    EXPECT_TRUE(NoticeShows(screen, "UI/You don't have enough bean"));
}

TEST(ZezIcon, TheLockedIconSaysHowToUnlockZez) {
    MainScreen screen;
    ASSERT_TRUE(screen.Visible("MainUIController/zezUnlockButton"));
    ASSERT_TRUE(screen.game.Tap("MainUIController/zezUnlockButton"));
    screen.game.Advance(0.5);
    EXPECT_TRUE(NoticeShows(screen, "UI/collect6TreeToUnlock"));
}

TEST(DragUpHint, ShowsOncePerSaveAndTheFirstDragOfThePlantClosesIt) {
    TempFolder folder;
    TestGame::Options options;
    options.dataDir = folder.path();
    {
        TestGame game(options);
        game.Frames(2);
        auto& driver = *GamePlayScreenManager::Instance();
        driver.ShowPopupDragToRemovePlant();
        game.Advance(0.5);
        ASSERT_TRUE(game.Find("PopupDragUpPlantToRemoveController/txtHint")->visible);
        EXPECT_TRUE(game.state().didShowTutorialDragUpPlantToRemove);
        ASSERT_TRUE(game.Drag("PlantController/icon1", {0, 1.5f}));
        game.Advance(0.5);
        EXPECT_FALSE(game.Find("PopupDragUpPlantToRemoveController/txtHint")->visible);
        EXPECT_TRUE(driver.plantController->onDrag.empty()) << "the handler goes with the first drag";
        ASSERT_TRUE(game.session().SaveNow());
    }
    TestGame again(options);
    again.Frames(2);
    GamePlayScreenManager::Instance()->ShowPopupDragToRemovePlant();
    again.Advance(0.5);
    EXPECT_FALSE(again.Find("PopupDragUpPlantToRemoveController/txtHint")->visible);
}

// Hearts of a reward can fill the plant while the reward dialog is up: the hint waits for the dialog to
// close, so the back key closes the dialog the player sees, then the hint.
TEST(DragUpHint, WaitsForThePopupOnTopSoTheBackKeyClosesWhatIsSeen) {
    MainScreen screen;
    auto shown = [&](const char* path) { return screen.game.Find(path) && screen.game.Find(path)->visible; };
    Rewards::Give(ItemType::Bean, 5, {{}, "an acorn"}, {.dialog = true});
    screen.game.Advance(1);
    ASSERT_TRUE(shown("PopupRewardController"));
    screen.driver().ShowPopupDragToRemovePlant();
    screen.game.Advance(0.5);
    EXPECT_FALSE(shown("PopupDragUpPlantToRemoveController/txtHint"));
    screen.game.Back();
    screen.game.Advance(1);
    EXPECT_FALSE(shown("PopupRewardController"));
    EXPECT_TRUE(shown("PopupDragUpPlantToRemoveController/txtHint"));
    screen.game.Back();
    screen.game.Advance(1);
    EXPECT_FALSE(shown("PopupDragUpPlantToRemoveController/txtHint"));
}

TEST(StoreUpdate, AnAvailableUpdateIsOfferedOnceTheStoreAnswers) {
    ::setenv("MOSSLE_UPDATE_AVAILABLE", "1", 1);
    MainScreen screen;
    ::unsetenv("MOSSLE_UPDATE_AVAILABLE");
    screen.game.Advance(0.5);
    EXPECT_TRUE(NoticeShows(screen, "UI/App update description"));
    EXPECT_EQ(screen.Text("PopupNoticeController/_buttonDone"), Term(screen, "UI/OK"));
}

TEST(StoreUpdate, NoUpdateShowsNothing) {
    MainScreen screen;
    screen.game.Advance(1);
    EXPECT_FALSE(PopupNoticeController::isShowing());
}
