/*
 * Keeps a player's place in the daily gift cycle and decides which reward cell each button press
 * gives. OpenOn must run before the day's picks, because it moves the streak and clears what Pick
 * records. Pick then draws from CellsLeft, while the last-day functions list the possible fashion
 * items and their chances.
 */
#include "events/daily_gift_state.h"

#include <algorithm>

namespace mossle {

namespace {
bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

// Adding the cycle length before the second remainder keeps a negative index in range: with 7
// days, 9 gives 2 and -1 gives 6.
int DailyGiftData::Day(int cycleLength) const {
    if (cycleLength <= 0) return 0;
    return ((dayIndex % cycleLength) + cycleLength) % cycleLength;
}

void DailyGiftData::OpenOn(DateTime today, int cycleLength) {
    today = today.Date();
    const DateTime last = lastReceiveRewardDate.Date();
    if (today <= last) return;  // the same day, or a date before it: the clock went back
    // With 7 days, day 6 is followed by 0 on the next date, and a skipped date also gives 0. The
    // max avoids a remainder by zero when the cycle is empty.
    dayIndex = today == last.AddDays(1) ? (Day(cycleLength) + 1) % std::max(cycleLength, 1) : 0;
    lastReceiveRewardDate = today;
    watchedAdToReceiveAdditionalReward = false;
    receivedLastDayReward = false;
    didReceiveReward = false;
    indexOfReceivedRewards.clear();
    indexOfReceivedButtons.clear();
}

std::optional<int> DailyGiftData::Pick(int button, int cellCount, Random& random) {
    if (!CanPick() || Contains(indexOfReceivedButtons, button)) return std::nullopt;
    const std::vector<int> left = CellsLeft(cellCount);
    if (left.empty()) return std::nullopt;
    const int cell = left[static_cast<size_t>(random.Range(0, static_cast<int>(left.size())))];
    // Tested before didReceiveReward is set below, so a video watched before the first pick still
    // pays for a second.
    if (didReceiveReward) watchedAdToReceiveAdditionalReward = false;  // the extra pick uses the video up
    indexOfReceivedButtons.push_back(button);
    indexOfReceivedRewards.push_back(cell);
    didReceiveReward = true;
    return cell;
}

std::vector<int> DailyGiftData::CellsLeft(int cellCount) const {
    std::vector<int> left;
    for (int cell = 0; cell < cellCount; ++cell)
        if (!Contains(indexOfReceivedRewards, cell)) left.push_back(cell);
    return left;
}

std::vector<DailyGiftLastDayChoice> DailyGiftLastDayChoices() {
    std::vector<DailyGiftLastDayChoice> choices;
    for (FashionTabType family : {FashionTabType::Pot, FashionTabType::Hat, FashionTabType::Skin, FashionTabType::Tail})
        for (RandomOakRarity rank : {RandomOakRarity::S, RandomOakRarity::A, RandomOakRarity::B})
            choices.push_back({family, rank});
    return choices;
}

std::vector<std::pair<DailyGiftLastDayChoice, double>> DailyGiftLastDayOdds(
    const std::function<bool(DailyGiftLastDayChoice)>& canRoll) {
    std::vector<DailyGiftLastDayChoice> rolling;
    for (const DailyGiftLastDayChoice& choice : DailyGiftLastDayChoices())
        if (canRoll(choice)) rolling.push_back(choice);
    std::vector<std::pair<DailyGiftLastDayChoice, double>> odds;
    // Redrawing after a failed roll favours no choice, so if 5 of the 12 can roll, each has 0.2.
    for (const DailyGiftLastDayChoice& choice : rolling) odds.emplace_back(choice, 1.0 / static_cast<double>(rolling.size()));
    return odds;
}

bool DailyGiftData::CanTakeLastDayReward(int cycleLength) const {
    return cycleLength > 0 && Day(cycleLength) == cycleLength - 1 && !receivedLastDayReward;
}

}  // namespace mossle
