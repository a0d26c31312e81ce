/*
 * Rolls the reward that each redeem row offers. Init rebuilds the rows from the content, and each
 * row finds its authored entry through rowIndex and keeps a copy of one possible reward.
 */
#include "events/redeem_state.h"

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

const RedeemRewardRowInfo* RedeemRewardRowData::info() const {
    auto& rows = RunningGame::Content().redeemRewardInfo.rowInfos;
    // Null when the index lies outside the content, such as a saved 4 with only 4 rows authored.
    return rowIndex >= 0 && rowIndex < static_cast<int>(rows.size()) ? &rows[rowIndex] : nullptr;
}

void RedeemRewardRowData::RandomReward() {
    const RedeemRewardRowInfo* row = info();
    // Content guarantees at least one possible reward; without one the row keeps what it offers.
    if (!row || row->posibleRewards.empty()) return;
    int pick = RunningGame::Draws().Range(0, static_cast<int>(row->posibleRewards.size()));
    reward = row->posibleRewards[pick];
}

void RedeemRewardData::Init() {
    rowDatas.clear();
    int rows = static_cast<int>(RunningGame::Content().redeemRewardInfo.rowInfos.size());
    for (int index = 0; index < rows; ++index) {
        RedeemRewardRowData row;
        // Must be set before the roll, which looks up its entry by this index; otherwise every row
        // would draw from entry 0.
        row.rowIndex = index;
        row.RandomReward();
        rowDatas.push_back(row);
    }
}

}  // namespace mossle
