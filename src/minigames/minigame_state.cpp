/*
 * Decides when each of three mini-games may be played again and draws the reward for a win. Each
 * game has a last-played time and a play count; the count picks a delay from the authored list,
 * and that delay added to the time gives the moment the game opens. EndPlay sets the time and
 * moves the count on, so the next availability check already uses the new delay. The overloads
 * without a time take it from the unbiased clock.
 */
#include "minigames/minigame_state.h"

#include <algorithm>

#include "events/mission_state.h"
#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {
int DelayAt(int countGamePlayed) {
    const std::vector<int>& delays = RunningGame::Content().miniGameDelays;
    // Counts are kept below the number of delays; a count out of range (an older file, changed content)
    // waits no longer than the first delay rather than reading past the list.
    if (countGamePlayed >= 0 && countGamePlayed < static_cast<int>(delays.size())) return delays[countGamePlayed];
    // An empty list means no wait at all.
    return delays.empty() ? 0 : delays[0];
}
}  // namespace

double MiniGameData::SecondsUntilAvailable(DateTime lastPlayedDate, int countGamePlayed, DateTime now) {
    // Last played at 12:00:00 with a delay of 300, asked at 12:04:00, gives 60; past 12:05:00 the
    // result is negative.
    return (lastPlayedDate.AddSeconds(DelayAt(countGamePlayed)) - now).TotalSeconds();
}

bool MiniGameData::IsMiniGameAvailable(DateTime lastPlayedDate, int countGamePlayed, DateTime now) {
    // The comparison is strict: in the same example 12:05:00 itself is still closed, and anything
    // later is open.
    return lastPlayedDate.AddSeconds(DelayAt(countGamePlayed)) < now;
}

void MiniGameData::ForgetFuturePlays(DateTime now) {
    // With a last play at 18:00, a delay of 300 and now 12:00, the wait would be over six hours;
    // moving the time to now cuts it to 300 seconds. The counts stay as they are.
    for (DateTime* last : {&lastPlayedGame1Date, &lastPlayedGame2Date, &lastPlayedGame3Date})
        if (*last > now) *last = now;
}

bool MiniGameData::IsAvailable(int game, DateTime now) const {
    switch (game) {
        case 1: return IsMiniGameAvailable(lastPlayedGame1Date, countMiniGame1Played, now);
        case 2: return IsMiniGameAvailable(lastPlayedGame2Date, countMiniGame2Played, now);
        case 3: return IsMiniGameAvailable(lastPlayedGame3Date, countMiniGame3Played, now);
        default: return false;
    }
}

double MiniGameData::SecondsUntilAvailable(int game, DateTime now) const {
    switch (game) {
        case 1: return SecondsUntilAvailable(lastPlayedGame1Date, countMiniGame1Played, now);
        case 2: return SecondsUntilAvailable(lastPlayedGame2Date, countMiniGame2Played, now);
        case 3: return SecondsUntilAvailable(lastPlayedGame3Date, countMiniGame3Played, now);
        default: return 0;
    }
}

bool MiniGameData::IsMiniGame1Available(DateTime now) const { return IsAvailable(1, now); }
bool MiniGameData::IsMiniGame2Available(DateTime now) const { return IsAvailable(2, now); }
bool MiniGameData::IsMiniGame3Available(DateTime now) const { return IsAvailable(3, now); }
bool MiniGameData::IsMiniGame1Available() const { return IsAvailable(1, RunningGame::UnbiasedNow()); }
bool MiniGameData::IsMiniGame2Available() const { return IsAvailable(2, RunningGame::UnbiasedNow()); }
bool MiniGameData::IsMiniGame3Available() const { return IsAvailable(3, RunningGame::UnbiasedNow()); }

void MiniGameData::EndPlay(int game, DateTime now) {
    if (game < 1 || game > 3) return;
    DateTime* last = game == 1 ? &lastPlayedGame1Date : game == 2 ? &lastPlayedGame2Date : &lastPlayedGame3Date;
    int* count = game == 1 ? &countMiniGame1Played : game == 2 ? &countMiniGame2Played : &countMiniGame3Played;
    *last = now;
    int cycle = static_cast<int>(RunningGame::Content().miniGameDelays.size());
    *count += 1;
    // With three delays the waits after successive plays are delays[1], delays[2], then delays[0],
    // as the count goes 1, 2, 0. Comparing with >= also brings back a count beyond a shortened
    // list, and keeps it at 0 when the list is empty.
    if (*count >= cycle) *count = 0;
}

void MiniGameData::EndPlay(int game) { EndPlay(game, RunningGame::UnbiasedNow()); }

// Clears the counts along with the times, so the cycle of delays starts over as well.
void MiniGameData::ResetForNewDay() { *this = MiniGameData{}; }

ItemData MiniGameData::PickReward(const std::vector<MissionReward>& rewards, Random& random) {
    const MissionReward* reward = Weightable::Randomize(rewards, random);
    // When no reward could be picked, the caller still gets a valid item, with quantity 0.
    if (!reward) return ItemData(ItemType::Bean, 0);
    return ItemData(reward->itemType, random.Range(reward->valueRange.x, reward->valueRange.y));
}

ItemData MiniGameData::PickReward() { return PickReward(RunningGame::Content().miniGameRewards, RunningGame::Draws()); }

}  // namespace mossle
