// The house popup on the main screen: the page it opens on, the locked house's price, buying with exactly
// the price or short of it, choosing a house.
#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "kit/popup_notice.h"
#include "kit/popup_opener.h"
#include "plants/plant_state.h"
#include "plants/popup_house.h"
#include "platform/node.h"
#include "platform/ui/text.h"
#include "state/constants.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
// Drives the popup through a running test game. Parts are named by their path below
// PopupHouseController, while the popup's own fields are reached through its single instance.
struct HouseGame {
    TestGame game;

    PopupHouseController& popup() { return *PopupHouseController::Instance(); }
    DataManager& state() { return game.state(); }
    // An empty part asks about the popup itself. A part that is not found counts as not visible,
    // so false covers both hidden and absent.
    bool Visible(const std::string& part) {
        auto found = game.Find(part.empty() ? "PopupHouseController" : "PopupHouseController/" + part);
        return found && found->visible;
    }
    // The marker keeps a missing part or one without text apart from a part whose text is empty.
    std::string Text(const std::string& part) {
        auto found = game.Find("PopupHouseController/" + part);
        return found && found->text ? *found->text : std::string("<none>");
    }
    // Returns void because the ASSERT macros need it; a failure leaves this helper, not the
    // calling test.
    void Open() {
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::House));
        game.Advance(1);
        ASSERT_TRUE(Visible(""));
    }
    void Tap(const std::string& part) {
        ASSERT_TRUE(game.Tap("PopupHouseController/" + part)) << part;
        game.Advance(0.5);
    }
};
}  // namespace

TEST(PopupHouse, TheTwoFirstHousesOpenOnTheOneInUseAndShowTheOtherLockedWithItsPrice) {
    HouseGame g;
    g.Open();
    EXPECT_EQ(g.popup().page, 0);
    EXPECT_EQ(g.Text("txtHouseName"), "Cosy Cottage");
    EXPECT_TRUE(g.Visible("equiped"));
    EXPECT_FALSE(g.Visible("btnEquip"));
    EXPECT_FALSE(g.Visible("btnLeft"));
    g.Tap("btnRight");
    EXPECT_EQ(g.popup().page, 1);
    EXPECT_TRUE(g.Visible("notUnlockedContainer"));
    EXPECT_FALSE(g.Visible("unlockedContainer"));
    EXPECT_EQ(g.Text("txtPrice"), "500");
    // The pages do not wrap as far as the arrows show: each end hides the one leading outwards.
    EXPECT_FALSE(g.Visible("btnRight")) << "no arrow past the last page";
    EXPECT_TRUE(g.Visible("btnLeft"));
}

TEST(PopupHouse, BuyingWithExactlyThePriceLeavesNoBeansAndOffersTheHouse) {
    HouseGame g;
    // Exactly the price shown as 500, so the comparison must accept equality; the shortage test
    // below uses 499.
    g.state().bean = 500;
    g.Open();
    g.Tap("btnRight");
    Node* price = g.game.engine().Find("PopupHouseController/txtPrice");
    EXPECT_EQ(price->GetComponent<Text>()->color, Constants::normalColor);
    g.Tap("btnUnlock");
    // Buying and moving in are separate steps: the house is now unlocked, but the one in use
    // changes only with btnEquip.
    EXPECT_EQ(g.state().bean, 0);
    EXPECT_TRUE(g.state().houseDatas.houses[1].isUnlocked);
    EXPECT_TRUE(g.Visible("btnEquip"));
    EXPECT_FALSE(g.Visible("equiped"));
    g.Tap("btnEquip");
    EXPECT_EQ(g.state().houseDatas.curremtHouseId, HouseType::House2);
    EXPECT_TRUE(g.Visible("equiped"));
}

TEST(PopupHouse, ShortOfBeansTheHouseStaysLockedAndTheShortageIsTold) {
    HouseGame g;
    g.state().bean = 499;
    g.Open();
    g.Tap("btnRight");
    Node* price = g.game.engine().Find("PopupHouseController/txtPrice");
    // The colour already tells the shortage before anything is pressed.
    EXPECT_EQ(price->GetComponent<Text>()->color, Constants::notEnoughMoneyTextColor);
    g.Tap("btnUnlock");
    EXPECT_EQ(g.state().bean, 499);
    EXPECT_FALSE(g.state().houseDatas.houses[1].isUnlocked);
    EXPECT_TRUE(PopupNoticeController::isShowing()) << "the beans missing are told";
}

TEST(PopupHouse, AHouseInUseThatTheListLacksOpensOnTheFirstPage) {
    HouseGame g;
    // The only entry is House2 while House1 is in use, so the search for the current page finds
    // nothing and falls back to 0. Pages follow the saved list, not the house ids, which is why
    // page 0 is the Garden House.
    g.state().houseDatas.houses = {HouseData{HouseType::House2, true, 0}};
    g.state().houseDatas.curremtHouseId = HouseType::House1;
    g.Open();
    EXPECT_EQ(g.popup().page, 0);
    EXPECT_EQ(g.Text("txtHouseName"), "Garden House");
    EXPECT_TRUE(g.Visible("btnEquip"));
}

}  // namespace mossle
