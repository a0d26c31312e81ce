// Redeem rewards played through the real game: a set shown as far as the book holds it, a redeem that
// pays and takes the first copies out of the book, and two sets sharing a sticker.

#include <gtest/gtest.h>

#include <set>

#include "album/sticker_state.h"
#include "events/popup_redeem_reward.h"
#include "events/redeem_state.h"
#include "harness/label_fit.h"
#include "kit/dialog_test_support.h"
#include "plants/plant_state.h"
#include "platform/services/localization.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// Boots the game and creates the popup without opening it, so a test can first fill the book or
// edit the sets.
struct Redeeming {
    TestGame game;
    PopupRedeemRewardController* popup = nullptr;

    explicit Redeeming(TestGame::Options options = {}) : game(options) {
        game.Frames(2);
        popup = PopupRedeemRewardController::Create(game.engine());
    }
    // A slot keeps its index through a redeem: a sticker taken out is marked kRemoved, not erased,
    // so tests can name slots by the order in which Own added them.
    std::vector<StickerData>& book() { return game.state().stickerDatas; }
    RedeemRewardRowData& row(int i) { return game.state().redeemRewardData.rowDatas[static_cast<size_t>(i)]; }
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) game.state().AddSticker(id);
    }
    void Open() {
        popup->Open();
        game.Advance(0.5);
    }
    std::string Path(int row, const std::string& part) {
        return "PopupRedeemRewardController/rowContainer/row" + std::to_string(row) + "/" + part;
    }
    // The sum grows by the reward's quantity whichever of the three is credited, so a test need
    // not look at which kind was on offer.
    int Total() { return game.state().bean + game.state().goldFish + game.state().waterData.water; }
};

}  // namespace

TEST(RedeemRewards, ARowOneStickerShortShowsItFadedAndItsButtonDisabled) {
    Redeeming screen;
    const auto& set = screen.row(0).info()->stickerIds;
    ASSERT_EQ(set.size(), 4u);
    // set[2] is left out, so 3 of 4 are held, and cell 2 is the one expected at half alpha while
    // cell 1 stays opaque.
    screen.Own({set[0], set[1], set[3]});
    screen.Open();
    EXPECT_EQ(TextOf(screen.game, screen.Path(0, "txtStickerQuantity")), "Stickers: 3/4");
    EXPECT_TRUE(Visible(screen.game, screen.Path(0, "btnGetRewardDisabled")));
    EXPECT_FALSE(Visible(screen.game, screen.Path(0, "btnGetReward")));
    EXPECT_FLOAT_EQ(screen.popup->rowControllers[0].cells[2]->color.a, 0.5f);
    EXPECT_FLOAT_EQ(screen.popup->rowControllers[0].cells[1]->color.a, 1.0f);
}

TEST(RedeemRewards, ARedeemPaysTakesTheFirstCopiesOutAndRollsTheNextReward) {
    Redeeming screen;
    const std::vector<int> set = screen.row(0).info()->stickerIds;
    screen.Own({set[0]});
    // The book now reads set[0], set[0], set[1], set[2], set[3]. The redeem takes slots 0, 2, 3
    // and 4, and the spare copy left in slot 1 is why the row then counts 1/4.
    screen.Own({set[0], set[1], set[2], set[3]});  // slots 0 and 1 hold the first sticker
    screen.Open();
    ASSERT_TRUE(Visible(screen.game, screen.Path(0, "btnGetReward")));
    // Copied before the tap, because the redeem puts the next reward in the same field.
    const ItemData offered = screen.row(0).reward;
    const int before = screen.Total();
    ASSERT_TRUE(screen.game.Tap(screen.Path(0, "btnGetReward")));
    EXPECT_EQ(screen.Total() - before, offered.quantity) << "credited at once";
    EXPECT_EQ(screen.book()[0].stickerId, StickerData::kRemoved) << "the first copy goes";
    EXPECT_EQ(screen.book()[1].stickerId, set[0]) << "the second stays";
    for (int slot = 2; slot <= 4; ++slot) EXPECT_EQ(screen.book()[static_cast<size_t>(slot)].stickerId, StickerData::kRemoved);
    const auto& possible = screen.row(0).info()->posibleRewards;
    // Only membership in the possible rewards is checked, so a roll that repeats the old reward
    // passes too.
    EXPECT_NE(std::find(possible.begin(), possible.end(), screen.row(0).reward), possible.end());
    EXPECT_EQ(TextOf(screen.game, screen.Path(0, "txtStickerQuantity")), "Stickers: 1/4");
    EXPECT_TRUE(Visible(screen.game, screen.Path(0, "btnGetRewardDisabled")));
}

TEST(RedeemRewards, TwoSetsSharingOneCopyPayOnlyOnce) {
    Redeeming screen;
    auto& rows = const_cast<GameContent&>(RunningGame::Content()).redeemRewardInfo.rowInfos;
    rows[1].stickerIds = {rows[0].stickerIds[0], 6, 7, 8};  // the first sticker in both sets
    // Slots 0 to 3 complete the first set, slots 4 to 6 hold 6, 7 and 8, and the second set also
    // needs slot 0.
    screen.Own({rows[0].stickerIds[0], rows[0].stickerIds[1], rows[0].stickerIds[2], rows[0].stickerIds[3], 6, 7, 8});
    screen.Open();
    ASSERT_TRUE(Visible(screen.game, screen.Path(0, "btnGetReward")));
    // Each row counts against the whole book and reserves nothing, so the one shared copy
    // completes both sets.
    ASSERT_TRUE(Visible(screen.game, screen.Path(1, "btnGetReward")));
    ASSERT_TRUE(screen.game.Tap(screen.Path(0, "btnGetReward")));
    EXPECT_TRUE(Visible(screen.game, screen.Path(1, "btnGetRewardDisabled"))) << "every row is drawn again";
    const int before = screen.Total();
    // Called directly because the row now shows its disabled button. The handler has to count the
    // stickers again itself: the second set is down to 3 of 4.
    screen.popup->OnGetRewardClicked(1);  // a tap that was already on its way
    EXPECT_EQ(screen.Total(), before);
    EXPECT_EQ(screen.book()[4].stickerId, 6) << "the second set keeps its stickers";
}

TEST(RedeemRewards, ReadsInEveryLanguage) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        TestGame::Options options;
        options.lang = lang;
        Redeeming screen(options);
        screen.Own({1, 2, 3, 4});
        screen.Open();
        // Comparing with an empty list instead of asking empty() makes a failure print the labels
        // that do not fit.
        EXPECT_EQ(OverflowingLabels(screen.game.engine().layer(Layer::Popups)), std::vector<std::string>{});
        EXPECT_EQ(screen.game.engine().Get<Localization>().missingTerms(), std::set<std::string>{});
    }
}
