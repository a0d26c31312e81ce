/*
 * Checks the hub's counters, heart bar, menu, badges and new-item markers, and the cat's outfit,
 * by changing the saved state and reading the nodes. Menu buttons depend on which popups are
 * registered with PopupOpener, so several tests first clear the scene's own ones with an empty
 * entry and then add those they need through AddPopup. Animated parts are sampled in mid-course
 * and again after their end, so the order of the steps and the advances between them belong to
 * each test.
 */
#include <gtest/gtest.h>

#include "events/daily_gift_state.h"
#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "main_screen_fixture.h"
#include "kit/progress_bar_controller.h"
#include "plants/plant_state.h"
#include "rurad/cat_outfit_view.h"
#include "rurad/rurad_controller.h"
#include "platform/tween/tweens.h"

using namespace mossle;

TEST(TopBar, AnAnimatedCounterCountsAndStretchesOnlyWhenTheValueChanged) {
    MainScreen screen;
    Node* bean = screen.game.engine().Find("MainUIController/txtBean");
    ASSERT_TRUE(bean);
    // The counter already shows the current number of beans, so asking for an animated refresh
    // must not start a tween.
    screen.hub().RefreshBean(true);
    EXPECT_FALSE(Tweens::IsTweening(*bean)) << "already showing the value";
    screen.state().bean = 200;
    screen.hub().RefreshBean(true);
    // Caught in mid-count: the number lies strictly between the ends and the text is stretched
    // upwards. At 0.55 s in all, both have settled.
    screen.game.Advance(0.25);
    int halfway = std::stoi(screen.Text("MainUIController/txtBean"));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 200);
    EXPECT_GT(bean->localScale().y, 1.1f);
    screen.game.Advance(0.3);
    EXPECT_EQ(screen.Text("MainUIController/txtBean"), "200");
    EXPECT_FLOAT_EQ(bean->localScale().y, 1.0f);
}

TEST(TopBar, AnAnimatedCounterOfManyBeansStopsOnTheExactCount) {
    MainScreen screen;
    // Too large for a float to hold exactly: floats near this size are 8 apart, so it would become
    // 123443792. Counting in floats would therefore end on the wrong number.
    screen.state().bean = 123443789;
    screen.hub().RefreshBean(true);
    screen.game.Advance(0.6);
    EXPECT_EQ(screen.Text("MainUIController/txtBean"), "123443789");
}

TEST(TopBar, TheHeartBarShowsHeartsThenFullOnAFinalForm) {
    MainScreen screen;
    auto& bar = *screen.hub().heartController;
    screen.state().plantData.heart = 0.5f;  // half of the seed's first heart
    screen.hub().RefreshHeart();
    // The text counts whole hearts, so half a heart still reads 0, while the bar's target keeps
    // the fraction.
    EXPECT_EQ(bar.txtHp->text, "0/" + std::to_string(screen.state().MaxHeart()));
    EXPECT_FLOAT_EQ(bar.targetProgress(), 0.5f);
    // The target changes at once but the slider follows over several frames, so its value is
    // compared only after a run.
    screen.game.Frames(30);
    EXPECT_NEAR(bar.slider->value(), 0.5f, 1e-3f) << "the fill glides to its target";
    EXPECT_FALSE(screen.Visible("MainUIController/txtFullOnHeartBar"));

    // A final form that can take no more water.
    const GameInformation& content = *GameInformation::Instance();
    const PlantInfo* final = nullptr;
    // Any final form that grows in the Grass pot will do; the loop keeps the last match, and the
    // assertion below stops the test if there is none.
    for (auto& form : content.plantInfos.plantInfos)
        if (form.isFinalForm() && form.HasWaterPot(WaterPot::Grass)) final = &form;
    ASSERT_TRUE(final);
    screen.state().potDatas.curremtPotId = WaterPot::Grass;
    screen.state().plantData.plantId = final->id;
    // Filled to the limit of the form just chosen, which is why pot and plant are set before
    // MaxHeart() is asked.
    screen.state().plantData.heart = static_cast<float>(screen.state().MaxHeart());
    screen.hub().RefreshHeart();
    EXPECT_FLOAT_EQ(bar.targetProgress(), 1.0f);
    EXPECT_TRUE(screen.Visible("MainUIController/txtFullOnHeartBar"));
    EXPECT_TRUE(screen.Visible("MainUIController/imgBeanOnHeartBar"));
    EXPECT_FALSE(screen.Visible("MainUIController/txtHp"));
}

TEST(Menu, APopupButtonAppearsOnlyOnceItsPopupExists) {
    MainScreen screen;
    EXPECT_TRUE(screen.hub().HasPopup(PopupKind::Water)) << "the scene's own popups are in the menu";
    // An empty entry withdraws a popup from the menu. All those of the scene go, so the popup
    // added next is the only reason for a menu button.
    for (PopupKind built : {PopupKind::Water, PopupKind::WaterPot, PopupKind::House, PopupKind::Mission, PopupKind::MiniGame,
                            PopupKind::Setting, PopupKind::RandomOak, PopupKind::Pot, PopupKind::BeeHive})
        PopupOpener::Of(screen.game.engine()).Set(built, {});
    EXPECT_FALSE(screen.Visible("MainUIController/btnShowMenu")) << "an empty menu has no button";
    auto& missions = screen.AddPopup(PopupKind::Mission, "missions");
    EXPECT_TRUE(screen.Visible("MainUIController/btnShowMenu"));
    ASSERT_TRUE(screen.game.Tap("MainUIController/btnShowMenu"));
    screen.game.Advance(1);
    EXPECT_TRUE(screen.Visible("MainUIController/btnMission"));
    EXPECT_FALSE(screen.Visible("MainUIController/btnGacha"));
    ASSERT_TRUE(screen.game.Tap("MainUIController/btnMission"));
    EXPECT_EQ(missions.opened, 1);
    // Gives the fade-out time to finish before the button is checked for having gone.
    screen.game.Advance(1);
    EXPECT_FALSE(screen.hub().isButtonsShowed) << "the tap on a menu button also collapses the menu";
    EXPECT_FALSE(screen.Visible("MainUIController/btnMission"));
}

TEST(Menu, APopupThatIsGoneTakesItsButtonAlong) {
    MainScreen screen;
    for (PopupKind built : {PopupKind::Water, PopupKind::WaterPot, PopupKind::House, PopupKind::Mission, PopupKind::MiniGame,
                            PopupKind::Setting, PopupKind::RandomOak, PopupKind::Pot, PopupKind::BeeHive})
        PopupOpener::Of(screen.game.engine()).Set(built, {});
    auto& gacha = screen.AddPopup(PopupKind::Gacha, "gacha");
    screen.AddPopup(PopupKind::Setting, "settings");
    // Only the node is destroyed and the PopupOpener entry is not cleared, so the hub has to
    // notice for itself that the popup behind it has gone.
    Node::Destroy(&gacha.node());
    screen.game.Frames(1);
    // Sets the open state directly, which skips the fade of OnShowMenuClick and lets the buttons
    // be read straight after the refresh.
    screen.hub().isButtonsShowed = true;
    screen.hub().RefreshButtons(false);
    EXPECT_FALSE(screen.Visible("MainUIController/btnGacha"));
    EXPECT_TRUE(screen.Visible("MainUIController/btnSetting"));
    // Just the settings button is left: the gacha button must be missing from the list as well as
    // from the screen.
    EXPECT_EQ(screen.hub().hiddenButtons.size(), 1u);
}

// A mission completed in play lights its badge on the folded menu at once.
TEST(Menu, AMissionCompletedInPlayLightsTheBadge) {
    MainScreen screen;
    screen.AddPopup(PopupKind::Mission, "missions");
    MissionDetail pour{MissionType::UseWater, {}, 0, 3, false, 0};
    // Replaces the whole list, so no other mission can light the badge. This one stands at 0 of 3.
    screen.state().missionData->missions = std::vector<MissionDetail>{pour};
    screen.hub().RefreshButtons(false);
    ASSERT_FALSE(screen.Visible("MainUIController/btnMissionAvailable"));
    // Adds exactly the 3 that are missing. RefreshButtons is not called again, so the badge has to
    // react to the mission itself.
    screen.state().missionData->AddValueToMission(MissionType::UseWater, 3);
    screen.game.Frames(1);
    EXPECT_TRUE(screen.Visible("MainUIController/btnMissionAvailable"));
}

// Expanding with a mission complete: the badge fades out first, then the menu buttons one by one;
// collapsing fades them out from the last, then the badge comes back.
TEST(Menu, ExpandingAndCollapsingFadeInOrder) {
    MainScreen screen;
    // Clears the other popups so that the row is mission, gacha, settings, numbered 0, 1 and 2.
    // The times checked below depend on there being three.
    PopupOpener::Of(screen.game.engine()).Set(PopupKind::House, {});
    PopupOpener::Of(screen.game.engine()).Set(PopupKind::MiniGame, {});  // three buttons in a row
    PopupOpener::Of(screen.game.engine()).Set(PopupKind::RandomOak, {});  // its badge would light too
    PopupOpener::Of(screen.game.engine()).Set(PopupKind::Pot, {});
    PopupOpener::Of(screen.game.engine()).Set(PopupKind::BeeHive, {});
    screen.AddPopup(PopupKind::Mission, "missions");
    screen.AddPopup(PopupKind::Gacha, "gacha");
    screen.AddPopup(PopupKind::Setting, "settings");
    MissionDetail done;
    done.valueTarget = 3;
    // Value and target are equal, which makes the mission complete and lights the badge on the
    // folded menu.
    done.currentValue = 3;
    screen.state().missionData->missions->push_back(done);
    screen.hub().RefreshButtons(false);
    ASSERT_FLOAT_EQ(screen.Alpha("btnMissionAvailable"), 1);

    screen.hub().OnShowMenuClick();
    screen.game.Advance(0.15);
    float badge = screen.Alpha("btnMissionAvailable");
    EXPECT_GT(badge, 0);
    EXPECT_LT(badge, 1);
    EXPECT_LT(screen.Alpha("btnMission"), 0.01f) << "menu buttons wait for the badge";
    screen.game.Advance(0.3);  // 0.45 s: the badge is gone, buttons 0 and 1 are fading in
    EXPECT_FLOAT_EQ(screen.Alpha("btnMissionAvailable"), 0);
    EXPECT_GT(screen.Alpha("btnMission"), screen.Alpha("btnGacha"));
    EXPECT_GT(screen.Alpha("btnGacha"), screen.Alpha("btnSetting"));
    // 0.95 s since the menu was opened: even the last button, which starts after the other two,
    // has finished fading in.
    screen.game.Advance(0.5);
    EXPECT_FLOAT_EQ(screen.Alpha("btnSetting"), 1);

    screen.hub().OnHideMenuClick();
    screen.game.Advance(0.15);
    EXPECT_LT(screen.Alpha("btnSetting"), screen.Alpha("btnGacha")) << "the last button leaves first";
    // At 0.15 s the first button has not begun to fade, because the buttons leave from the last to
    // the first, 0.1 s apart.
    EXPECT_FLOAT_EQ(screen.Alpha("btnMission"), 1);
    // 0.55 s since the collapse began, just short of the 0.6 s at which the badge starts to
    // return.
    screen.game.Advance(0.4);
    EXPECT_FALSE(screen.Visible("MainUIController/btnSetting"));
    EXPECT_FLOAT_EQ(screen.Alpha("btnMissionAvailable"), 0) << "the badge comes back at (0 + 3) x 0.1 + 0.3 s";
    screen.game.Advance(0.5);
    EXPECT_FLOAT_EQ(screen.Alpha("btnMissionAvailable"), 1);
    // A badge that is fully visible must also take taps again.
    EXPECT_TRUE(screen.game.Find("MainUIController/btnMissionAvailable")->interactable);
}

TEST(Menu, AReleaseAnywhereCollapsesTheMenuOnlyAfterAFifthOfASecond) {
    MainScreen screen;
    screen.AddPopup(PopupKind::Setting, "settings");
    ASSERT_TRUE(screen.game.Tap("MainUIController/btnShowMenu"));
    // A point away from the buttons, pressed with no time passed since the opening tap, so the
    // release falls within the fifth of a second that is ignored.
    screen.game.PointerDown({0, -1});
    screen.game.PointerUp({0, -1});
    EXPECT_TRUE(screen.hub().isButtonsShowed) << "the release of the opening tap does not count";
    // 0.3 s is past the 0.2 s limit, so the same press and release now fold the menu.
    screen.game.Advance(0.3);
    screen.game.PointerDown({0, -1});
    screen.game.PointerUp({0, -1});
    EXPECT_FALSE(screen.hub().isButtonsShowed);
    screen.game.Advance(0.8);
    EXPECT_FALSE(screen.Visible("MainUIController/btnSetting"));
    EXPECT_TRUE(screen.Visible("MainUIController/btnShowMenu"));
}

TEST(Badges, APopupClosingRefreshesTheBadges) {
    MainScreen screen;
    auto& gifts = screen.AddPopup(PopupKind::DailyGift, "gifts");
    EXPECT_TRUE(screen.Visible("MainUIController/btnDailyGiftAvailable")) << "a new game has today's gift waiting";
    ASSERT_TRUE(screen.game.Tap("MainUIController/btnDailyGiftAvailable"));
    ASSERT_EQ(gifts.opened, 1);
    // Marks today's gift as taken while the popup is open. Nothing redraws the hub until Close, so
    // the badge going out proves that closing does it.
    screen.state().dailyGiftData.lastReceiveRewardDate = screen.UnbiasedNow().Date();
    gifts.Close();
    EXPECT_FALSE(screen.Visible("MainUIController/btnDailyGiftAvailable"));
}

TEST(NewMarkers, FollowTheNewItemsAndThePlantsOfTheWaterPotInUse) {
    MainScreen screen;
    screen.AddPopup(PopupKind::Pot, "pots");
    screen.AddPopup(PopupKind::Plant, "dex");
    screen.hub().isButtonsShowed = true;
    screen.hub().RefreshButtons(false);
    screen.hub().RefreshNew();
    EXPECT_FALSE(screen.Visible("MainUIController/imgNewFashion"));
    screen.state().fashionTailDatas->items().front().isNew = true;
    const GameInformation& content = *GameInformation::Instance();
    int fruitOnly = 0;
    // Looks for a plant of the Fruit pot that does not grow in the Grass pot. One that grows in
    // both would be news in either and could not tell the pots apart. 0 means none was found.
    for (auto& form : content.plantInfos.plantInfos)
        if (form.HasWaterPot(WaterPot::Fruit) && !form.HasWaterPot(WaterPot::Grass)) fruitOnly = form.id;
    ASSERT_NE(fruitOnly, 0);
    screen.state().plantData.AddPlantCollected(fruitOnly, 1);
    screen.state().potDatas.curremtPotId = WaterPot::Grass;
    screen.hub().RefreshNew();
    EXPECT_TRUE(screen.Visible("MainUIController/imgNewFashion"));
    EXPECT_FALSE(screen.Visible("MainUIController/imgNewPlant")) << "a new Fruit plant is not news in the Grass pot";
    // The pot alone changes here. The plant is still new, so the marker depends on the pot in use
    // and not just on the collection.
    screen.state().potDatas.curremtPotId = WaterPot::Fruit;
    screen.hub().RefreshNew();
    EXPECT_TRUE(screen.Visible("MainUIController/imgNewPlant"));
}

TEST(CatOutfit, TheWornPotShowsAloneAndASwitchedOffHatShowsNothing) {
    MainScreen screen;
    CatOutfitView& outfit = *screen.driver().ruradController->outfit;
    ASSERT_GT(outfit.pots.size(), 2u);
    outfit.RefreshPot();
    // The list counts from zero and the kinds from one, so kind 1 is pots[0].
    EXPECT_TRUE(outfit.pots[0]->node().activeSelf()) << "the starting pot is kind 1";
    EXPECT_FALSE(outfit.pots[1]->node().activeSelf());

    FashionHatData hat;
    hat.infoId = GameInformation::Instance()->fashionHatInfos.front().id;
    auto& owned = screen.state().fashionHatDatas->AddNewFashionHat(hat);
    // The worn hat is named by the id that the owned copy received when it was added, not by
    // infoId, which names the kind of hat.
    screen.state().fashionHatDatas->currentFashionHat = owned.autoGeneratedId;
    outfit.RefreshHat();
    EXPECT_TRUE(outfit.hat->sprite.valid());
    EXPECT_FLOAT_EQ(outfit.hat->color.a, 1);
    // The switch leaves currentFashionHat as it is. The view must clear both the sprite and the
    // alpha even though a hat is still selected.
    screen.state().isHatDisabled = true;
    outfit.RefreshHat();
    EXPECT_FALSE(outfit.hat->sprite.valid());
    EXPECT_FLOAT_EQ(outfit.hat->color.a, 0);
}

TEST(Menu, HidingTheHubMidAnimationLeavesNoHalfFadedButtons) {
    MainScreen screen;
    screen.AddPopup(PopupKind::Gacha, "gacha");
    screen.AddPopup(PopupKind::Setting, "settings");
    screen.hub().OnShowMenuClick();
    // Short enough that the buttons are still fading when the hub is hidden.
    screen.game.Advance(0.15);
    screen.HideAndShowHub();
    // Coming back puts the buttons straight to the end state of the open menu, with full alpha,
    // instead of leaving them where the fade stopped.
    EXPECT_FLOAT_EQ(screen.Alpha("btnGacha"), 1);
    EXPECT_FLOAT_EQ(screen.Alpha("btnSetting"), 1);
    screen.hub().OnHideMenuClick();
    // The same interruption while folding: the end state is now the closed menu, so the button has
    // gone and the menu button is back.
    screen.game.Advance(0.2);
    screen.HideAndShowHub();
    EXPECT_FALSE(screen.Visible("MainUIController/btnGacha"));
    EXPECT_TRUE(screen.Visible("MainUIController/btnShowMenu"));
}
