/*
 * Draws each saved redeem row as stickers, a reward and a button, and pays the reward when a
 * complete set is tapped. Row widgets are made once and matched to the saved rows by index; a
 * refresh adds the ones still lacking and then fills them all again from the state. The tap
 * handler leaves the completeness check and the removal of stickers to the saved row, hands the
 * returned item to the reward path, and redraws.
 */
#include "events/popup_redeem_reward.h"

#include <algorithm>
#include <string>

#include "album/sticker_state.h"
#include "events/redeem_state.h"
#include "kit/popup_reward.h"
#include "kit/rewards.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1000, 1640};
constexpr Vec2 kRowSize{920, 250};
constexpr float kRowStep = 270;
constexpr Vec2 kButtonSize{210, 110};
constexpr Color kRowBack{0.96f, 0.9f, 0.8f, 1};
constexpr Color kGet{0.45f, 0.74f, 0.45f, 1};
constexpr Color kGetDisabled{0.75f, 0.71f, 0.66f, 1};

RedeemRewardData& Redeem() { return DataManager::Instance().redeemRewardData; }
// Without loaded content a row gets 4 cells; a configured 0 or less still gives 1.
int CellCount() {
    auto* content = GameInformation::Instance();
    return std::max(content ? content->sceneSettings().popupRedeemRewardRowController.cellCount : 4, 1);
}
// A matching id alone is not enough: the slot must also report that it holds a sticker.
bool Owns(const std::vector<StickerData>& book, int id) {
    return std::any_of(book.begin(), book.end(), [id](const StickerData& s) { return s.holdsSticker() && s.stickerId == id; });
}
}  // namespace

PopupRedeemRewardController* PopupRedeemRewardController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupRedeemRewardController");
}

void PopupRedeemRewardController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    BuildCloseButton(card);
    rowContainer = &card.Group("rowContainer", {kRowSize.x, kCardSize.y - 200}).At({0, -40}).node();
}

// Makes the widgets with placeholder pictures and blank texts; FillRow gives them their content.
// The index fixes the row's place, its name and the saved row its button redeems, so it must equal
// the row's position in rowControllers.
void PopupRedeemRewardController::MakeRow(int index) {
    UiBuilder in(*rowContainer);
    auto panel = in.Panel("row" + std::to_string(index), kRowBack, kRowSize, 28, false)
                     .Anchor({0.5f, 1})
                     .At({0, -kRowStep * static_cast<float>(index)});
    panel->raycastTarget = false;
    UiBuilder rowIn = in.In(panel);
    Row row;
    row.root = &panel.node();
    for (int i = 0; i < CellCount(); ++i) {
        // Cells are 110 wide and step by 118, which leaves 8 between them: their left edges are at
        // 24, 142, 260 and 378.
        auto cell = rowIn.Image("cell" + std::to_string(i), "shape:circle,d=64,c=#FFFFFF", {110, 110})
                        .Anchor({0, 1})
                        .At({24 + 118.0f * static_cast<float>(i), -24});
        cell->raycastTarget = false;
        auto icon = rowIn.In(cell).Image("imgIcon", "emoji:⭐", {96, 96});
        icon->raycastTarget = false;
        row.cells.push_back(icon);
    }
    auto count = rowIn.Text("txtStickerQuantity", "", 38, ui_look::kInk, TextAnchor::MiddleLeft)
                     .Anchor({0, 0})
                     .At({24, 20})
                     .Size({460, 70});
    count->ShrinkToFit(22, 38);
    row.txtStickerQuantity = count;
    row.imgReward = rowIn.Image("imgReward", "emoji:🫘", {100, 100}).Anchor({1, 1}).At({-150, -20});
    row.imgReward->raycastTarget = false;
    auto quantity = rowIn.Text("txtRewardQuantity", "", 40).Anchor({1, 1}).At({-20, -40}).Size({130, 60});
    quantity->fontStyle = FontStyle::Bold;
    quantity->ShrinkToFit(22, 40);
    row.txtRewardQuantity = quantity;
    row.btnGetReward = rowIn.Button("btnGetReward", Bind(this, [this, index] { OnGetRewardClicked(index); }), " ",
                                    kButtonSize, ButtonLook(kGet))
                           .Anchor({1, 0})
                           .At({-24, 18});
    // Takes the same place as btnGetReward, and FillRow activates one of the two. This one has no
    // action and cannot be pressed.
    row.btnGetRewardDisabled =
        rowIn.Button("btnGetRewardDisabled", Action<>{}, " ", kButtonSize, ButtonLook(kGetDisabled)).Anchor({1, 0}).At({-24, 18});
    row.btnGetRewardDisabled->interactable = false;
    for (Button* button : {row.btnGetReward.get(), row.btnGetRewardDisabled.get()})
        KeepOnOneLine(LabelOf(*button), kButtonSize.y);
    rowControllers.push_back(row);
}

void PopupRedeemRewardController::Refresh() {
    if (txtTitle) txtTitle->text = Term("UI/redeemTitle");
    // Only the missing rows are made, so reopening reuses the widgets: with 3 rows built and 5
    // saved, rows 3 and 4 are added.
    const int saved = static_cast<int>(Redeem().rowDatas.size());
    while (static_cast<int>(rowControllers.size()) < saved && rowContainer) MakeRow(static_cast<int>(rowControllers.size()));
    for (int i = 0; i < static_cast<int>(rowControllers.size()); ++i) FillRow(i);
}

void PopupRedeemRewardController::FillRow(int index) {
    Row& row = rowControllers[static_cast<size_t>(index)];
    const auto& rows = Redeem().rowDatas;
    // Stays null when there are more row widgets than saved rows; the row is then hidden, as it is
    // when the content has no entry for it.
    const RedeemRewardRowData* data = index < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
    const RedeemRewardRowInfo* info = data ? data->info() : nullptr;
    if (row.root) row.root->SetActive(info != nullptr);
    if (!info) return;
    const std::vector<StickerData>& book = DataManager::Instance().stickerDatas;
    if (row.imgReward)
        if (const ItemInfo* item = data->reward.info()) row.imgReward->SetSprite(item->icon);
    if (row.txtRewardQuantity) row.txtRewardQuantity->text = std::to_string(data->reward.quantity);
    for (size_t i = 0; i < row.cells.size(); ++i) {
        Image* icon = row.cells[i].get();
        if (!icon) continue;
        // The icon sits inside its round backing, so hiding the parent hides both. A set of 3 in a
        // row of 4 cells hides the last one.
        Node& cell = *icon->node().parent();
        const bool used = i < info->stickerIds.size();
        cell.SetActive(used);
        if (!used) continue;
        const int id = info->stickerIds[i];
        const StickerInfo* kind = RunningGame::Content().FindStickerInfo(id);
        if (kind) icon->SetSprite(kind->icon);
        icon->color = Owns(book, id) ? Color::White() : Color{1, 1, 1, 0.5f};
    }
    // Asks the same check that Redeem runs at the tap, so the button shown and the outcome agree
    // as long as the book is unchanged.
    const bool complete = data->CanRedeem(book);
    if (row.btnGetReward) row.btnGetReward->node().SetActive(complete);
    if (row.btnGetRewardDisabled) row.btnGetRewardDisabled->node().SetActive(!complete);
    for (Button* button : {row.btnGetReward.get(), row.btnGetRewardDisabled.get()})
        if (Text* label = button ? LabelOf(*button) : nullptr) label->text = Term("UI/redeemGet");
    if (row.txtStickerQuantity)
        row.txtStickerQuantity->text =
            Format(Term("UI/redeemStickers"), data->OwnedCount(book), static_cast<int>(info->stickerIds.size()));
}

void PopupRedeemRewardController::OnGetRewardClicked(int index) {
    if (!isShown()) return;
    auto& rows = Redeem().rowDatas;
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    // Redeem changes both the book and the row, and hands back the reward that was on offer before
    // its reroll. An empty result means the set was not complete, and nothing is given.
    std::optional<ItemData> paid = rows[static_cast<size_t>(index)].Redeem(DataManager::Instance().stickerDatas);
    if (paid) {
        RewardOptions options;
        options.dialog = true;
        Rewards::Give(paid->type, paid->quantity, RewardFrom{node().position(), "a redeemed sticker set"}, options);
    }
    Refresh();  // every row: another set may have lost a sticker it shared
}

}  // namespace mossle
