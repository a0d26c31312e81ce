#pragma once
// Redeem rewards: authored sticker sets with their possible rewards, and the saved reward each row
// offers now.

#include <optional>
#include <vector>

#include "album/sticker_state.h"
#include "records/shared_records.h"

namespace mossle {

struct RedeemRewardRowInfo {
    std::vector<int> stickerIds;          // distinct sticker kinds of the set
    std::vector<ItemData> posibleRewards;

    template <class V>
    void Visit(V& v) {
        v("stickerIds", stickerIds);
        v("posibleRewards", posibleRewards);
    }
};

struct RedeemRewardInfo {
    std::vector<RedeemRewardRowInfo> rowInfos;

    template <class V>
    void Visit(V& v) {
        v("rowInfos", rowInfos);
    }
};

struct RedeemRewardRowData {
    int rowIndex = 0;  // position of its entry in rowInfos
    ItemData reward;   // the reward offered now (its own copy)

    template <class V>
    void Visit(V& v) {
        v("rowIndex", rowIndex);
        v("reward", reward);
    }

    const RedeemRewardRowInfo* info() const;
    // Offers one of the row's possible rewards, picked uniformly.
    void RandomReward();
    // How many of the set's stickers the book holds (each kind counted once).
    int OwnedCount(const std::vector<StickerData>& book) const;
    // The book holds every sticker of the set (a row whose entry the content lacks never does).
    bool CanRedeem(const std::vector<StickerData>& book) const;
    // Checked at the moment of the redeem: the reward offered, after the first slot holding each sticker
    // of the set was emptied and a new reward rolled; none when the set is not complete any more.
    std::optional<ItemData> Redeem(std::vector<StickerData>& book);
};

struct RedeemRewardData {
    std::vector<RedeemRewardRowData> rowDatas;

    template <class V>
    void Visit(V& v) {
        v("rowDatas", rowDatas);
    }

    // One row per authored row, in order, each with a rolled reward.
    void Init();
};

}  // namespace mossle
