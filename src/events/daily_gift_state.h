#pragma once
// The daily gift: the authored cycle of days with their possible rewards, and the saved streak with
// what was already given today.

#include <vector>

#include "platform/date_time.h"
#include "records/shared_records.h"

namespace mossle {

struct DailyGiftDayInfo {
    std::vector<ItemData> rewards;  // at least as many as the popup has reward cells

    template <class V>
    void Visit(V& v) {
        v("rewards", rewards);
    }
};

struct DailyGiftInfo {
    std::vector<DailyGiftDayInfo> dayInfos;  // one per day of the cycle

    template <class V>
    void Visit(V& v) {
        v("dayInfos", dayInfos);
    }
};

struct DailyGiftData {
    DateTime lastReceiveRewardDate;  // date part of the last opening on a new day
    bool receivedLastDayReward = false;
    int dayIndex = 0;                // position in the cycle, from 0
    bool didReceiveReward = false;
    std::vector<int> indexOfReceivedRewards;
    std::vector<int> indexOfReceivedButtons;

    template <class V>
    void Visit(V& v) {
        v("lastReceiveRewardDate", lastReceiveRewardDate);
        v("receivedLastDayReward", receivedLastDayReward);
        v("dayIndex", dayIndex);
        v("didReceiveReward", didReceiveReward);
        v("indexOfReceivedRewards", indexOfReceivedRewards);
        v("indexOfReceivedButtons", indexOfReceivedButtons);
    }
};

}  // namespace mossle
