// Every popup of the game, opened in each language, shows no term that lacks a translation there and no
// label that overflows its place. The popups come from the kit's opener, so a popup registered later is
// covered without a line here; the acorn detail, the shared dialogs and the popups that features open from inside theirs
// (rewards, collections, selling, merging, help pages), which open otherwise, are added.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "harness/label_fit.h"
#include "harness/temp_folder.h"
#include "kit/dialog_test_support.h"
#include "bees/popup_bee_hive.h"
#include "bees/popup_bee_hive_merge.h"
#include "bees/popup_bee_hive_sell.h"
#include "fashion/popup_pots.h"
#include "fashion/popup_pots_sell.h"
#include "kit/popup_opener.h"
#include "oaks/popup_random_oak_collections.h"
#include "oaks/popup_random_oak_rarity.h"
#include "oaks/popup_random_oak_reward.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "mainscreen/popup_welcome_back.h"
#include "platform/services/localization.h"
#include "platform/services/virtual_clock.h"
#include "settings/popup_credit.h"
#include "settings/popup_garden.h"
#include "platform/text_format.h"
#include "kit/popup_notice.h"
#include "settings/popup_rate.h"
#include "state/data_manager.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// What is on the Popups layer now fits; then the back key closes it, leaving nothing to close.
void CheckThenGoBack(TestGame& game, const std::string& what) {
    SCOPED_TRACE(what);
    game.Advance(0.5);
    EXPECT_EQ(OverflowingLabels(game.engine().layer(Layer::Popups)), std::vector<std::string>{});
    game.Back();
    LetAnimationsEnd(game);
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty()) << "still open after the back key";
}
}  // namespace

TEST(EveryPopup, ShowsNoMissingTermAndNoOverflowingLabelInAnyLanguage) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        TestGame game(options);
        game.Frames(2);
        Video(game).ScriptNotReady();

        PopupOpener& opener = PopupOpener::Of(game.engine());
        const std::vector<PopupKind> kinds = opener.Kinds();
        EXPECT_FALSE(kinds.empty());
        for (PopupKind kind : kinds) {
            ASSERT_TRUE(opener.Open(kind));
            CheckThenGoBack(game, "popup kind " + std::to_string(static_cast<int>(kind)));
        }

        // The odds each draw shows from its die, over the popup where the player pays.
        const struct { PopupKind kind; const char* die; } dice[] = {
            {PopupKind::RandomOak, "PopupRandomOakController/btnOdds"}, {PopupKind::Gacha, "PopupGachaController/btnOdds"},
            {PopupKind::DailyGift, "PopupDailyGiftController/btnOdds"}, {PopupKind::BeeHive, "PopupBeeHiveController/btnOdds"},
            {PopupKind::Water, "PopupWaterController/btnOdds"}};
        for (const auto& die : dice) {
            SCOPED_TRACE(die.die);
            ASSERT_TRUE(opener.Open(die.kind));
            game.Advance(0.5);
            ASSERT_TRUE(game.Tap(die.die));
            game.Advance(0.5);
            EXPECT_EQ(OverflowingLabels(game.engine().layer(Layer::Popups)), std::vector<std::string>{});
            game.Back();
            game.Advance(0.5);
            game.Back();
            LetAnimationsEnd(game);
            EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty()) << "still open after the back key";
        }

        // The acorn detail opens from its slot: hatching, then hatched.
        auto& hub = *GamePlayScreenManager::Instance()->mainUiController;
        AcornSlotData& slot = *game.state().acornStoreData.slots()[0];
        slot.isUnlocked = true;
        slot.status = AcornStatus::Hatching;
        slot.endTime = game.session().virtualClock()->UnbiasedNow().AddSeconds(3600);
        hub.RefreshAcorn();
        ASSERT_TRUE(game.Tap("MainUIController/AcornController1"));
        CheckThenGoBack(game, "acorn hatching");
        slot.status = AcornStatus::Hatched;
        hub.RefreshAcorn();
        ASSERT_TRUE(game.Tap("MainUIController/AcornController1"));
        CheckThenGoBack(game, "acorn hatched");
        ASSERT_TRUE(game.Tap("MainUIController/AcornController1"));
        game.Advance(0.5);
        ASSERT_TRUE(game.Tap("PopupAcornDetailController/btnOdds"));
        game.Advance(0.5);
        EXPECT_EQ(OverflowingLabels(game.engine().layer(Layer::Popups)), std::vector<std::string>{}) << "an acorn's odds";
        game.Back();
        game.Advance(0.5);
        CheckThenGoBack(game, "acorn hatched, its odds closed");

        // The shared dialogs and the hint, as the main screen raises them.
        auto& driver = *GamePlayScreenManager::Instance();
        driver.OpenCashShopForResource(ItemType::Bean);
        CheckThenGoBack(game, "notice of missing beans");
        driver.OpenCashShopForResource(ItemType::GoldFish);
        CheckThenGoBack(game, "notice of missing gold fish");
        ASSERT_TRUE(game.Tap("MainUIController/AcornController4"));
        CheckThenGoBack(game, "notice of a locked slot");
        hub.OnZezUnlockIconClick();
        CheckThenGoBack(game, "notice of Zez locked");
        driver.ShowPopupDragToRemovePlant();
        CheckThenGoBack(game, "hint to drag the plant");
        PopupRewardController::Instance()->Show(12345, ItemType::GoldFish, true);
        CheckThenGoBack(game, "reward with its doubling offer");
        PopupRewardController::Instance()->Show(3, ItemType::Bean, false);
        CheckThenGoBack(game, "reward");
        // The rating popup (also raised by the harvest) and the credits open from the settings.
        PopupRateController::Instance()->Open();
        CheckThenGoBack(game, "rating");
        PopupCreditController::Instance()->Open();
        CheckThenGoBack(game, "credits");
        // The garden's saves, with a file listed, and the longest question they ask.
        TempFolder documents;
        ::setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1);
        std::ofstream(documents.path() + "/Mossle garden 2027-12-31 (12).mossle") << "x";
        PopupGardenController::Instance()->Open();
        CheckThenGoBack(game, "garden saves");
        ::unsetenv("XDG_DOCUMENTS_DIR");
        auto& words = game.engine().Get<Localization>();
        PopupNoticeController::instance()->Show("", Format(words.Translate("Garden/askRestore"), 120, 99999, 99999, 99, 90),
                                                words.Translate("UI/OK"), words.Translate("UI/Cancel"));
        CheckThenGoBack(game, "question before restoring");
        // The welcome back with every line it can have.
        WelcomeBackNews news;
        news.waterRefilled = 120;
        news.beesWaiting = 15;
        news.acornBee = news.zezVisitEnded = news.newDay = true;
        news.acornsHatched = 4;
        news.clockMovedSeconds = -23 * 3600;
        PopupWelcomeBackController::Instance()->Tell(news);
        CheckThenGoBack(game, "welcome back");
        news.clockMovedSeconds = 59 * 60;
        PopupWelcomeBackController::Instance()->Tell(news);
        CheckThenGoBack(game, "welcome back, clock forward");

        // The popups the random oak, the wardrobe and the hive open from inside.
        DataManager& state = game.state();
        auto* oakReward = PopupRandomOakRewardController::Instance();
        ASSERT_TRUE(oakReward);
        BeeData bee = state.beeDatas.beeDatas.front();
        bee.bonusTypes = {ItemType::Heart, ItemType::Water, ItemType::Bean, ItemType::GoldFish};
        FashionPotData pot = *state.fashionPotDatas->CurrentFashionPot();
        pot.garbageBonus = 2;
        FashionHatData hat;
        hat.infoId = 4;
        hat.garbageBonus = 1;
        FashionSkinData skin = *state.fashionSkinDatas->CurrentFashionSkin();
        FashionTailData tail = *state.fashionTailDatas->CurrentFashionTail();
        for (const RandomOakItem& item : {RandomOakItem(bee), RandomOakItem(pot), RandomOakItem(hat), RandomOakItem(skin), RandomOakItem(tail)}) {
            oakReward->Show(item, true, true);
            CheckThenGoBack(game, "a random oak reward");
        }
        PopupRandomOakRarityController::Instance()->Open();
        CheckThenGoBack(game, "the rarity chances");
        PopupRandomOakBeeCollectionController::Instance()->Open();
        CheckThenGoBack(game, "the bee collection");
        PopupRandomOakBeeCollectionDetailController::Instance()->Show(0);
        CheckThenGoBack(game, "a bee's detail");
        PopupRandomOakPotCollectionController::Instance()->Open();
        CheckThenGoBack(game, "the pot collection");
        PopupRandomOakPotCollectionDetailController::Instance()->Show(1);
        CheckThenGoBack(game, "a pot's detail");
        PopupRandomOakAccessoryCollectionController::Instance()->Open();
        CheckThenGoBack(game, "the accessory collection");
        PopupRandomOakAccessoryCollectionDetailController::Instance()->Show(FashionTabType::Skin, 2);
        CheckThenGoBack(game, "an accessory's detail");
        PopupPotsSellController::Instance()->Show(FashionTabType::Pot);
        CheckThenGoBack(game, "selling pots");
        PopupPotsNoteController::Instance()->Open();
        CheckThenGoBack(game, "the wardrobe's help");
        PopupBeeHiveMergeController::Instance()->Open();
        CheckThenGoBack(game, "the hive's merge");
        PopupBeeHiveSellController::Instance()->Open();
        CheckThenGoBack(game, "the hive's sale");
        PopupBeeHiveNoteController::Instance()->Open();
        CheckThenGoBack(game, "the hive's help");

        EXPECT_EQ(game.engine().Get<Localization>().missingTerms(), std::set<std::string>{});
    }
}
