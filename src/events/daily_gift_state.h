#pragma once
// The daily gift: the authored cycle of days with their possible rewards, and the saved streak with
// what was already given today, with the rules of a day's picks.
//
// Rules: days are dates of the unbiased clock (the hub's badge reads the same). Opening on a later date
// starts a new day: the next day of the cycle when it is the date after the last opening (after the
// last day the first again), else the first; the picks of the day start afresh. A date earlier than the
// last opening (the clock set back, a flight west) is the same day: nothing restarts, nothing is given
// again. A saved day past the cycle (content with fewer days) counts round the cycle. One pick a day,
// and one more once a video was watched; the watched video is saved with the day, so a restart keeps
// the extra pick, and the extra pick uses it up.

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/date_time.h"
#include "platform/random.h"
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

// One family and rank the last day's fashion item may be.
struct DailyGiftLastDayChoice {
    FashionTabType family = FashionTabType::Pot;
    RandomOakRarity rank = RandomOakRarity::S;
};
// Every family (pot, hat, skin, tail) with every rank S, A and B, in that order: the last day's item is
// drawn uniformly among those that can roll (one that cannot is dropped and the draw made again).
std::vector<DailyGiftLastDayChoice> DailyGiftLastDayChoices();

// The last day's draw: a choice uniformly among those left, handed to `roll`, which makes the item (and
// owns it) or gives none when the content cannot roll it; then the draw is made again without it. What
// `roll` gave, or none when no choice rolls.
template <class Roll>
auto DrawDailyGiftLastDay(Random& random, Roll roll) -> decltype(roll(DailyGiftLastDayChoice{})) {
    std::vector<DailyGiftLastDayChoice> choices = DailyGiftLastDayChoices();
    while (!choices.empty()) {
        const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())));
        const DailyGiftLastDayChoice choice = choices[at];
        choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(at));
        if (auto item = roll(choice)) return item;
    }
    return {};
}
// The chance (0..1) of each choice the last day's draw can give: the same for each that `canRoll`.
std::vector<std::pair<DailyGiftLastDayChoice, double>> DailyGiftLastDayOdds(
    const std::function<bool(DailyGiftLastDayChoice)>& canRoll);

struct DailyGiftData {
    DateTime lastReceiveRewardDate;  // date part of the last opening on a new day
    bool receivedLastDayReward = false;
    int dayIndex = 0;                // position in the cycle, from 0
    bool didReceiveReward = false;
    std::vector<int> indexOfReceivedRewards;
    std::vector<int> indexOfReceivedButtons;
    bool watchedAdToReceiveAdditionalReward = false;  // a video watched today for one more pick

    template <class V>
    void Visit(V& v) {
        v("lastReceiveRewardDate", lastReceiveRewardDate);
        v("receivedLastDayReward", receivedLastDayReward);
        v("dayIndex", dayIndex);
        v("didReceiveReward", didReceiveReward);
        v("indexOfReceivedRewards", indexOfReceivedRewards);
        v("indexOfReceivedButtons", indexOfReceivedButtons);
        v("watchedAdToReceiveAdditionalReward", watchedAdToReceiveAdditionalReward);
    }

    // The day of the cycle, 0-based, for a cycle of `cycleLength` days (0 for an empty cycle).
    int Day(int cycleLength) const;
    // Opening the gift on `today` (a date of the unbiased clock).
    void OpenOn(DateTime today, int cycleLength);
    // A gift button may be used: nothing picked yet today, or a video watched for one more.
    bool CanPick() const { return !didReceiveReward || watchedAdToReceiveAdditionalReward; }
    // Gift button `button` is used: one of the cells 0..cellCount-1 not given yet today, uniformly;
    // none when no pick is due, the button was used or every cell was given.
    std::optional<int> Pick(int button, int cellCount, Random& random);
    // The cells 0..cellCount-1 not given yet today, in order: a pick takes one of them, each as likely.
    std::vector<int> CellsLeft(int cellCount) const;
    // The last day's fashion item is still to take today.
    bool CanTakeLastDayReward(int cycleLength) const;
};

}  // namespace mossle
