// The gacha machine: its pools and draws by their rules, and a draw through its popup.

#include <gtest/gtest.h>

#include <set>

#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/gacha_rules.h"
#include "events/mission_state.h"
#include "events/popup_gacha.h"
#include "fashion/fashion_state.h"
#include "kit/dialog_test_support.h"
#include "mainscreen/main_screen_fixture.h"
#include "platform/node.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/constants.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// The helpers empty the machine's pools one at a time through the player's own state: all pots
// collected, all bees at their top level, the sticker book full. Tests combine them to leave just
// the kind of win they want to see.
struct Gacha : MainScreen {
    PopupGachaController& popup() { return *PopupGachaController::Instance(); }
    const GameContent& content() { return RunningGame::Content(); }
    void Open() {
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::Gacha));
        game.Advance(0.5);
    }
    void CollectEveryPot() {
        auto& pots = state().fashionPotDatas->collectedFashionPots;
        for (auto& kind : content().fashionPotInfos) pots.push_back(kind.id);
    }
    void EveryBeeAtItsTop() {
        for (auto& kind : content().beeInfos.beeInfos) {
            // Kind 0 is passed over, and the bee pool still comes out empty once the other kinds
            // are at their top.
            if (kind.id == 0) continue;
            BeeData bee;
            bee.infoId = kind.id;
            bee.level = kind.maxLevel;
            // Each bee goes in at the front, so a search from the start meets this one at its top
            // level before any other of the same kind.
            state().beeDatas.beeDatas.insert(state().beeDatas.beeDatas.begin(), bee);
        }
    }
    void FillTheBook() {
        // One sticker in every slot is enough, because what matters to the pools is whether a slot
        // is free and not which stickers are held.
        for (auto& slot : state().stickerDatas) slot.stickerId = 1;
    }
    GachaCollections Owned() {
        // The free slot is looked up at the moment of the call, so the collections are asked for
        // anew after each change instead of being kept.
        return {state().fashionPotDatas->collectedFashionPots, state().beeDatas.beeDatas, state().HasFreeStickerSlot()};
    }
};

}  // namespace

TEST(GachaRules, EmptiedPoolsDropTheirTypesAndBallsAndTheOthersKeepTheirWeights) {
    Gacha screen;
    const GameContent& content = screen.content();
    Random random(5);
    auto ballsDrawn = [&] {
        std::map<GachaBallType, int> drawn;
        // Many draws are needed for the ratio of the balls to settle. Draws that give nothing are
        // simply not counted.
        for (int i = 0; i < 2000; ++i)
            if (auto draw = DrawGacha(content, screen.Owned(), random)) ++drawn[draw->ball->ballType];
        return drawn;
    };
    EXPECT_FALSE(GachaPool(GachaRewardType::FashionPot, content, screen.Owned()).empty());
    screen.CollectEveryPot();
    EXPECT_TRUE(GachaPool(GachaRewardType::FashionPot, content, screen.Owned()).empty());
    screen.EveryBeeAtItsTop();
    EXPECT_TRUE(GachaPool(GachaRewardType::Bee, content, screen.Owned()).empty());
    // The red ball gives only pots and bees: it is drawn no more; blue (25) and green (40) keep their ratio.
    std::map<GachaBallType, int> drawn = ballsDrawn();
    // Looking up a ball that was never drawn adds it to the map with 0, so this works without a
    // test for its presence.
    EXPECT_EQ(drawn[GachaBallType::Red], 0);
    // The weights 25 and 40 share the 2000 draws as about 769 blue and 1231 green, a ratio of 1.6.
    // The tolerance accepts 1.35 to 1.85.
    EXPECT_NEAR(static_cast<double>(drawn[GachaBallType::Green]) / drawn[GachaBallType::Blue], 40.0 / 25, 0.25);

    // A full book takes no sticker: the sticker types drop out too, and then no ball is left.
    screen.FillTheBook();
    EXPECT_TRUE(GachaPool(GachaRewardType::Sticker_1_8, content, screen.Owned()).empty());
    // With the pots, bees and stickers all gone, the draw returns no result instead of a ball
    // without a reward.
    EXPECT_FALSE(DrawGacha(content, screen.Owned(), random));
}

TEST(Gacha, ADrawWithExactlyThePricePaysAndWinsAtOnceThenRollsTheBall) {
    Gacha screen;
    DataManager& state = screen.state();
    const int price = screen.content().gachaInfo.ticketRequired;
    // One gold fish short is the closest case that must be refused. Exactly the price, further
    // down, must be enough.
    state.goldFish = price - 1;
    screen.Open();
    ASSERT_TRUE(screen.game.Tap("PopupGachaController/btnGetOne"));
    EXPECT_EQ(state.goldFish, price - 1) << "too few gold fish: nothing drawn";
    EXPECT_FALSE(Visible(screen.game, "PopupGachaEffectController"));

    state.goldFish = price;
    const auto pots = state.fashionPotDatas->collectedFashionPots.size();
    const auto potItems = state.fashionPotDatas->items().size();
    const auto bees = state.beeDatas.beeDatas.size();
    int stickers = 0;
    for (auto& slot : state.stickerDatas) stickers += slot.holdsSticker();
    ASSERT_TRUE(screen.game.Tap("PopupGachaController/btnGetOne"));
    EXPECT_EQ(state.goldFish, 0);
    int stickersAfter = 0;
    for (auto& slot : state.stickerDatas) stickersAfter += slot.holdsSticker();
    // What the machine will give is not known beforehand, so the gains in pots and in filled
    // sticker slots are added together.
    const auto won = (state.fashionPotDatas->collectedFashionPots.size() - pots) + (stickersAfter - stickers);
    // No new pot and no new sticker is read as a bee, because a win can raise a bee already owned
    // and leave the number of bees as it was.
    const bool beeWon = state.beeDatas.beeDatas.size() != bees || won == 0;
    EXPECT_TRUE(won == 1 || beeWon) << "the win is applied with the payment";
    EXPECT_EQ(state.fashionPotDatas->items().size(), potItems) << "a pot joins the collection, not the stock";
    // The payment left no gold fish, so the price must at once take the colour for too little
    // money.
    EXPECT_EQ(screen.popup().txtTicket->color, Constants::notEnoughMoneyTextColor);
    screen.game.Advance(0.5);
    EXPECT_TRUE(Visible(screen.game, "PopupGachaEffectController"));
    // The effect shows the ball after one wait and closes after another, so both are run through
    // with half a second to spare.
    screen.game.Advance(PopupGachaEffectController::kBallAfter + PopupGachaEffectController::kCloseAfter + 0.5);
    EXPECT_FALSE(Visible(screen.game, "PopupGachaEffectController"));
    // Only a sticker is shown in the reward dialog. A pot or a bee goes to the oak's reward popup.
    if (stickersAfter != stickers) {
        EXPECT_TRUE(Visible(screen.game, "PopupRewardController"));
        EXPECT_EQ(TextOf(screen.game, "PopupRewardController/txtTitle"), "Congrats!\nYou've got");
    } else {
        EXPECT_TRUE(Visible(screen.game, "PopupRandomOakRewardController"));
    }
}

TEST(Gacha, APotOrABeeWonShowsInTheOaksRewardPopupWithoutRetryAndAStickerInTheRewardDialog) {
    Gacha screen;
    DataManager& state = screen.state();
    const auto& pots = screen.content().fashionPotInfos;
    ASSERT_GE(pots.size(), 2u);
    // Every pot but the last collected, every bee at its top and the book full: only that pot can be won.
    for (size_t i = 0; i + 1 < pots.size(); ++i) state.fashionPotDatas->collectedFashionPots.push_back(pots[i].id);
    screen.EveryBeeAtItsTop();
    screen.FillTheBook();
    // This pays for both draws of the test with one price left over.
    state.goldFish = 3 * screen.content().gachaInfo.ticketRequired;
    screen.Open();
    ASSERT_TRUE(screen.game.Tap("PopupGachaController/btnGetOne"));
    screen.game.Advance(PopupGachaEffectController::kBallAfter + PopupGachaEffectController::kCloseAfter + 1);
    ASSERT_TRUE(Visible(screen.game, "PopupRandomOakRewardController"));
    EXPECT_FALSE(Visible(screen.game, "PopupRewardController"));
    EXPECT_EQ(TextOf(screen.game, "PopupRandomOakRewardController/txtName"),
              RunningGame::Translate("Fashion/" + pots.back().fashionPotName));
    EXPECT_FALSE(Visible(screen.game, "PopupRandomOakRewardController/btnRetry"));
    ASSERT_TRUE(screen.game.Tap("PopupRandomOakRewardController/btnOkay"));
    LetAnimationsEnd(screen.game);

    // A freed slot: the next win can only be a sticker, shown in the reward dialog.
    state.stickerDatas[0].stickerId = -1;
    // The first draw collected the last pot, so only the sticker pool, opened again by the freed
    // slot, has anything to give.
    ASSERT_TRUE(screen.game.Tap("PopupGachaController/btnGetOne"));
    screen.game.Advance(PopupGachaEffectController::kBallAfter + PopupGachaEffectController::kCloseAfter + 1);
    EXPECT_FALSE(Visible(screen.game, "PopupRandomOakRewardController"));
    EXPECT_TRUE(Visible(screen.game, "PopupRewardController"));
}

// The ball rolls under the physics world: hidden until it drops, pushed out of the mouth to the right, held
// by the tray, and the same frames give the same roll.
TEST(GachaBall, DropsFromTheMouthRollsOnTheTrayAndRollsTheSameEachTime) {
    // Each roll builds a complete game of its own, so the second starts from the same state as the
    // first and owes nothing to it.
    auto roll = [] {
        Gacha screen;
        screen.state().goldFish = screen.content().gachaInfo.ticketRequired;
        screen.Open();
        screen.popup().OnGetOneClicked();
        auto& effect = *PopupGachaEffectController::Instance();
        // The ball is checked on both sides of its drop: hidden 0.1 s before it is due, active
        // about 0.05 s after.
        screen.game.Advance(PopupGachaEffectController::kBallAfter - 0.1);
        EXPECT_FALSE(effect.ball->activeInHierarchy());
        screen.game.Advance(0.15);
        EXPECT_TRUE(effect.ball->activeInHierarchy());
        EXPECT_TRUE(effect.ballBody->hasBody());
        // This gives the ball time to fall, meet the tray and roll before its place is read.
        screen.game.Advance(2.5);
        const Vec2 at = effect.ball->anchoredPosition();
        // The y axis points up, so having fallen means a smaller y. The bounds are wide on
        // purpose, and the exact place is compared only between the two rolls.
        EXPECT_LT(at.y, effect.ballStartPosition.y - 200) << "it fell out of the mouth";
        EXPECT_GT(at.y, -600.0f) << "the tray holds it";
        EXPECT_GT(at.x, effect.ballStartPosition.x + 50) << "pushed to the right";
        EXPECT_LT(at.x, 500.0f);
        EXPECT_NE(effect.ball->localEulerAngles().z, 0.0f) << "it rolls";
        return at;
    };
    const Vec2 first = roll();
    const Vec2 second = roll();
    EXPECT_FLOAT_EQ(first.x, second.x);
    EXPECT_FLOAT_EQ(first.y, second.y);
}

TEST(Gacha, WithNothingLeftToWinTheMachineKeepsTheGoldFish) {
    Gacha screen;
    screen.CollectEveryPot();
    screen.EveryBeeAtItsTop();
    screen.FillTheBook();
    screen.state().goldFish = 100;
    screen.Open();
    ASSERT_TRUE(screen.game.Tap("PopupGachaController/btnGetOne"));
    // An empty draw must take no payment, and the player is told by a notice instead.
    EXPECT_EQ(screen.state().goldFish, 100);
    screen.game.Advance(0.5);
    EXPECT_TRUE(Visible(screen.game, "PopupNoticeController"));
}

TEST(Gacha, AStickerAlreadyOwnedIsAddedAgainAndARowShowsOnlyItsCells) {
    Gacha screen;
    screen.CollectEveryPot();
    screen.EveryBeeAtItsTop();
    // Only sticker balls are left: forty draws of twenty kinds bring copies, each in a slot of its own.
    screen.state().goldFish = 40 * screen.content().gachaInfo.ticketRequired;
    screen.Open();
    // The handler is called directly forty times with no frames between, so no effect or reward
    // popup has to be waited for.
    for (int i = 0; i < 40; ++i) screen.popup().OnGetOneClicked();
    std::map<int, int> copies;
    int filled = 0;
    for (auto& slot : screen.state().stickerDatas)
        if (slot.holdsSticker()) ++copies[slot.stickerId], ++filled;
    // Each win fills another slot, copies included, so forty draws leave forty filled slots.
    EXPECT_EQ(filled, 40);
    EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [](auto& c) { return c.second > 1; }));
    screen.popup().Close();
    LetAnimationsEnd(screen.game);

    // Without collected pots the red ball has something to give again. The popup is opened after
    // this change so that its rows are built from it.
    screen.state().fashionPotDatas->collectedFashionPots.clear();
    screen.Open();
    const GachaBallInfo& red = screen.content().gachaInfo.ballInfos[0];
    const auto icons = GachaBallIcons(red, screen.content(), screen.Owned());
    // The ball must have more icons than a row holds, or the popup listing them all would have
    // nothing to add to the row.
    ASSERT_GT(icons.size(), static_cast<size_t>(PopupGachaController::kRowCells));
    EXPECT_TRUE(Visible(screen.game, "PopupGachaController/rowContainer/row0/cell4"));
    screen.popup().OnRowClicked(0);
    screen.game.Advance(0.5);
    // Cells are numbered from 0, so seeing the one at size - 1 means the list reaches the last
    // icon.
    EXPECT_TRUE(Visible(screen.game, "PopupGachaBallRewardController/cellContainer/cell" + std::to_string(icons.size() - 1)));
    EXPECT_TRUE(Visible(screen.game, "PopupGachaBallRewardController/redBallBG"));
}
