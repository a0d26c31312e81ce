/*
 * Holds the rules of a redeem row: which content entry it stands for, when its sticker set is
 * complete, and what changes when it is redeemed. The entry is looked up afresh by the row's index
 * each time, so a row without one counts nothing and cannot be redeemed.
 */
#include "events/redeem_state.h"

#include <algorithm>

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

const RedeemRewardRowInfo* RedeemRewardRowData::info() const {
    auto& rows = RunningGame::Content().redeemRewardInfo.rowInfos;
    return rowIndex >= 0 && rowIndex < static_cast<int>(rows.size()) ? &rows[rowIndex] : nullptr;
}

void RedeemRewardRowData::RandomReward() {
    const RedeemRewardRowInfo* row = info();
    // Content guarantees at least one possible reward; without one the row keeps what it offers.
    if (!row || row->posibleRewards.empty()) return;
    int pick = RunningGame::Draws().Range(0, static_cast<int>(row->posibleRewards.size()));
    reward = row->posibleRewards[pick];
}

namespace {
// Points into the book itself, so writing through the result changes the real slot.
StickerData* FirstSlotHolding(std::vector<StickerData>& book, int id) {
    auto slot = std::find_if(book.begin(), book.end(), [id](const StickerData& s) { return s.holdsSticker() && s.stickerId == id; });
    return slot == book.end() ? nullptr : &*slot;
}
}  // namespace

int RedeemRewardRowData::OwnedCount(const std::vector<StickerData>& book) const {
    const RedeemRewardRowInfo* row = info();
    if (!row) return 0;
    int owned = 0;
    // Counts ids, not copies: three copies of one sticker still add 1.
    for (int id : row->stickerIds)
        owned += std::any_of(book.begin(), book.end(), [id](const StickerData& s) { return s.holdsSticker() && s.stickerId == id; });
    return owned;
}

bool RedeemRewardRowData::CanRedeem(const std::vector<StickerData>& book) const {
    const RedeemRewardRowInfo* row = info();
    // The check for an empty set matters because 0 owned of 0 would otherwise pass.
    return row && !row->stickerIds.empty() && OwnedCount(book) == static_cast<int>(row->stickerIds.size());
}

std::optional<ItemData> RedeemRewardRowData::Redeem(std::vector<StickerData>& book) {
    if (!CanRedeem(book)) return std::nullopt;
    // Copied before the reroll, which may overwrite reward.
    const ItemData paid = reward;
    RandomReward();
    // info() is not null here, since CanRedeem has passed. One slot is emptied for each listed id,
    // so a spare copy stays.
    for (int id : info()->stickerIds)
        if (StickerData* slot = FirstSlotHolding(book, id)) slot->stickerId = StickerData::kRemoved;
    return paid;
}

void RedeemRewardData::Init() {
    rowDatas.clear();
    int rows = static_cast<int>(RunningGame::Content().redeemRewardInfo.rowInfos.size());
    for (int index = 0; index < rows; ++index) {
        RedeemRewardRowData row;
        row.rowIndex = index;
        // Needs rowIndex set first, since info() reads it.
        row.RandomReward();
        rowDatas.push_back(row);
    }
}

}  // namespace mossle
