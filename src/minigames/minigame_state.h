#pragma once
// When each of the three mini-games was last closed and how often it was played today; the cool-down
// before the next play grows with that count along the authored delays.

#include "platform/date_time.h"

namespace mossle {

struct MiniGameData {
    DateTime lastPlayedGame1Date;
    DateTime lastPlayedGame2Date;
    DateTime lastPlayedGame3Date;
    int countMiniGame1Played = 0;  // plays today, modulo the number of authored delays
    int countMiniGame2Played = 0;
    int countMiniGame3Played = 0;

    template <class V>
    void Visit(V& v) {
        v("lastPlayedGame1Date", lastPlayedGame1Date);
        v("lastPlayedGame2Date", lastPlayedGame2Date);
        v("lastPlayedGame3Date", lastPlayedGame3Date);
        v("countMiniGame1Played", countMiniGame1Played);
        v("countMiniGame2Played", countMiniGame2Played);
        v("countMiniGame3Played", countMiniGame3Played);
    }

    // True once the delay for `countGamePlayed` plays has passed since `lastPlayedDate`.
    static bool IsMiniGameAvailable(DateTime lastPlayedDate, int countGamePlayed, DateTime now);
    bool IsMiniGame1Available(DateTime now) const;
    bool IsMiniGame2Available(DateTime now) const;
    bool IsMiniGame3Available(DateTime now) const;
    bool IsMiniGame1Available() const;
    bool IsMiniGame2Available() const;
    bool IsMiniGame3Available() const;
    // A play of game 1, 2 or 3 ended at `now`: its cool-down starts and its count moves on (wrapping).
    void EndPlay(int game, DateTime now);
    // A new calendar day: every game is available again.
    void ResetForNewDay();
};

}  // namespace mossle
