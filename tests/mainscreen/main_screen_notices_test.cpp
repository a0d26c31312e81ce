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
#include "bees/bee_spawner_controller.h"
#include "platform/node.h"
#include "platform/render/sprite_view.h"
#include "platform/ui/button.h"

using namespace mossle;

namespace {
// Translates through the running game's own Localization, so the tests name message keys and hold
// for whatever language the game started in.
std::string Term(MainScreen& screen, const std::string& term) {
    return screen.game.engine().Get<Localization>().Translate(term);
}
// The isShowing() check comes first, so the message text is looked up only when a notice is up.
// Both sides of the comparison are translated text: a notice showing another message counts as not
// shown.
bool NoticeShows(MainScreen& screen, const std::string& term) {
    return PopupNoticeController::isShowing() && screen.Text("PopupNoticeController/_message") == Term(screen, term);
}
}  // namespace

// Plays one purchase twice through real taps: first one gold fish short, then with five to spare.
// The price, the refusal, the charge and the redrawn slot are all read from what the screen and
// the saved state hold afterwards.
TEST(AcornSlots, BuyingTheThirdSlotAsksTheSecondPriceAndTakesItOnce) {
    MainScreen screen;
    DataManager& state = screen.state();
    // With slot 2 open, slot 3 is the next to buy, and its price is entry 1 of the list: entry 0
    // belongs to slot 2.
    state.acornStoreData.slot2.isUnlocked = true;
    const int price = GameInformation::Instance()->acornInfos.priceToUnlockSlot[1];
    // One below the price is the nearest failing amount, so a comparison that is off by one would
    // let the purchase through here.
    state.goldFish = price - 1;
    screen.hub().RefreshAcorn();
    ASSERT_TRUE(screen.game.Tap("MainUIController/AcornController3"));
    screen.game.Advance(0.5);
    ASSERT_TRUE(NoticeShows(screen, "UI/Unlock this slot?"));
    EXPECT_EQ(screen.Text("PopupNoticeController/_priceTitle"), std::to_string(price));

    // The price button works even when the player cannot pay. The tap replaces the question with
    // the shortage notice, which must be closed with its own button before the slot can be tapped
    // again.
    ASSERT_TRUE(screen.game.Tap("PopupNoticeController/_buttonPrice"));
    screen.game.Advance(0.5);
    EXPECT_FALSE(state.acornStoreData.slot3.isUnlocked) << "one gold fish short";
    EXPECT_TRUE(NoticeShows(screen, "UI/You don't have enough gold fish")) << "the tap is answered";
    ASSERT_TRUE(screen.game.Tap("PopupNoticeController/_buttonDone"));
    screen.game.Advance(0.5);

    // Five above the price makes the charge readable: one payment leaves exactly 5, while a second
    // payment or none would leave another number.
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
    // Slots 2 and 3 are now open, so the hub moves on to entry 2, the price of slot 4.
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
    // Each kind gets its own MainScreen, so a notice opened for one case cannot be taken for the
    // answer to the next.
    for (const auto& c : cases) {
        MainScreen screen;
        screen.driver().OpenCashShopForResource(c.kind);
        screen.game.Advance(0.5);
        if (!c.message) {
            EXPECT_FALSE(PopupNoticeController::isShowing()) << static_cast<int>(c.kind);
            continue;
        }
        EXPECT_TRUE(NoticeShows(screen, c.message));
        // NoticeShows alone would pass if a key had no translation, since both sides would then be
        // the same raw key. This line rules that out.
        EXPECT_NE(Term(screen, c.message), c.message) << "the message is translated";
        EXPECT_EQ(screen.Text("PopupNoticeController/_buttonDone"), Term(screen, "UI/OKAY"));
    }
}

TEST(CashShop, APriceQuestionWithoutTheBeansTurnsIntoTheBeanNotice) {
    MainScreen screen;
    // 3 beans against the price of 10 asked below, so the tap on the price cannot be paid.
    screen.state().bean = 3;
    bool paid = false;
    Node& owner = screen.game.engine().CreateNode(Layer::Canvas, "owner");
    // The callback stands for the purchase itself. It must run only after payment, so paid staying
    // false shows that the dialog checks the beans before it calls back.
    PopupNoticeController::instance()->Show("", "Buy?", 10, ItemType::Bean, "Cancel", Bind(&owner, [&] { paid = true; }));
    screen.game.Advance(0.5);
    ASSERT_TRUE(screen.game.Tap("PopupNoticeController/_buttonPrice"));
    screen.game.Advance(0.5);
    EXPECT_FALSE(paid);
    EXPECT_TRUE(NoticeShows(screen, "UI/You don't have enough bean"));
}

TEST(ZezIcon, TheLockedIconSaysHowToUnlockZez) {
    MainScreen screen;
    // A new game has no collected plants, so the locked icon stands where Zez's button would
    // otherwise be.
    ASSERT_TRUE(screen.Visible("MainUIController/zezUnlockButton"));
    ASSERT_TRUE(screen.game.Tap("MainUIController/zezUnlockButton"));
    screen.game.Advance(0.5);
    EXPECT_TRUE(NoticeShows(screen, "UI/collect6TreeToUnlock"));
}

// Runs two games in turn on one data folder. The first shows the hint, closes it with a drag and
// saves; the second loads that save and must ignore the same request.
TEST(DragUpHint, ShowsOncePerSaveAndTheFirstDragOfThePlantClosesIt) {
    // Declared before the games so that it is destroyed after them: the folder has to outlast
    // both.
    TempFolder folder;
    TestGame::Options options;
    options.dataDir = folder.path();
    {
        // The inner block ends the first game before the second one opens the same folder.
        TestGame game(options);
        game.Frames(2);
        auto& driver = *GamePlayScreenManager::Instance();
        driver.ShowPopupDragToRemovePlant();
        game.Advance(0.5);
        ASSERT_TRUE(game.Find("PopupDragUpPlantToRemoveController/txtHint")->visible);
        // The flag is set on showing, not on closing, so a hint that was seen counts even if the
        // player never drags.
        EXPECT_TRUE(game.state().didShowTutorialDragUpPlantToRemove);
        ASSERT_TRUE(game.Drag("PlantController/icon1", {0, 1.5f}));
        game.Advance(0.5);
        EXPECT_FALSE(game.Find("PopupDragUpPlantToRemoveController/txtHint")->visible);
        EXPECT_TRUE(driver.plantController->onDrag.empty()) << "the handler goes with the first drag";
        // Writes the flag to the folder. Without this the second game might not know that the hint
        // was shown.
        ASSERT_TRUE(game.session().SaveNow());
    }
    TestGame again(options);
    again.Frames(2);
    GamePlayScreenManager::Instance()->ShowPopupDragToRemovePlant();
    again.Advance(0.5);
    EXPECT_FALSE(again.Find("PopupDragUpPlantToRemoveController/txtHint")->visible);
}

namespace {
struct Box {
    float left, bottom, right, top;
    // Strict comparisons: boxes that merely share an edge do not overlap. With one box ending at
    // right = 2 and another starting at left = 2, the test 2 < 2 fails.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    // Edges count as inside here, unlike in Overlaps, so a point exactly on the hint's border is
    // reported as covered.
    bool Holds(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};
// Takes corner 0 as left and bottom and corner 2 as right and top, which describes the node only
// while it is neither rotated nor mirrored.
Box WorldBox(const Node& node) {
    Vec2 c[4];
    node.WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}
}  // namespace

// The hint opens with the menu closed, centred over the plant between the top bar and the plant, on no
// button of the hub (the open menu's included), no bee's anchor and no acorn bee's path point; a tap
// anywhere closes it as the drag does.
TEST(DragUpHint, StandsOverThePlantClearOfTheMenuAndTheBeesAndATapClosesIt) {
    MainScreen screen;
    MainUIController& hub = screen.hub();
    // The menu is opened and the boxes are measured before the hint appears, because the hint
    // folds the menu and the buttons would no longer be where the open menu puts them.
    hub.OnShowMenuClick();
    screen.game.Advance(0.5);
    std::vector<Box> buttons;
    for (Button* button : hub.node().GetComponentsInChildren<Button>())
        buttons.push_back(WorldBox(button->node()));
    // Guards the overlap loop further down, which would pass without checking anything if the list
    // were empty.
    ASSERT_GT(buttons.size(), 4u) << "the open menu's buttons are among them";

    screen.driver().ShowPopupDragToRemovePlant();
    screen.game.Advance(0.5);
    EXPECT_FALSE(hub.isButtonsShowed) << "the menu closes under the hint";
    Node* body = screen.game.engine().Find("PopupDragUpPlantToRemoveController/panelBody");
    ASSERT_TRUE(body && body->activeInHierarchy());
    const Box hint = WorldBox(*body);
    const SpriteView& form = *screen.driver().plantController->icon1;
    const Rect drawn = form.LocalBounds();
    // Middle of the drawn form's upper edge, carried from the sprite's space to the world. Bounds
    // of x = -1, w = 2, y = 0, h = 3 give the local point (0, 3).
    const float plantTop = form.node().LocalToWorld().Apply({drawn.x + drawn.w / 2, drawn.y + drawn.h}).y;
    const Box topBar = WorldBox(*screen.game.engine().Find("MainUIController/topBar"));
    const float plantX = screen.driver().plantController->node().position().x;
    EXPECT_NEAR((hint.left + hint.right) / 2, plantX, 0.1f) << "centred on the plant's column";
    EXPECT_LE(hint.top, topBar.bottom) << "below the top bar";
    EXPECT_GE(hint.bottom, plantTop) << "above the plant";
    for (const Box& button : buttons) EXPECT_FALSE(hint.Overlaps(button)) << "over a button of the hub";
    BeeSpawnerController& spawner = *BeeSpawnerController::Instance();
    // Anchors and path points have no size, so they are tested with Holds instead of Overlaps.
    for (auto& anchor : spawner.beePositions) EXPECT_FALSE(hint.Holds(anchor->position().xy())) << "over a bee's anchor";
    for (auto& point : spawner.beeWithOakMovePaths) EXPECT_FALSE(hint.Holds(point->position().xy()));

    // A tap on the hint itself closes it and takes the plant's drag handler with it.
    const Vec2 middle{(hint.left + hint.right) / 2, (hint.bottom + hint.top) / 2};
    screen.game.PointerDown(middle);
    screen.game.PointerUp(middle);
    screen.game.Advance(0.5);
    EXPECT_FALSE(body->activeInHierarchy());
    EXPECT_TRUE(screen.driver().plantController->onDrag.empty());
}

// Hearts of a reward can fill the plant while the reward dialog is up: the hint waits for the dialog to
// close, so the back key closes the dialog the player sees, then the hint.
TEST(DragUpHint, WaitsForThePopupOnTopSoTheBackKeyClosesWhatIsSeen) {
    MainScreen screen;
    // A path that finds no node reads as not shown, so the lambda can be used before a popup
    // exists.
    auto shown = [&](const char* path) { return screen.game.Find(path) && screen.game.Find(path)->visible; };
    Rewards::Give(ItemType::Bean, 5, {{}, "an acorn"}, {.dialog = true});
    screen.game.Advance(1);
    ASSERT_TRUE(shown("PopupRewardController"));
    // Asked for once, under the open dialog. The hint seen after the first Back comes from this
    // same request, so it has to be kept and not dropped.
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
    // The variable is set just for the building of this screen and removed right after, so the
    // tests that run later in the same process do not see an update.
    MainScreen screen;
    ::unsetenv("MOSSLE_UPDATE_AVAILABLE");
    screen.game.Advance(0.5);
    EXPECT_TRUE(NoticeShows(screen, "UI/App update description"));
    EXPECT_EQ(screen.Text("PopupNoticeController/_buttonDone"), Term(screen, "UI/OK"));
}

TEST(StoreUpdate, NoUpdateShowsNothing) {
    MainScreen screen;
    // Waits twice as long as the test above needs for its notice, so an offer that was coming
    // would be up by now.
    screen.game.Advance(1);
    EXPECT_FALSE(PopupNoticeController::isShowing());
}
