// The water popup: what it shows at each level, buying the next level for beans, a shortage handed to
// the shop, the last level, and the back key.
#include <gtest/gtest.h>

#include <vector>

#include "plants/water_popups_test_support.h"
#include "state/constants.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Runs the water popup inside a booted game. Each test writes beans and levels straight into the
// state, opens or refreshes the popup, taps its buttons by node path, and reads back labels,
// colours and state. A test that changes the state behind an open popup has to repaint it, with
// Refresh or the shop's close action, before it trusts a label. The fixture's listener counts
// upgrades and closes, so a report that is missing or sent twice shows up as a wrong number.
constexpr const char* kPopup = "PopupWaterController/";

std::string Path(const std::string& part) { return kPopup + part; }

// What the shop heard: the currency and the action to run when it closes.
class ShopRecorder final : public Behaviour {
public:
    // Kept as a list, so comparing it with one expected entry also fails when the shop is asked
    // twice.
    std::vector<ItemType> asked;
    // Stored instead of run, so a test can change the beans while the shop is open and then choose
    // when it closes.
    Action<> onClosed;
    void Open(ItemType type, Action<> closed) {
        asked.push_back(type);
        onClosed = std::move(closed);
    }
};
}  // namespace

TEST(PopupWater, ShowsTheLevelsNowAndTheNextOnesWithTheRefillTextInEachLanguage) {
    struct Case {
        const char* lang;
        const char* refill;
    };
    // Only the unit word is translated; the numbers and the ">>" arrow read the same in all three
    // languages.
    for (Case c : {Case{"en", "90s/1 drop"}, Case{"fr", "90s/1 goutte"}, Case{"es", "90s/1 gota"}}) {
        SCOPED_TRACE(c.lang);
        WaterPopupsGame g(c.lang);
        g.state().bean = 0;
        g.OpenWater();
        EXPECT_EQ(g.TextOf(Path("txtCurrentMaxWater")), "80");
        EXPECT_EQ(g.TextOf(Path("txtCurrentRefillSpeed")), c.refill);
        EXPECT_EQ(g.TextOf(Path("txtUpgradeMaxWaterInfo")), "80 >> 100");
        EXPECT_EQ(g.TextOf(Path("txtUpgradeRefillSpeedInfo")), "90 >> 75");
        EXPECT_EQ(g.TextOf(Path("txtUpgradeMaxWaterPrice")), "200");
        EXPECT_EQ(g.TextOf(Path("txtUpgradeRefillSpeedPrice")), "200");
        EXPECT_FALSE(g.Visible(Path("txtUpgradeMaxWaterMaxed")));
        EXPECT_FALSE(g.Visible(Path("txtUpgradeRefillSpeedMaxed")));
    }
}

TEST(PopupWater, ThePriceIsInkWhenThePlayerCanPayAndOrangeWhenNot) {
    WaterPopupsGame g;
    // Both first upgrades cost 200, so 199 and 200 sit on either side of the limit: having exactly
    // the price counts as able to pay.
    for (int beans : {199, 200, 5000}) {
        SCOPED_TRACE(beans);
        g.state().bean = beans;
        // The popup is never opened here, so Refresh alone has to recolour both prices.
        g.water->Refresh();
        Color expected = beans >= 200 ? Constants::normalColor : Constants::notEnoughMoneyTextColor;
        EXPECT_EQ(g.ColorOf(Path("txtUpgradeMaxWaterPrice")), expected);
        EXPECT_EQ(g.ColorOf(Path("txtUpgradeRefillSpeedPrice")), expected);
    }
}

TEST(PopupWater, BuyingALevelTakesItsBeansRaisesItAndLeavesTheStockAlone) {
    WaterPopupsGame g;
    // Enough for one first upgrade of each kind: 450 - 200 = 250, then 250 - 200 = 50.
    g.state().bean = 450;
    // Below both the old cap of 80 and the new one of 100, so a purchase that topped up or reset
    // the stock would be noticed.
    g.state().waterData.water = 37;
    g.OpenWater();

    ASSERT_TRUE(g.game.Tap(Path("btnUpgradeMaxWater")));
    EXPECT_EQ(g.state().bean, 250);
    EXPECT_EQ(g.state().waterData.maxWaterLevel, 1);
    EXPECT_EQ(g.state().waterData.maxWater(), 100);
    EXPECT_EQ(g.state().waterData.water, 37);
    EXPECT_EQ(g.listener->upgrades, 1);
    EXPECT_EQ(g.TextOf(Path("txtCurrentMaxWater")), "100");
    EXPECT_EQ(g.TextOf(Path("txtUpgradeMaxWaterInfo")), "100 >> 130");
    EXPECT_EQ(g.TextOf(Path("txtUpgradeMaxWaterPrice")), "500");
    // The next row costs 500 and 250 beans are left, so the purchase itself must repaint the price
    // as too dear.
    EXPECT_EQ(g.ColorOf(Path("txtUpgradeMaxWaterPrice")), Constants::notEnoughMoneyTextColor);

    ASSERT_TRUE(g.game.Tap(Path("btnUpgradeRefillSpeed")));
    EXPECT_EQ(g.state().bean, 50);
    EXPECT_EQ(g.state().waterData.refillSpeedLevel, 1);
    // This counts seconds per drop, so a higher level gives a smaller number.
    EXPECT_EQ(g.state().waterData.timeFor1Water(), 75);
    // One counter serves both buttons, so the second purchase brings it to 2.
    EXPECT_EQ(g.listener->upgrades, 2);
    EXPECT_EQ(g.TextOf(Path("txtCurrentRefillSpeed")), "75s/1 drop");
    EXPECT_EQ(g.TextOf(Path("txtUpgradeRefillSpeedInfo")), "75 >> 60");
}

TEST(PopupWater, AShortageOfBeansGoesToTheShopAndItsCloseRefreshesThePrice) {
    WaterPopupsGame g;
    auto& shop = g.game.engine().CreateNode(Layer::Canvas, "Shop").AddComponent<ShopRecorder>();
    PopupNoticeController::instance()->openCashShopForResource = Bind(&shop, &ShopRecorder::Open);
    g.state().bean = 150;
    g.OpenWater();

    ASSERT_TRUE(g.game.Tap(Path("btnUpgradeRefillSpeed")));
    ASSERT_EQ(shop.asked, std::vector<ItemType>{ItemType::Bean});
    EXPECT_EQ(g.state().bean, 150);
    EXPECT_EQ(g.state().waterData.refillSpeedLevel, 0);
    EXPECT_EQ(g.listener->upgrades, 0);
    EXPECT_TRUE(g.water->isShown());

    g.state().bean = 200;  // the player came back with beans
    ASSERT_TRUE(shop.onClosed);
    // No Refresh is called after the beans change, so the new colour can only come from this
    // action.
    shop.onClosed();
    EXPECT_EQ(g.ColorOf(Path("txtUpgradeRefillSpeedPrice")), Constants::normalColor);
    EXPECT_EQ(g.state().waterData.refillSpeedLevel, 0);  // closing the shop buys nothing

    // Outside the main scene nobody set the shop: the tap changes nothing.
    PopupNoticeController::instance()->openCashShopForResource = {};
    g.state().bean = 10;
    // The tap must still land: a shortage leaves the button interactable, unlike the last level.
    ASSERT_TRUE(g.game.Tap(Path("btnUpgradeMaxWater")));
    EXPECT_EQ(g.state().bean, 10);
    EXPECT_EQ(g.state().waterData.maxWaterLevel, 0);
}

TEST(PopupWater, TheLastLevelReadsMaxedAndCannotBeBoughtAndLevelsOutsideTheListReadTheNearestRow) {
    struct Case {
        int level;
        const char* current;
        const char* info;
        bool maxed;
    };
    WaterPopupsGame g;
    g.OpenWater();
    // Levels run from 0 to 5. 99 reads as 5 and -3 as 0, while 4 is the last level that still
    // offers an upgrade.
    for (Case c : {Case{5, "250", "250", true}, Case{99, "250", "250", true}, Case{-3, "80", "80 >> 100", false},
                   Case{4, "200", "200 >> 250", false}}) {
        SCOPED_TRACE(c.level);
        // Far more than any price, so only the end of the list can stop a purchase.
        g.state().bean = 9000;
        g.state().waterData.maxWaterLevel = c.level;
        g.water->Refresh();
        g.game.Frames(1);
        EXPECT_EQ(g.TextOf(Path("txtCurrentMaxWater")), c.current);
        EXPECT_EQ(g.TextOf(Path("txtUpgradeMaxWaterInfo")), c.info);
        EXPECT_EQ(g.Visible(Path("txtUpgradeMaxWaterMaxed")), c.maxed);
        EXPECT_EQ(g.Visible(Path("txtUpgradeMaxWaterPrice")), !c.maxed);
        EXPECT_EQ(g.Interactable(Path("btnUpgradeMaxWater")), !c.maxed);
        if (c.maxed) {
            EXPECT_EQ(g.TextOf(Path("txtUpgradeMaxWaterMaxed")), "Max");
            // The result is ignored because the button is not interactable at this point.
            g.game.Tap(Path("btnUpgradeMaxWater"));
            g.water->OnUpgradeMaxWaterClicked();  // not even a direct call passes the end of the list
            EXPECT_EQ(g.state().bean, 9000);
            // Only the reading is clamped: a stored 99 stays 99.
            EXPECT_EQ(g.state().waterData.maxWaterLevel, c.level);
        }
    }
    // A damaged level below the list buys the second row, not a row before the first.
    g.state().waterData.maxWaterLevel = -3;
    g.water->OnUpgradeMaxWaterClicked();
    EXPECT_EQ(g.state().waterData.maxWaterLevel, 1);
    // The loop's last case left 9000 beans. Level -3 counts as 0, so the purchase takes the first
    // price of 200 and stores level 1.
    EXPECT_EQ(g.state().bean, 9000 - 200);

    g.state().waterData.refillSpeedLevel = 5;
    g.water->Refresh();
    g.game.Frames(1);
    EXPECT_EQ(g.TextOf(Path("txtCurrentRefillSpeed")), "25s/1 drop");
    // With no next level, the label shows the current value alone, without an arrow.
    EXPECT_EQ(g.TextOf(Path("txtUpgradeRefillSpeedInfo")), "25");
    EXPECT_FALSE(g.Interactable(Path("btnUpgradeRefillSpeed")));
}

TEST(PopupWater, TheBackKeyAndTheCloseButtonCloseItAndRunItsCloseAction) {
    WaterPopupsGame g;
    auto& back = *PressBackKeyController::ins();
    g.OpenWater();
    g.OpenWater();  // opened twice: still one back-key entry
    EXPECT_EQ(back.onKeyBackClicked.size(), 1u);
    g.game.Back();
    // The popup is checked for being hidden only after its closing animation has run out.
    LetAnimationsEnd(g.game);
    EXPECT_FALSE(g.Visible("PopupWaterController"));
    EXPECT_TRUE(back.onKeyBackClicked.empty());
    // Two opens followed by one close run the close action once, not once per open.
    EXPECT_EQ(g.listener->closed, 1);

    // Opening again hands over the close action anew, so the count goes from 1 to 2.
    g.OpenWater();
    ASSERT_TRUE(g.game.Tap(Path("btnClose")));
    LetAnimationsEnd(g.game);
    EXPECT_FALSE(g.Visible("PopupWaterController"));
    EXPECT_TRUE(back.onKeyBackClicked.empty());
    EXPECT_EQ(g.listener->closed, 2);
}
