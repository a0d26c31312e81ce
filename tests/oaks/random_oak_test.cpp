// The random oak: room checks, one step from payment to owned items, the rewards one after another,
// free draws, videos and the wait after them, and the ranks the tables allow.
#include <gtest/gtest.h>

#include <algorithm>

#include "events/mission_state.h"
#include "kit/dialog_test_support.h"
#include "kit/popup_opener.h"
#include "oaks/popup_random_oak.h"
#include "oaks/popup_random_oak_collections.h"
#include "oaks/popup_random_oak_rarity.h"
#include "oaks/popup_random_oak_reward.h"
#include "oaks/random_oak_draw.h"
#include "platform/node.h"
#include "platform/services/virtual_clock.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "state/data_manager.h"
#include "state/game_information.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// Node paths of the two popups. Paths of their children are built by adding a slash and the
// child's name.
constexpr const char* kOak = "PopupRandomOakController";
constexpr const char* kReward = "PopupRandomOakRewardController";

// A started game with the sources of a draw under the test's control: no video is ready and no
// free draw is left, so a test that wants either sets it up itself.
struct Oak {
    TestGame game;
    Oak() {
        game.Frames(2);
        Video(game).ScriptNotReady();
        game.Advance(11);  // the hub's day check has given today's free draws; each test sets its own
        state().numberOfRandomOakFree = 0;
    }
    DataManager& state() { return game.state(); }
    // Dereferenced without a check, so it needs the scene that the constructor has started.
    PopupRandomOakController& popup() { return *PopupRandomOakController::Instance(); }
    DateTime UnbiasedNow() { return game.session().virtualClock()->UnbiasedNow(); }
    // Returns nothing because ASSERT_TRUE needs a void function. A failure there leaves this
    // helper but not the calling test.
    void Open(RandomOakTab tab = RandomOakTab::Bee) {
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::RandomOak));
        game.Advance(0.5);
        popup().SelectTab(tab);
    }
    bool Visible(const std::string& path) { return mossle::testing::Visible(game, path); }
    std::string Text(const std::string& path) { return TextOf(game, path); }
    // The oak's clip plays, then the first reward shows.
    void LetTheOakOpen() { game.Advance(PopupRandomOakController::kOpenSeconds + 0.6); }
    // Fills up with copies of the first bee, so the hive must hold at least one. It never removes
    // bees: a count below what is owned changes nothing.
    void OwnBees(int count) {
        auto& bees = state().beeDatas.beeDatas;
        while (static_cast<int>(bees.size()) < count) bees.push_back(bees.front());
    }
    // The day's open-an-oak mission (the draw holds one now that oaks exist), or one added.
    MissionDetail& GachaMission() {
        // The result is a reference into the live mission list, so a test can take it before an
        // open and read the progress after. Adding another mission could move the list's entries
        // and leave the reference dangling.
        for (MissionDetail& drawn : *state().missionData->missions)
            if (drawn.type == MissionType::GachaShop) return drawn;
        MissionDetail mission;
        mission.type = MissionType::GachaShop;
        mission.valueTarget = 5;
        state().missionData->missions->push_back(mission);
        // Returns the stored entry and not the local one, which is a copy and ends with this call.
        return state().missionData->missions->back();
    }
};

}  // namespace

// The check adds the oaks about to open to the bees owned. 99 + 1 and 90 + 10 both come to 100 and
// are refused; 90 + 1 = 91 and 89 + 10 = 99 go through. The same 90 bees therefore pass or fail by
// the button pressed.
TEST(RandomOak, AFullHiveRefusesTheOpenAndTakesNothing) {
    struct Case {
        int owned;
        // A pointer to the button's handler, so one loop can drive both the single open and the
        // ten.
        void (PopupRandomOakController::*open)();
        bool refused;
    };
    for (auto c : {Case{99, &PopupRandomOakController::OnOpenBeanClicked, true},
                   Case{90, &PopupRandomOakController::OnOpenBeanX10Clicked, true},
                   Case{90, &PopupRandomOakController::OnOpenBeanClicked, false},
                   Case{89, &PopupRandomOakController::OnOpenBeanX10Clicked, false}}) {
        SCOPED_TRACE(c.owned);
        Oak oak;
        // More than ten oaks cost, so a refusal can come from the lack of room and not from the
        // price.
        oak.state().bean = 5000;
        oak.OwnBees(c.owned);
        oak.Open(RandomOakTab::Bee);
        (oak.popup().*c.open)();
        oak.game.Advance(0.5);
        EXPECT_EQ(oak.Visible("PopupNoticeController"), c.refused);
        if (c.refused) {
            EXPECT_EQ(oak.Text("PopupNoticeController/_message"), "The bee hive is full!");
            // Neither beans nor bees change on a refusal: the room is checked before anything is
            // taken.
            EXPECT_EQ(oak.state().bean, 5000);
            EXPECT_EQ(static_cast<int>(oak.state().beeDatas.beeDatas.size()), c.owned);
        } else {
            EXPECT_LT(oak.state().bean, 5000);
        }
    }
}

// Tests the room check by itself first, then the notice the player gets from it through the popup.
TEST(RandomOak, FullShelvesOfferTheFashionPopupToSellSome) {
    Oak oak;
    const GameContent& content = *GameInformation::Instance();
    DataManager& state = oak.state();
    // A reference to the owned pots, so the copies added below really fill the shelf.
    auto& pots = state.fashionPotDatas->items();
    while (static_cast<int>(pots.size()) < content.randomOakInfo.potRandomOakInfo.maxSlotInInventory) pots.push_back(pots.front());
    EXPECT_EQ(CheckFull(RandomOakTab::Pot, 1, state, content.randomOakInfo), RandomOakFull::Pots);
    // The pot shelf is full by now, yet accessories still have room even for ten: each tab looks
    // at its own shelf.
    EXPECT_EQ(CheckFull(RandomOakTab::Accessory, 10, state, content.randomOakInfo), RandomOakFull::None);
    auto& hats = state.fashionHatDatas->items();
    // Plain hats alone are added until their number plus two reaches three times the limit. With a
    // limit of 10 that is 28 hats, far over 10 of one kind, and the check goes by the sum.
    FashionHatData hat;
    while (static_cast<int>(hats.size()) + 2 < 3 * content.randomOakInfo.accessoriesRandomOakInfo.maxSlotInInventory) hats.push_back(hat);
    EXPECT_EQ(CheckFull(RandomOakTab::Accessory, 1, state, content.randomOakInfo), RandomOakFull::Accessories)
        << "hats, skins and tails count together";
    oak.Open(RandomOakTab::Pot);
    // Beans are plentiful, so the notice that follows is about room.
    state.bean = 5000;
    oak.popup().OnOpenBeanClicked();
    oak.game.Advance(0.5);
    EXPECT_EQ(oak.Text("PopupNoticeController/_message"), "Your pot shelf is full!");
    EXPECT_EQ(oak.Text("PopupNoticeController/_buttonDoneTitle"), "Sell some");
    EXPECT_EQ(state.bean, 5000);
}

// Ten oaks are paid, rolled and owned in the tap's own step: a game closed while the rewards show has
// lost none. Ten popups follow, none offering a retry, and the missions count one open.
TEST(RandomOak, TenOaksAreOwnedAtOnceThenShownOneByOneWithoutRetry) {
    Oak oak;
    // Fetched before the open, because its progress is compared right after the tap and again at
    // the end.
    MissionDetail& mission = oak.GachaMission();
    // Ten oaks cost 1500, which leaves 100.
    oak.state().bean = 1600;
    const size_t before = oak.state().beeDatas.beeDatas.size();
    oak.Open(RandomOakTab::Bee);
    oak.popup().OnOpenBeanX10Clicked();
    // No frame has run since the click, so charging, rolling and storing have to be finished
    // inside the handler.
    EXPECT_EQ(oak.state().bean, 100);
    EXPECT_EQ(oak.state().beeDatas.beeDatas.size(), before + 10) << "owned before any popup shows";
    EXPECT_EQ(mission.currentValue, 1);
    EXPECT_TRUE(oak.Visible("BlockInteractionMaskController")) << "blocked while the oak opens";

    oak.LetTheOakOpen();
    int shown = 0;
    // The limit of 20 ends the loop if a reward popup never goes away, so a failure shows as a
    // wrong count and not as a test that hangs.
    while (oak.Visible(kReward) && shown < 20) {
        ++shown;
        EXPECT_FALSE(oak.Visible(std::string(kReward) + "/btnRetry")) << "reward " << shown;
        // Back closes one reward, and 0.6 s is enough for the next to appear.
        oak.game.Back();
        oak.game.Advance(0.6);
    }
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(mission.currentValue, 1) << "ten oaks are one open";
    // Busy has to clear after the last reward, or the popup would stay locked against another
    // open.
    EXPECT_FALSE(oak.popup().isBusy());
    EXPECT_TRUE(oak.popup().isShown());
}

// An oak costs 150 here, so 300 beans pay for exactly two. After the first open 150 remain and the
// retry is offered; after the second nothing remains and it is not.
TEST(RandomOak, ASingleOpenOffersARetryOnlyWhileItCanBePaidAgain) {
    Oak oak;
    oak.state().bean = 300;
    oak.Open(RandomOakTab::Pot);
    const size_t pots = oak.state().fashionPotDatas->items().size();
    oak.popup().OnOpenBeanClicked();
    oak.LetTheOakOpen();
    ASSERT_TRUE(oak.Visible(std::string(kReward) + "/btnRetry"));
    EXPECT_TRUE(oak.Visible(std::string(kReward) + "/ruradBody")) << "a pot stands before the cat";
    ASSERT_TRUE(oak.game.Tap(std::string(kReward) + "/btnRetry"));
    // Long enough for the reward to close and the retry to be paid, and both pots are owned before
    // the second clip has ended.
    oak.game.Advance(0.6);
    EXPECT_EQ(oak.state().bean, 0);
    EXPECT_EQ(oak.state().fashionPotDatas->items().size(), pots + 2);
    oak.LetTheOakOpen();
    ASSERT_TRUE(oak.Visible(kReward));
    EXPECT_FALSE(oak.Visible(std::string(kReward) + "/btnRetry")) << "no beans left for another";
}

TEST(RandomOak, TooFewBeansGoToTheShopAndChargeNothing) {
    Oak oak;
    // One bean below the price of a single oak.
    oak.state().bean = 149;
    oak.Open(RandomOakTab::Bee);
    const size_t bees = oak.state().beeDatas.beeDatas.size();
    oak.popup().OnOpenBeanClicked();
    oak.game.Advance(0.5);
    EXPECT_TRUE(oak.Visible("PopupNoticeController"));
    EXPECT_EQ(oak.state().bean, 149);
    EXPECT_EQ(oak.state().beeDatas.beeDatas.size(), bees);
    // A refused open must not leave the popup marked busy, or the buttons would stay dead after
    // the player got more beans.
    EXPECT_FALSE(oak.popup().isBusy());
}

// Free draws first; then a ready video; after the video the wait counts down from 14:59.
TEST(RandomOak, FreeDrawsThenAVideoThenTheWait) {
    // One button serves all three stages. The test walks through them in order: a free draw while
    // any are left, then a video, then the wait.
    Oak oak;
    const std::string video = std::string(kOak) + "/btnVideoSpin";
    oak.state().numberOfRandomOakFree = 3;
    oak.Open(RandomOakTab::Bee);
    EXPECT_EQ(oak.Text(video + "/txtFreeCount"), "x3");
    ASSERT_TRUE(oak.game.Find(video)->interactable);
    // The handler takes a free draw here, as three are left. The same call further down plays a
    // video.
    oak.popup().OnOpenVideoClicked();
    EXPECT_EQ(oak.state().numberOfRandomOakFree, 2) << "spent with the open, no video";
    oak.LetTheOakOpen();
    EXPECT_FALSE(oak.Visible(std::string(kReward) + "/btnRetry")) << "never a retry after a free or video draw";
    oak.game.Back();
    oak.game.Advance(0.6);

    oak.state().numberOfRandomOakFree = 0;
    // The count was changed behind the popup's back, so it has to be told to redraw.
    oak.popup().Refresh();
    EXPECT_TRUE(oak.Visible(video + "/videoSpinReadyContainer"));
    EXPECT_FALSE(oak.game.Find(video)->interactable) << "no video ready";
    ReadyVideo(oak.game);
    // One frame and no Refresh: the popup notices by itself that a video has become ready.
    oak.game.Frames(1);
    EXPECT_TRUE(oak.game.Find(video)->interactable);
    oak.popup().OnOpenVideoClicked();
    oak.game.Frames(1);
    ASSERT_TRUE(Video(oak.game).ScriptReward());
    oak.game.Frames(2);
    // The time is stored on the unbiased clock, which the wait is measured against. The 0.1 s
    // allows for the frames run since the video ended.
    EXPECT_NEAR((oak.UnbiasedNow() - oak.state().lastWatchVideoForRandomOakTime).TotalSeconds(), 0, 0.1);
    EXPECT_TRUE(oak.popup().isBusy());
    EXPECT_TRUE(oak.Visible(video + "/videoSpinCountDownContainer"));
    // The delay is 900 s. A few frames have already passed and the rest is rounded down, so 15:00
    // is not what shows.
    EXPECT_EQ(oak.Text(video + "/txtVideoSpinCountdown"), "14:59");
    EXPECT_FALSE(oak.game.Find(video)->interactable);
}

// A stored video time in the future (the clock was set back) never makes the wait longer than its delay.
TEST(RandomOak, AVideoTimeInTheFutureWaitsNoMoreThanTheDelay) {
    Oak oak;
    // Ten days ahead. Taken as it stands, the wait would come to ten days and a quarter of an
    // hour.
    oak.state().lastWatchVideoForRandomOakTime = oak.UnbiasedNow().AddSeconds(10 * 86400);
    oak.Open(RandomOakTab::Bee);
    EXPECT_EQ(oak.Text(std::string(kOak) + "/btnVideoSpin/txtVideoSpinCountdown"), "14:59");
    // The stored time itself is pulled back to the present and not just the text shown, so the
    // wait really runs down from here.
    EXPECT_LE(oak.state().lastWatchVideoForRandomOakTime, oak.UnbiasedNow());
    // One second more than the delay of 900 s.
    oak.game.Advance(901);
    EXPECT_TRUE(oak.Visible(std::string(kOak) + "/btnVideoSpin/videoSpinReadyContainer"));
}

// Bean and video oaks never give a rank of bean weight 0 (S in our tables), nor an S skin.
TEST(RandomOak, BeanOaksNeverGiveAZeroWeightRankNorAnSSkin) {
    Oak oak;
    const GameContent& content = *GameInformation::Instance();
    for (const auto& entry : RandomOakRarityTable(content.randomOakInfo.potRandomOakInfo, OpenOakType::Bean))
        EXPECT_GT(entry.weight, 0);
    // A fixed seed gives the same rolls on each run, so the counts below do not make the test fail
    // now and then.
    Random random(99);
    int skins = 0, fishS = 0;
    for (RandomOakTab tab : {RandomOakTab::Pot, RandomOakTab::Accessory, RandomOakTab::Bee})
        for (const RandomOakItem& item : OpenOaks(tab, OpenOakType::Bean, 400, oak.state(), content, random)) {
            std::visit(
                [&](const auto& got) {
                    using T = std::decay_t<decltype(got)>;
                    // A pot gets its rank from its content entry through info(), while the other
                    // kinds carry the rank themselves.
                    if constexpr (std::is_same_v<T, FashionPotData>) EXPECT_NE(got.info()->rarity, RandomOakRarity::S);
                    else EXPECT_NE(got.rarity, RandomOakRarity::S);
                    // Skins are counted so that the S check on them cannot pass just because none
                    // were drawn.
                    if constexpr (std::is_same_v<T, FashionSkinData>) ++skins;
                },
                item);
        }
    EXPECT_GT(skins, 50);
    // The counterpart: gold fish oaks have to give at least one S bee in 400, which shows that S
    // exists and that its absence above comes from the bean weights.
    for (const RandomOakItem& item : OpenOaks(RandomOakTab::Bee, OpenOakType::Fish, 400, oak.state(), content, random))
        fishS += std::get<BeeData>(item).rarity == RandomOakRarity::S;
    EXPECT_GT(fishS, 0) << "gold fish oaks can give S";
}

// The chances popup shows each rank's share of the draw, also for weights that do not add up to 100.
TEST(RandomOak, TheChancesPopupShowsSharesNotRawWeights) {
    Oak oak;
    // A reference into the live tables, changed before the popup opens because its rows are filled
    // from them.
    std::vector<PotRandomInfo>& rows = GameInformation::Instance()->randomOakInfo.potRandomOakInfo.potRandomInfos;
    // The weights add up to 4, so 1 becomes 25.0%, 2 becomes 50.0%, and the two ranks of weight 0
    // get no row.
    const int fish[] = {1, 1, 2, 0, 0};
    for (size_t i = 0; i < rows.size() && i < 5; ++i) rows[i].weightFish = fish[i];
    auto& chances = *PopupRandomOakRarityController::Instance();
    chances.Open();
    oak.game.Advance(0.5);
    std::vector<std::string> shown;
    // Rows may be inactive or lack a label. Skipping those leaves the list the player sees, so a
    // row of 0.0% that stayed visible would make the comparison fail.
    for (const auto& item : chances.itemFishControllers)
        if (item.root && item.root->activeSelf() && item.txtAppearRate) shown.push_back(item.txtAppearRate->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"25.0%", "25.0%", "50.0%"}));
}

// A bee holding more bonus types than the view has pictures shows as many as fit; a pot without a
// garbage bonus shows none.
TEST(RandomOakReward, ShowsTheBonusesThatFitAndNoneThatAreZero) {
    Oak oak;
    auto& reward = *PopupRandomOakRewardController::Instance();
    // A copy, so the bonuses set below never reach the bee the player owns.
    BeeData bee = oak.state().beeDatas.beeDatas.front();
    // One count below the number of pictures and one meant to exceed it. The second must neither
    // read past the pictures nor show more than there are.
    for (size_t count : {size_t{2}, size_t{6}}) {
        SCOPED_TRACE(count);
        // One type repeated is enough, as what matters is how many entries the list has and not
        // which.
        bee.bonusTypes.assign(count, ItemType::Heart);
        reward.Show(bee, false, false);
        oak.game.Advance(0.5);
        int shown = 0;
        for (int i = 0; i < PopupRandomOakRewardController::kBonusPictures; ++i)
            shown += oak.Visible(std::string(kReward) + "/imgBeeRewards" + std::to_string(i));
        EXPECT_EQ(shown, std::min<int>(static_cast<int>(count), PopupRandomOakRewardController::kBonusPictures));
        EXPECT_FALSE(oak.Visible(std::string(kReward) + "/imgTitleRibbon")) << "no title when not asked";
        // Closed between the rounds, so the second count starts from a hidden popup and not from
        // pictures left on by the first.
        oak.game.Back();
        oak.game.Advance(0.5);
    }
    FashionPotData pot = *oak.state().fashionPotDatas->CurrentFashionPot();
    // With the garbage bonus at zero its line has to go, while the heart line of the same pot
    // stays.
    pot.garbageBonus = 0;
    reward.Show(RandomOakItem(pot), false, true);
    oak.game.Advance(0.5);
    EXPECT_TRUE(oak.Visible(std::string(kReward) + "/heartReducePot"));
    EXPECT_FALSE(oak.Visible(std::string(kReward) + "/garbageBonusPot"));
    EXPECT_EQ(oak.Text(std::string(kReward) + "/txtName"), "Clay Pot");
}

// What counts as obtained is the record of collected kinds, not the bees in the hive.
TEST(RandomOakCollections, AKindSoldAwayStaysObtainedAndLockedKindsOpenNothing) {
    Oak oak;
    oak.Open(RandomOakTab::Bee);
    // Written to the record alone, with no bee of kind 3 added, as if it had been sold. It is set
    // before the collection opens, so the cells are built with it.
    oak.state().beeDatas.beeCollected.push_back(3);
    ASSERT_TRUE(oak.game.Tap(std::string(kOak) + "/btnCollection"));
    oak.game.Advance(0.5);
    const std::string cells = "PopupRandomOakBeeCollectionController/cellContainer/";
    EXPECT_TRUE(oak.Visible(cells + "cell3/imgBee")) << "no bee of kind 3 is owned, but it was";
    EXPECT_TRUE(oak.Visible(cells + "cell5/notUnlocked"));
    ASSERT_TRUE(oak.game.Tap(cells + "cell5"));
    oak.game.Advance(0.5);
    // The tap reaches a locked cell but must open no details; the same tap on cell 3 below does,
    // so the absence is not due to a broken tap.
    EXPECT_FALSE(oak.Visible("PopupRandomOakBeeCollectionDetailController"));
    ASSERT_TRUE(oak.game.Tap(cells + "cell3"));
    oak.game.Advance(0.5);
    EXPECT_TRUE(oak.Visible("PopupRandomOakBeeCollectionDetailController"));
    EXPECT_EQ(oak.Text("PopupRandomOakBeeCollectionDetailController/txtName"), "Tulip");
}

// The three kinds of accessory share one grid, so a change of tab has to replace the cells and not
// add to them.
TEST(RandomOakCollections, TheAccessoryTabsRebuildTheirCellsAndTheTabIsKept) {
    Oak oak;
    oak.Open(RandomOakTab::Accessory);
    auto& accessories = *PopupRandomOakAccessoryCollectionController::Instance();
    accessories.Open();
    oak.game.Advance(0.5);
    const size_t hats = GameInformation::Instance()->fashionHatInfos.size();
    // One cell for each hat in the content, whether the player has it or not.
    EXPECT_EQ(accessories.cellControllers.size(), hats);
    accessories.OnTabClicked(FashionTabType::Tail);
    // Checked with no frame in between: the cells are rebuilt inside the tab's click.
    EXPECT_EQ(accessories.cellControllers.size(), GameInformation::Instance()->fashionTailInfos.size());
    oak.game.Back();
    oak.game.Advance(0.5);
    accessories.Open();
    oak.game.Advance(0.5);
    // The chosen tab outlives closing and opening the popup.
    EXPECT_EQ(accessories.currentTab, FashionTabType::Tail);
    // Looks at a cell's picture too, since the tab could be remembered while the grid was filled
    // with hats.
    EXPECT_TRUE(oak.Visible("PopupRandomOakAccessoryCollectionController/cellContainer/cell0/imgTail"));
}

// The popup closed while the oak opens (its clip and routines stop): the screen is not left blocked, the
// oaks paid for are owned, and the next open works.
TEST(RandomOak, ClosedWhileOpeningLeavesNothingBlockedAndKeepsTheItems) {
    Oak oak;
    // Enough for three oaks at 150. The test opens two, so beans are never the reason for a
    // failure.
    oak.state().bean = 450;
    oak.Open(RandomOakTab::Bee);
    const size_t bees = oak.state().beeDatas.beeDatas.size();
    oak.popup().OnOpenBeanClicked();
    // Stops partway through the clip, after the payment and before the reward.
    oak.game.Advance(0.3);
    oak.popup().Close();
    // Time for anything left over from the stopped opening to bring up a reward or keep the mask.
    oak.game.Advance(2);
    EXPECT_FALSE(oak.Visible("BlockInteractionMaskController"));
    EXPECT_FALSE(oak.Visible(kReward));
    EXPECT_EQ(oak.state().beeDatas.beeDatas.size(), bees + 1);
    // The second open shows that the break did not leave the popup busy. The hive then holds one
    // bee from each open.
    oak.Open(RandomOakTab::Bee);
    oak.popup().OnOpenBeanClicked();
    oak.LetTheOakOpen();
    EXPECT_TRUE(oak.Visible(kReward));
    EXPECT_EQ(oak.state().beeDatas.beeDatas.size(), bees + 2);
}
