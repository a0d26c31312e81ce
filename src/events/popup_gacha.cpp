/*
 * Runs the gacha machine: it takes gold fish, draws a prize, adds it to the player's collections
 * and then shows it. OnGetOneClicked settles the whole trade in one call and keeps the prize in
 * win_; the ball effect plays afterwards, and its closing leads to ShowWin, which only displays.
 * The rows, the odds table and the draw all read the same content and the same view of what the
 * player owns. A third popup lists the full contents of a ball when its row is tapped.
 */
#include "events/popup_gacha.h"

#include <algorithm>

#include "events/gacha_rules.h"
#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "kit/popup_notice.h"
#include "kit/popup_odds.h"
#include "kit/popup_opener.h"
#include "kit/popup_reward.h"
#include "oaks/random_oak_listeners.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/constants.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1000, 1660};
constexpr Vec2 kRowSize{920, 200};
// Rows are 200 high, so a step of 215 leaves 15 between them; changing the height of kRowSize
// means changing this too.
constexpr float kRowStep = 215;
constexpr Vec2 kGetOneSize{480, 140};
constexpr Color kRowBack{0.96f, 0.9f, 0.8f, 1};
constexpr Color kGetOne{0.98f, 0.72f, 0.3f, 1};
constexpr Color kBook{0.45f, 0.74f, 0.45f, 1};
constexpr Color kRedBall{0.98f, 0.82f, 0.8f, 1};
// The effect's tray and ball, in canvas units of the popup.
constexpr float kTrayHalfWidth = 500;
constexpr float kTrayFloor = -520;
constexpr float kTrayWallTop = 260;
constexpr float kBallRadius = 90;

// Built anew for each caller from the current state, so a draw right after a win already takes
// that win into account.
GachaCollections Owned() {
    DataManager& state = DataManager::Instance();
    // Takes the place of the pot list when there are no pot data. Being static, it outlives the
    // call even if the result should refer to it.
    static const std::vector<int> none;
    return {state.fashionPotDatas ? state.fashionPotDatas->collectedFashionPots : none, state.beeDatas.beeDatas,
            state.HasFreeStickerSlot()};
}
// Read from the content at each use, so the check, the charge, the button's label and the ticket
// colour all go by one number.
int Price() { return RunningGame::Content().gachaInfo.ticketRequired; }

// The win applied to the player's collections.
void Apply(const GachaPrize& prize) {
    // Adds the prize without looking for duplicates or room. What may be won is settled earlier,
    // by DrawGacha on the collections from Owned, so this must be given only a prize drawn from
    // the current state.
    DataManager& state = DataManager::Instance();
    switch (prize.type) {
        case GachaRewardType::FashionPot:
            // Only the id of the pot kind is recorded here; no pot item is made.
            if (state.fashionPotDatas) state.fashionPotDatas->collectedFashionPots.push_back(prize.id);
            break;
        case GachaRewardType::Bee: state.beeDatas.AddBee(prize.id); break;
        // The three sticker kinds differ in their pools, not in how they are stored, so they share
        // this branch. A new reward type would also land here unless it gets a case.
        default: state.AddSticker(prize.id); break;
    }
}
}  // namespace

PopupGachaController* PopupGachaController::Create(Engine& engine) {
    // The two helper popups are made along with the main one, since the handlers find them later
    // through Instance().
    PopupGachaEffectController::Create(engine);
    PopupGachaBallRewardController::Create(engine);
    // Lets the daily draw take gacha missions from now on. A list already drawn for the day stays
    // as it is, so this should run before the day's missions are drawn.
    MissionKindsInPlay::Of(engine).kinds.Add(MissionType::GachaShop);
    return MakeHidden(engine, "PopupGachaController");
}

void PopupGachaController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    btnClose = BuildCloseButton(card);
    auto ticket = card.Text("txtTicket", "", 52).Size({400, 80}).Anchor({0.5f, 1}).At({0, -110});
    ticket->fontStyle = FontStyle::Bold;
    txtTicket = ticket;
    card.Image("imgTicket", "emoji:🐠", {70, 70}).Anchor({0.5f, 1}).At({-150, -115})->raycastTarget = false;
    rowContainer = &card.Group("rowContainer", {kRowSize.x, 1100}).Anchor({0.5f, 1}).At({0, -210}).node();
    UiBuilder rows(*rowContainer);
    const auto& balls = RunningGame::Content().gachaInfo.ballInfos;
    // Makes one row per authored ball, once. The row's index is later used to find its ball again
    // in Refresh and OnRowClicked, so the order of ballInfos must not change while the popup
    // exists.
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
        ButtonLook look(kRowBack);
        look.shadow = false;
        auto panel = rows.Button("row" + std::to_string(i), Bind(this, [this, i] { OnRowClicked(i); }), "", kRowSize, look)
                         .Anchor({0.5f, 1})
                         .At({0, -kRowStep * static_cast<float>(i)});
        UiBuilder in = rows.In(panel);
        Row row;
        row.root = &panel.node();
        row.imgBg = in.Image("imgBg", "shape:panel,w=920,h=200,r=28,c=#FFFFFF", kRowSize);
        // The pictures inside a row let taps through, so a tap anywhere on it reaches the row's
        // own button.
        row.imgBg->raycastTarget = false;
        row.imgBall = in.Image("imgBall", "emoji:🔴", {140, 140}).Anchor({0, 0.5f}).At({24, 10});
        row.imgBall->raycastTarget = false;
        auto name = in.Text("txtBallName", "", 30, ui_look::kInk).Anchor({0, 0}).At({4, 6}).Size({190, 44});
        name->ShrinkToFit(18, 30);
        row.txtBallName = name;
        for (int c = 0; c < kRowCells; ++c) {
            // Cells stand 122 apart, starting at 200 to clear the ball and its name: cell 2 is at
            // 444. There are kRowCells of them whatever the ball holds; a longer list is seen in
            // full by tapping the row.
            auto cell = in.Image("cell" + std::to_string(c), "emoji:⭐", {110, 110}).Anchor({0, 0.5f}).At({200 + 122.0f * c, 0});
            cell->raycastTarget = false;
            row.cells.push_back(cell);
        }
        in.Image("btnMore", "emoji:🔍", {70, 70}).Anchor({1, 0.5f}).At({-20, 0})->raycastTarget = false;
        rowControllers.push_back(row);
    }
    btnGetOne = card.Button("btnGetOne", Bind(this, &PopupGachaController::OnGetOneClicked), " ", kGetOneSize,
                            ButtonLook(kGetOne, "emoji:🐠"))
                    .Anchor({0.5f, 0})
                    .At({0, 200});
    KeepOnOneLine(LabelOf(*btnGetOne), kGetOneSize.y);
    BuildOddsButton(card, Bind(this, &PopupGachaController::OnOddsClicked)).Anchor({0.5f, 0}).At({385, 225});
    btnStickerCollection = card.Button("btnStickerCollection", Bind(this, &PopupGachaController::OnStickerCollectionClicked),
                                       " ", {400, 130}, ButtonLook(kBook, "emoji:📒"))
                               .Anchor({0.5f, 0})
                               .At({-215, 40});
    KeepOnOneLine(LabelOf(*btnStickerCollection), 130);
    btnRedeemReward = card.Button("btnRedeemReward", Bind(this, &PopupGachaController::OnRedeemRewardClicked), " ",
                                  {400, 130}, ButtonLook(kBook, "emoji:🎀"))
                          .Anchor({0.5f, 0})
                          .At({215, 40});
    KeepOnOneLine(LabelOf(*btnRedeemReward), 130);
}

// Redraws fish, rows and labels from the current state. It also runs when the win display, the
// sticker book or the redeem popup closes, because the numbers shown here may have changed
// meanwhile.
void PopupGachaController::Refresh() {
    DataManager& state = DataManager::Instance();
    const GameContent& content = RunningGame::Content();
    if (txtTitle) txtTitle->text = Term("UI/gachaTitle");
    if (txtTicket) {
        txtTicket->text = std::to_string(state.goldFish);
        // Strictly below the price: with a price of 10, 9 fish use the warning colour and 10 the
        // normal one.
        txtTicket->color = state.goldFish < Price() ? Constants::notEnoughMoneyTextColor : Constants::normalColor;
    }
    const GachaCollections owned = Owned();
    // Bounded by both lists, so a difference between the rows built and the balls in the content
    // cannot read past either end.
    for (size_t i = 0; i < rowControllers.size() && i < content.gachaInfo.ballInfos.size(); ++i) {
        const GachaBallInfo& ball = content.gachaInfo.ballInfos[i];
        Row& row = rowControllers[i];
        if (row.imgBall) row.imgBall->SetSprite(ball.icon);
        if (row.imgBg) {
            // A ball without a background hides this picture, which leaves the button's own
            // kRowBack colour showing, and no empty name is passed to SetSprite.
            row.imgBg->node().SetActive(!ball.bg.empty());
            if (!ball.bg.empty()) row.imgBg->SetSprite(ball.bg);
        }
        if (row.txtBallName) row.txtBallName->text = ball.ballName;
        const std::vector<std::string> icons = GachaBallIcons(ball, content, owned);
        for (size_t c = 0; c < row.cells.size(); ++c) {
            if (!row.cells[c]) continue;
            // Spare cells are hidden, not removed, because the number of icons can differ at the
            // next redraw.
            row.cells[c]->node().SetActive(c < icons.size());
            if (c < icons.size()) row.cells[c]->SetSprite(icons[c]);
        }
    }
    if (btnGetOne)
        if (Text* label = LabelOf(*btnGetOne)) label->text = Format(Term("UI/gachaGetOne"), Price());
    if (btnStickerCollection)
        if (Text* label = LabelOf(*btnStickerCollection)) label->text = Term("UI/stickerBookTitle");
    if (btnRedeemReward)
        if (Text* label = LabelOf(*btnRedeemReward)) label->text = Term("UI/redeemTitle");
}

void PopupGachaController::OnGetOneClicked() {
    if (!isShown()) return;
    DataManager& state = DataManager::Instance();
    // With too few fish nothing is drawn or charged, and the redraw brings the ticket count and
    // its colour up to date.
    if (!state.CanBuyWithPrice(Price(), ItemType::GoldFish)) {
        Refresh();
        return;
    }
    std::optional<GachaDraw> draw = DrawGacha(RunningGame::Content(), Owned(), RunningGame::Draws());
    if (!draw) {  // nothing left to win: the gold fish stay where they are
        if (auto* notice = PopupNoticeController::instance()) notice->Show("", Term("UI/gachaEmpty"), Term("UI/OKAY"));
        return;
    }
    // Paid and won in one step: the roll only shows what the player already has.
    state.ConsumeItem(Price(), ItemType::GoldFish);
    Apply(draw->prize);
    // This may fire the mission completed event before it returns. Placed after the payment and
    // Apply, it lets listeners see the fish gone and the prize already in the collection.
    if (state.missionData) state.missionData->AddValueToMission(MissionType::GachaShop, 1);
    // Has to be set before the effect opens, as ShowWin runs when the effect closes and takes the
    // prize from here.
    win_ = draw->prize;
    Refresh();
    // Without the effect popup the win is shown straight away, so the player learns the result
    // either way.
    if (auto* effect = PopupGachaEffectController::Instance())
        effect->ShowBall(draw->ball->icon, Bind(this, &PopupGachaController::ShowWin));
    else
        ShowWin();
}

namespace {
// The win as the random oak's reward popup shows an item: the pot kind, or the player's bee of that kind.
std::optional<RandomOakItem> OakItemOf(const GachaPrize& prize) {
    if (prize.type == GachaRewardType::FashionPot) {
        // A display object only: it carries the kind's id and is not added to the player's pots.
        FashionPotData pot;
        pot.infoId = prize.id;
        return pot;
    }
    // Stickers have no form in that popup, so the empty result sends ShowWin to the plain dialog.
    if (prize.type != GachaRewardType::Bee) return std::nullopt;
    // Apply has already run, so the new bee is normally found in the player's list. The bare bee
    // built below covers the case where no bee of that kind is there.
    for (const BeeData& bee : DataManager::Instance().beeDatas.beeDatas)
        if (bee.infoId == prize.id) return bee;
    BeeData bee;
    bee.infoId = prize.id;
    return bee;
}
}  // namespace

void PopupGachaController::ShowWin() {
    auto& oaks = RandomOakListeners::Of(engine());
    // Needs both an item that popup can show and a listener to show it. Stickers, and any prize
    // when no listener is set, go to the plain dialog with the icon kept in win_. Nothing is
    // granted here, so a failure to show costs the player nothing.
    if (std::optional<RandomOakItem> item = OakItemOf(win_); item && oaks.showReward)
        oaks.showReward(*item, false, true, Bind(this, &PopupGachaController::Refresh));
    else if (auto* dialog = PopupRewardController::Instance())
        dialog->Show(0, win_.icon, "", Term("UI/gachaCongrats"), Term("UI/OKAY"), false, true);
    Refresh();
}

void PopupGachaController::OnRowClicked(int row) {
    const auto& balls = RunningGame::Content().gachaInfo.ballInfos;
    // The index was fixed when the row was built, so it is checked against the list as it is now
    // before use.
    if (row < 0 || row >= static_cast<int>(balls.size())) return;
    const GachaBallInfo& ball = balls[static_cast<size_t>(row)];
    if (auto* rewards = PopupGachaBallRewardController::Instance())
        rewards->ShowRewards(GachaBallIcons(ball, RunningGame::Content(), Owned()), ball.ballName,
                             ball.ballType == GachaBallType::Red);
}

void PopupGachaController::OnStickerCollectionClicked() {
    PopupOpener::Of(engine()).Open(PopupKind::StickerCollection, Bind(this, &PopupGachaController::Refresh));
}

void PopupGachaController::OnOddsClicked() {
    auto* odds = PopupOddsController::Instance();
    if (!odds) return;
    const GameContent& content = RunningGame::Content();
    const GachaCollections owned = Owned();
    OddsSection wins{Term("UI/oddsGachaWins"), {}};
    for (const GachaRewardOdds& reward : GachaOdds(content, owned)) {
        // The pool is fetched only for a picture: its first prize stands for the whole group. The
        // chance and the size come from the odds entry.
        const std::vector<GachaPrize> pool = GachaPool(reward.type, content, owned);
        std::string label;
        // The sticker labels are filled with the bounds in their type's name, 1 to 8 and 9 to 16,
        // while the last group gives only its lower bound, 17. There is no default, so a new
        // reward type would get an empty label until it is added.
        switch (reward.type) {
            case GachaRewardType::FashionPot: label = Format(Term("UI/oddsGachaPot"), reward.poolSize); break;
            case GachaRewardType::Bee: label = Format(Term("UI/oddsGachaBee"), reward.poolSize); break;
            case GachaRewardType::Sticker_1_8: label = Format(Term("UI/oddsGachaSticker"), 1, 8); break;
            case GachaRewardType::Sticker_9_16: label = Format(Term("UI/oddsGachaSticker"), 9, 16); break;
            case GachaRewardType::Sticker_17_20: label = Format(Term("UI/oddsGachaStickerFrom"), 17); break;
        }
        wins.rows.push_back({label, pool.empty() ? std::string() : pool.front().icon, reward.chance});
    }
    OddsSection balls{Term("UI/oddsGachaBalls"), {}};
    // Covers only the balls available to this player, and the chances line up with that list by
    // index, so neither may be reordered before the rows are made.
    const std::vector<const GachaBallInfo*> available = GachaAvailableBalls(content, owned);
    const std::vector<double> chances = Weightable::Chances(available);
    for (size_t i = 0; i < available.size(); ++i) balls.rows.push_back({available[i]->ballName, available[i]->icon, chances[i]});
    OddsTable table{Format(Term("UI/oddsOf"), Term("UI/gachaTitle")), {}};
    // When nothing can be won the table stays without sections, so no ball chances appear for a
    // machine that would give nothing.
    if (!wins.rows.empty()) table.sections = {std::move(wins), std::move(balls)};
    odds->ShowOdds(std::move(table));
}

void PopupGachaController::OnRedeemRewardClicked() {
    PopupOpener::Of(engine()).Open(PopupKind::RedeemReward, Bind(this, &PopupGachaController::Refresh));
}

// ---- the ball rolling out ------------------------------------------------------------------------------

PopupGachaEffectController* PopupGachaEffectController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupGachaEffectController");
}

void PopupGachaEffectController::Build(UiBuilder& ui) {
    ui.Image("imgMachine", "emoji:🎰", {520, 520}).At({0, 200})->raycastTarget = false;
    // The tray the ball lands in: a floor and two walls below the machine's mouth.
    auto tray = ui.Group("tray", {kTrayHalfWidth * 2, 10}).At({0, 0});
    auto& edges = tray.node().AddComponent<EdgeCollider2D>();
    // An open line of four points: down the left wall, along the floor and up the right wall. The
    // tray is 1000 wide, reaches from y = 260 to y = -520 and has no lid, so the ball can drop in
    // from above.
    edges.points = {{-kTrayHalfWidth, kTrayWallTop}, {-kTrayHalfWidth, kTrayFloor}, {kTrayHalfWidth, kTrayFloor},
                    {kTrayHalfWidth, kTrayWallTop}};
    edges.friction = 0.6f;
    auto holder = ui.Group("ball", {kBallRadius * 2, kBallRadius * 2}).At(ballStartPosition);
    ball = &holder.node();
    auto& body = ball->AddComponent<Rigidbody2D>();
    // Matches the picture, which is 180 across, so the ball touches the floor where it is seen to
    // touch. Change both together.
    body.radius = kBallRadius;
    body.mass = 1;
    body.restitution = 0.35f;
    body.friction = 0.6f;
    // Continuous collision detection, which keeps a fast ball from passing through the thin edges
    // between two physics steps.
    body.isBullet = true;
    ballBody = &body;
    imgBall = ui.In(holder).Image("imgBall", "emoji:🔴", {180, 180});
    imgBall->raycastTarget = false;
}

void PopupGachaEffectController::ShowBall(const std::string& sprite, Action<> closed) {
    // Whatever way the effect closes, by its timer or earlier, the given action runs through the
    // base popup, so the caller gets to show the win.
    Open(std::move(closed));
    if (imgBall) imgBall->SetSprite(sprite);
    if (ball) ball->SetActive(false);
    // Ends a roll still waiting from an earlier ball; otherwise its timer would close this new
    // showing too soon.
    StopRoutine(roll_);
    roll_ = StartRoutine(Roll(), "gacha ball");
}

Routine PopupGachaEffectController::Roll() {
    co_await WaitSeconds(kBallAfter);
    if (ball) {
        // A fresh body at the machine's mouth, pushed out once; the physics world rolls it from there.
        ball->SetAnchoredPosition(ballStartPosition);
        // Position and turn are reset while the ball is still hidden, because the last roll left
        // it lying somewhere in the tray. Showing it first could flash it at the old spot.
        ball->SetLocalEulerAngles({0, 0, 0});
        ball->SetActive(true);
        // An impulse acts once, not over time, and its effect on speed depends on the mass set in
        // Build: a heavier ball would need a larger value to roll the same way.
        if (ballBody) ballBody->AddForce(ballInitialForce, ForceMode2D::Impulse);
    }
    co_await WaitSeconds(kCloseAfter);
    // Cleared before closing because Close stops whatever roll_ holds, which would otherwise be
    // this very routine while it is still running.
    roll_ = {};
    Close();
}

// Closing early also ends the waiting roll, so its timer cannot fire later and close a popup that
// has been opened again.
void PopupGachaEffectController::Close() {
    StopRoutine(roll_);
    PopupBaseController::Close();
}

// ---- what a ball can give ----------------------------------------------------------------------------------

PopupGachaBallRewardController* PopupGachaBallRewardController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupGachaBallRewardController");
}

void PopupGachaBallRewardController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, {1000, 1300}, "txtTitle", &txtTitle);
    BuildCloseButton(card);
    auto red = card.Panel("redBallBG", kRedBall, {940, 1160}, 32, false).At({0, -40});
    red->raycastTarget = false;
    redBallBG = &red.node();
    cellContainer = &card.Group("cellContainer", {900, 1100}).At({0, -40}).node();
}

void PopupGachaBallRewardController::ShowRewards(const std::vector<std::string>& rewards, const std::string& ballName,
                                                 bool isRedBall) {
    Open();
    if (redBallBG) redBallBG->SetActive(isRedBall);
    if (txtTitle) txtTitle->text = ballName + " " + Term("UI/gachaBallReward");
    UiBuilder cells(*cellContainer);
    constexpr int kColumns = 6;
    // Cells are added only when a list is longer than any shown before, and are kept for reuse: 20
    // rewards followed by 8 make no new cells, and the loop below hides the last 12.
    while (cellControllers.size() < rewards.size()) {
        const int i = static_cast<int>(cellControllers.size());
        // Six columns, counted from the container's top left corner: cell 8 is column 2, row 1, at
        // x = 320 and y = -165. The sixth column ends at 875, inside the width of 900.
        auto cell = cells.Image("cell" + std::to_string(i), "emoji:⭐", {120, 120})
                        .Anchor({0, 1})
                        .At({30 + 145.0f * static_cast<float>(i % kColumns), -20 - 145.0f * static_cast<float>(i / kColumns)});
        cell->raycastTarget = false;
        cellControllers.push_back(cell);
    }
    for (size_t i = 0; i < cellControllers.size(); ++i) {
        if (!cellControllers[i]) continue;
        cellControllers[i]->node().SetActive(i < rewards.size());
        if (i < rewards.size()) cellControllers[i]->SetSprite(rewards[i]);
    }
}

}  // namespace mossle
