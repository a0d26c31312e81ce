#pragma once
// When each of the three mini-games was last closed and how often it was played today; the cool-down
// before the next play grows with that count along the authored delays.
//
// Rules: every time here is on the unbiased clock, the one the hub's badge reads too, so a device clock
// moved by hand neither locks the games nor opens them early. A last-played time later than now (a save
// from a clock that ran ahead) becomes now when ForgetFuturePlays sees it (the main scene's start and
// every tick of the menu), so the wait is never longer than its delay.

#include <vector>

#include "platform/date_time.h"
#include "platform/random.h"
#include "records/shared_records.h"

namespace mossle {

struct MissionReward;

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
    // Seconds until the game may be played again (zero or less when it may).
    static double SecondsUntilAvailable(DateTime lastPlayedDate, int countGamePlayed, DateTime now);
    bool IsMiniGame1Available(DateTime now) const;
    bool IsMiniGame2Available(DateTime now) const;
    bool IsMiniGame3Available(DateTime now) const;
    bool IsMiniGame1Available() const;
    bool IsMiniGame2Available() const;
    bool IsMiniGame3Available() const;
    // Game 1, 2 or 3 (false for any other number).
    bool IsAvailable(int game, DateTime now) const;
    double SecondsUntilAvailable(int game, DateTime now) const;
    // A play of game 1, 2 or 3 ended at `now`: its cool-down starts and its count moves on (wrapping).
    void EndPlay(int game, DateTime now);
    // The same, now on the unbiased clock.
    void EndPlay(int game);
    // A last play later than `now` becomes `now`.
    void ForgetFuturePlays(DateTime now);
    // A new calendar day: every game is available again.
    void ResetForNewDay();

    // The reward of a won game: a weighted pick, then an amount from x up to but not including y (x
    // when the range is empty).
    static ItemData PickReward(const std::vector<MissionReward>& rewards, Random& random);
    // The same over the authored rewards and the game's random source.
    static ItemData PickReward();
};

}  // namespace mossle
