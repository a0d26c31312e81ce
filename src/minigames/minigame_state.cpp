#include "minigames/minigame_state.h"

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

bool MiniGameData::IsMiniGameAvailable(DateTime lastPlayedDate, int countGamePlayed, DateTime now) {
    const std::vector<int>& delays = RunningGame::Content().miniGameDelays;
    // Counts are kept below the number of delays; a count out of range (an older file, changed content)
    // waits no longer than the first delay rather than reading past the list.
    int delay = countGamePlayed >= 0 && countGamePlayed < static_cast<int>(delays.size()) ? delays[countGamePlayed]
                : delays.empty()                                                            ? 0
                                                                                            : delays[0];
    return lastPlayedDate.AddSeconds(delay) < now;
}

bool MiniGameData::IsMiniGame1Available(DateTime now) const {
    return IsMiniGameAvailable(lastPlayedGame1Date, countMiniGame1Played, now);
}
bool MiniGameData::IsMiniGame2Available(DateTime now) const {
    return IsMiniGameAvailable(lastPlayedGame2Date, countMiniGame2Played, now);
}
bool MiniGameData::IsMiniGame3Available(DateTime now) const {
    return IsMiniGameAvailable(lastPlayedGame3Date, countMiniGame3Played, now);
}
// The play dates follow the device's local clock, like the other dates of the state root.
bool MiniGameData::IsMiniGame1Available() const { return IsMiniGame1Available(RunningGame::DeviceNow()); }
bool MiniGameData::IsMiniGame2Available() const { return IsMiniGame2Available(RunningGame::DeviceNow()); }
bool MiniGameData::IsMiniGame3Available() const { return IsMiniGame3Available(RunningGame::DeviceNow()); }

void MiniGameData::EndPlay(int game, DateTime now) {
    if (game < 1 || game > 3) return;
    DateTime* last = game == 1 ? &lastPlayedGame1Date : game == 2 ? &lastPlayedGame2Date : &lastPlayedGame3Date;
    int* count = game == 1 ? &countMiniGame1Played : game == 2 ? &countMiniGame2Played : &countMiniGame3Played;
    *last = now;
    int cycle = static_cast<int>(RunningGame::Content().miniGameDelays.size());
    *count += 1;
    if (*count >= cycle) *count = 0;
}

void MiniGameData::ResetForNewDay() { *this = MiniGameData{}; }

}  // namespace mossle
