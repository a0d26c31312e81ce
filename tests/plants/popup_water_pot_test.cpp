// The water-pot popup: the page it opens on, the arrows and swipes, a locked can's requirement, free
// and paid unlocks, equipping on a seed (and the warning on a grown plant), the tutorial, the back key.
#include <gtest/gtest.h>

#include "plants/water_popups_test_support.h"
#include "state/game_information.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Parts of the popup are addressed by their path below its root; Path() puts this prefix in front.
constexpr const char* kPopup = "PopupWaterPotController/";

std::string Path(const std::string& part) { return kPopup + part; }

// Which of the four pictures shows.
std::string ShownPicture(WaterPopupsGame& g) {
    // Names of several visible pictures are joined with "+", so a comparison with a single name
    // also proves that the other three are hidden. No picture at all gives an empty string.
    std::string shown;
    for (const char* name : {"grassIcon", "grassNotUnlocked", "fruitIcon", "fruiNotUnlocked"})
        if (g.Visible(Path(name))) shown += shown.empty() ? name : std::string("+") + name;
    return shown;
}

// Replaces the question the shared back-key controller is asked about the tutorial. The flag is
// captured by value because the function outlives this call.
void SetTutorial(bool running) {
    PressBackKeyController::ins()->isTutorialRunning = [running] { return running; };
}

// A quick stroke of the finger across the card, `dx` world units sideways, as the automation drags.
void Swipe(WaterPopupsGame& g, float dx) { ASSERT_TRUE(g.game.Drag(Path("imgPotFrame"), {dx, 0}, 0.1)); }

// Returns a reference into the loaded content, so a test can change the requirement in place; the
// game must therefore be set up first. A missing can throws, since a reference has no way to say
// that nothing was found.
WaterPotInfo& FruitInfo() {
    for (WaterPotInfo& info : GameInformation::Instance()->potInfos)
        if (info.id == WaterPot::Fruit) return info;
    throw std::logic_error("no Fruit can in the content");
}
}  // namespace

TEST(PopupWaterPot, OpensOnTheCanInUseOrTheFirstAndShowsExactlyOnePicture) {
    WaterPopupsGame g;
    g.OpenPot();
    EXPECT_EQ(g.pot->page, 0);  // none in use yet
    EXPECT_EQ(ShownPicture(g), "grassIcon");
    EXPECT_EQ(g.TextOf(Path("txtWaterPotName")), "Meadow can");
    EXPECT_TRUE(g.Visible(Path("unlockedContainer")));
    EXPECT_FALSE(g.Visible(Path("notUnlockedContainer")));
    EXPECT_TRUE(g.Visible(Path("btnEquip")));
    EXPECT_FALSE(g.Visible(Path("equiped")));
    EXPECT_FALSE(g.Visible(Path("btnLeft")));
    EXPECT_TRUE(g.Visible(Path("btnRight")));

    // The popup is closed and its animations finished before the save changes, so the second
    // opening has to choose its page from the new state.
    g.pot->OnCloseClicked();
    LetAnimationsEnd(g.game);
    // Index 1 is the Fruit can, the second page. It must be unlocked as well as in use for the
    // plain fruit picture to show.
    g.state().potDatas.unlockedPots[1].isUnlocked = true;
    g.state().potDatas.curremtPotId = WaterPot::Fruit;
    g.OpenPot();
    EXPECT_EQ(g.pot->page, 1);
    EXPECT_EQ(ShownPicture(g), "fruitIcon");
    EXPECT_TRUE(g.Visible(Path("equiped")));  // the can in use wears the mark instead of the button
    EXPECT_FALSE(g.Visible(Path("btnEquip")));
    EXPECT_TRUE(g.Visible(Path("btnLeft")));
    EXPECT_FALSE(g.Visible(Path("btnRight")));
}

TEST(PopupWaterPot, ArrowsAndSwipesTurnThePagesRound) {
    WaterPopupsGame g;
    g.OpenPot();
    ASSERT_TRUE(g.game.Tap(Path("btnRight")));
    EXPECT_EQ(g.pot->page, 1);
    EXPECT_EQ(ShownPicture(g), "fruiNotUnlocked");
    // Called directly because the last page hides its right arrow; the handler itself still goes
    // round from page 1 to page 0.
    g.pot->OnRightClicked();  // from the last page to the first
    EXPECT_EQ(g.pot->page, 0);
    g.pot->OnLeftClicked();   // from the first page to the last
    EXPECT_EQ(g.pot->page, 1);

    Swipe(g, -2.0f);  // to the left: the next page
    EXPECT_EQ(g.pot->page, 0);
    Swipe(g, 2.0f);   // to the right: the page before
    EXPECT_EQ(g.pot->page, 1);

    // A notice over the popup takes the stroke.
    PopupNoticeController::instance()->Show("", "Hello", "OK");
    // Gives the notice a chance to come up before the stroke, which must then leave the page at 1.
    g.game.Frames(2);
    Swipe(g, -2.0f);
    EXPECT_EQ(g.pot->page, 1);
}

TEST(PopupWaterPot, ALockedCanShowsThePlantsCollectedAgainstThoseItNeedsAndItsFamilyDiscovered) {
    WaterPopupsGame g;
    g.Collect(4);                                         // four Grass final forms
    // A harvest of 0 still counts, since discovering the form is enough. The total for unlocking
    // is 4 + 1 = 5 of 6, while the discovery line counts each can's own family: 4 for Grass and 1
    // for Fruit.
    g.state().plantData.AddPlantCollected(30, 0);         // and one Fruit final form
    g.OpenPot();
    EXPECT_EQ(g.TextOf(Path("txtCompleteRate")), "Discovered: 4/12");
    g.pot->OnRightClicked();
    EXPECT_TRUE(g.Visible(Path("notUnlockedContainer")));
    EXPECT_FALSE(g.Visible(Path("unlockedContainer")));
    EXPECT_EQ(g.TextOf(Path("txtCollectedPiece")), "5");  // every can's plants count
    EXPECT_EQ(g.TextOf(Path("txtMaxPiece")), "6");
    EXPECT_EQ(g.TextOf(Path("txtRequireNPlantToUnlock")), "Collect 6 plants to unlock");
    EXPECT_EQ(g.TextOf(Path("txtCompleteRate")), "Discovered: 1/12");
    EXPECT_EQ(g.TextOf(Path("txtWaterPotName")), "Orchard can");
}

TEST(PopupWaterPot, UnlockIsFreeOnceTheCollectionIsBigEnoughElseItAsksForGoldFish) {
    struct Case {
        int entries;
        bool free;
    };
    // With 5 plants needed, exactly 5 is already enough and 4 is not. Each round builds a new
    // game, so an unlock from one case cannot carry over to the next.
    for (Case c : {Case{5, true}, Case{6, true}, Case{4, false}, Case{0, false}}) {
        SCOPED_TRACE(c.entries);
        WaterPopupsGame g;
        // Set before the popup opens, so everything it shows and decides uses the changed
        // requirement.
        FruitInfo().plantNeeded = 5;
        g.state().goldFish = 1000;
        g.Collect(c.entries);
        g.OpenPot();
        g.pot->OnRightClicked();
        ASSERT_TRUE(g.game.Tap(Path("btnUnlock")));
        g.game.Frames(2);
        EXPECT_EQ(g.state().potDatas.unlockedPots[1].isUnlocked, c.free);
        // Exactly one of the two happens: the can unlocks at once, or a question is shown.
        EXPECT_EQ(PopupNoticeController::isShowing(), !c.free);
        EXPECT_EQ(g.state().goldFish, 1000);  // nothing is paid until the question is confirmed
        EXPECT_EQ(g.listener->unlockPaid, 0);
        if (c.free) {
            EXPECT_EQ(ShownPicture(g), "fruitIcon");
            EXPECT_TRUE(g.Visible(Path("btnEquip")));
        } else {
            // The question carries its price and currency as data as well as text, so the paid
            // path can be checked before anything is spent.
            auto* notice = PopupNoticeController::instance();
            EXPECT_EQ(notice->popupType, PopupType::DialogWithPrice);
            EXPECT_EQ(notice->price, 150);
            EXPECT_EQ(notice->itemType, ItemType::GoldFish);
            EXPECT_EQ(g.TextOf("PopupNoticeController/_message"), "Unlock this watering can now?");
            EXPECT_EQ(g.TextOf("PopupNoticeController/_buttonCancelTitle"), "Close");
            EXPECT_FALSE(g.Visible("PopupNoticeController/imgTitleRibbon"));  // no title
        }
    }
}

TEST(PopupWaterPot, APaidUnlockTakesTheGoldFishOnceAndOnlyWhenThePlayerCanPay) {
    WaterPopupsGame g;
    // Less than the price of 150. The question is still asked, and the balance is checked only
    // when the price button is pressed.
    g.state().goldFish = 100;
    g.OpenPot();
    g.pot->OnRightClicked();
    ASSERT_TRUE(g.game.Tap(Path("btnUnlock")));
    g.game.Frames(2);
    ASSERT_TRUE(g.game.Tap("PopupNoticeController/_buttonPrice"));  // 150 asked, 100 owned
    g.game.Frames(2);
    EXPECT_TRUE(PopupNoticeController::isShowing()) << "the shortage is told";
    EXPECT_FALSE(g.state().potDatas.unlockedPots[1].isUnlocked);
    EXPECT_EQ(g.state().goldFish, 100);
    // The shortage notice has to be dismissed first, as it lies over the popup whose unlock button
    // is tapped next.
    ASSERT_TRUE(g.game.Tap("PopupNoticeController/_buttonDone"));
    LetAnimationsEnd(g.game);

    g.state().goldFish = 400;
    ASSERT_TRUE(g.game.Tap(Path("btnUnlock")));
    LetAnimationsEnd(g.game);
    ASSERT_TRUE(g.game.Tap("PopupNoticeController/_buttonPrice"));
    LetAnimationsEnd(g.game);
    EXPECT_TRUE(g.state().potDatas.unlockedPots[1].isUnlocked);
    // 400 - 150 = 250, taken once, with one report to the listener.
    EXPECT_EQ(g.state().goldFish, 250);
    EXPECT_EQ(g.listener->unlockPaid, 1);
    EXPECT_EQ(ShownPicture(g), "fruitIcon");
    EXPECT_TRUE(g.pot->isShown());

    // Asked again for a can unlocked meanwhile (a second question left open): nothing more is paid.
    g.state().potDatas.unlockedPots[1].isUnlocked = false;
    // The save was changed behind the popup's back, so it has to be redrawn before the unlock
    // button can be tapped again.
    g.pot->Refresh();
    ASSERT_TRUE(g.game.Tap(Path("btnUnlock")));
    g.game.Frames(2);
    // The can becomes unlocked while the question is still open. Confirming must look at the state
    // at that moment, otherwise another 150 would go and 250 would drop to 100.
    g.state().potDatas.unlockedPots[1].isUnlocked = true;
    ASSERT_TRUE(g.game.Tap("PopupNoticeController/_buttonPrice"));
    EXPECT_EQ(g.state().goldFish, 250);
    EXPECT_EQ(g.listener->unlockPaid, 1);
}

TEST(PopupWaterPot, EquippingOnASeedStartsANewSeedWithThatCanThenClosesThePopup) {
    WaterPopupsGame g;
    auto& plant = g.state().plantData;
    // Leftover hearts and a used pot, so that the restart is visible even though the plant is a
    // seed before and after.
    plant.heart = 2.5f;
    plant.waterPotsUsed = {WaterPot::Grass};
    g.pot->onEquiped = Bind(g.listener, &WaterPopupsListener::OnEquiped);
    g.OpenPot();
    ASSERT_TRUE(g.game.Tap(Path("btnEquip")));
    EXPECT_EQ(g.state().potDatas.curremtPotId, WaterPot::Grass);
    EXPECT_EQ(plant.plantId, 1);
    EXPECT_EQ(plant.heart, 0.0f);
    EXPECT_TRUE(plant.waterPotsUsed.empty());
    EXPECT_EQ(g.listener->equipRefreshes, 1);
    EXPECT_EQ(g.listener->equiped, 1);
    // A marker value: if the second press were acted on, the seed would restart and the hearts
    // would go back to 0.
    plant.heart = 0.5f;
    g.pot->OnEquipClicked();  // a second press while it closes
    EXPECT_EQ(plant.heart, 0.5f);
    EXPECT_EQ(g.listener->equiped, 1);
    LetAnimationsEnd(g.game);
    EXPECT_FALSE(g.Visible("PopupWaterPotController"));
    EXPECT_EQ(g.listener->closed, 1);
    // The closed popup must take its handler off the back key, or later presses would still reach
    // it.
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());
}

TEST(PopupWaterPot, AGrownPlantKeepsItsCanAndThePlayerIsToldToHarvestItFirst) {
    WaterPopupsGame g;
    g.state().potDatas.curremtPotId = WaterPot::Grass;
    g.state().potDatas.unlockedPots[1].isUnlocked = true;
    // Being past the seed is what blocks the change; the Fruit can itself is unlocked, so nothing
    // else stands in the way.
    g.state().plantData.plantId = 2;  // one step from the seed
    g.state().plantData.heart = 1.5f;
    g.OpenPot();
    g.pot->OnRightClicked();
    ASSERT_TRUE(g.game.Tap(Path("btnEquip")));
    g.game.Frames(2);
    EXPECT_EQ(g.state().potDatas.curremtPotId, WaterPot::Grass);
    EXPECT_EQ(g.state().plantData.plantId, 2);
    EXPECT_EQ(g.state().plantData.heart, 1.5f);
    EXPECT_EQ(g.listener->equipRefreshes, 0);
    ASSERT_TRUE(PopupNoticeController::isShowing());
    EXPECT_EQ(PopupNoticeController::instance()->popupType, PopupType::Message);
    EXPECT_EQ(g.TextOf("PopupNoticeController/_title"), "Warning");
    EXPECT_EQ(g.TextOf("PopupNoticeController/_message"), "Harvest your current plant first.");
    EXPECT_TRUE(g.Visible("PopupNoticeController/imgIcon"));
    EXPECT_TRUE(g.pot->isShown());
}

TEST(PopupWaterPot, DuringTheTutorialTheCanInUseCanBeEquipedAgainAndThePagesStay) {
    WaterPopupsGame g;
    SetTutorial(true);
    // Outside the tutorial the can in use shows the mark and no button. Here the button has to
    // stay, because the player is led to press it.
    g.state().potDatas.curremtPotId = WaterPot::Grass;
    g.state().plantData.heart = 0.8f;
    g.OpenPot();
    EXPECT_TRUE(g.Visible(Path("btnEquip")));
    EXPECT_FALSE(g.Visible(Path("equiped")));
    EXPECT_FALSE(g.Visible(Path("btnLeft")));
    EXPECT_FALSE(g.Visible(Path("btnRight")));
    // The arrows are hidden, so the handler is called directly: both it and the swipe must refuse
    // to turn the page.
    g.pot->OnRightClicked();
    Swipe(g, -2.0f);
    EXPECT_EQ(g.pot->page, 0);

    g.pot->onEquiped = Bind(g.listener, &WaterPopupsListener::OnEquiped);
    ASSERT_TRUE(g.game.Tap(Path("btnEquip")));
    EXPECT_EQ(g.state().plantData.heart, 0.0f);  // the can in use again: the hearts restart
    EXPECT_EQ(g.listener->equiped, 1);
    LetAnimationsEnd(g.game);
    EXPECT_FALSE(g.Visible("PopupWaterPotController"));
    // Turned off again so that the tutorial flag does not reach beyond this test.
    SetTutorial(false);
}

TEST(PopupWaterPot, TheBackKeyClosesTheNoticeOverItFirstThenThePopup) {
    WaterPopupsGame g;
    // A plant past the seed makes the equip button raise the warning, which puts a second layer
    // over the popup.
    g.state().plantData.plantId = 2;
    g.OpenPot();
    ASSERT_TRUE(g.game.Tap(Path("btnEquip")));  // the warning
    g.game.Frames(2);
    // One press closes one layer. The animations are left to finish before the next press, so that
    // it meets the popup alone.
    g.game.Back();
    LetAnimationsEnd(g.game);
    EXPECT_FALSE(PopupNoticeController::isShowing());
    EXPECT_TRUE(g.pot->isShown());
    g.game.Back();
    LetAnimationsEnd(g.game);
    EXPECT_FALSE(g.Visible("PopupWaterPotController"));
    EXPECT_EQ(g.listener->closed, 1);
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());
}

TEST(PopupWaterPot, NoCansInADamagedSaveShowNothingToPressAndNothingBreaks) {
    WaterPopupsGame g;
    // Without entries there is no current page to look up, so both containers and all four
    // pictures stay hidden.
    g.state().potDatas.unlockedPots.clear();
    g.OpenPot();
    EXPECT_EQ(ShownPicture(g), "");
    EXPECT_FALSE(g.Visible(Path("unlockedContainer")));
    EXPECT_FALSE(g.Visible(Path("notUnlockedContainer")));
    // With no buttons to tap, the handlers are called directly; each has to cope with an empty
    // list instead of indexing into it, and none may change the can in use or raise a notice.
    g.pot->OnLeftClicked();
    g.pot->OnRightClicked();
    g.pot->OnEquipClicked();
    g.pot->OnUnlockClicked();
    EXPECT_EQ(g.state().potDatas.curremtPotId, WaterPot::None);
    EXPECT_FALSE(PopupNoticeController::isShowing());
}
