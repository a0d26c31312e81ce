#pragma once
// CountdownTimer: what every on-screen countdown to a moment runs on, such as an acorn's hatching: once a
// second on the scaled clock it shows the whole seconds left, and when none are left it says so.
//
//   timer.Begin([this] { return SecondsLeft(); }, Bind(this, &AcornController::ShowCountdown),
//               Bind(this, &AcornController::OnCountdownEnded));
//
// Rules: a component on its screen's node; it ticks while that node is active (hiding the screen stops
// it, as it stops every routine of the screen). Begin starts a countdown anew, dropping the one running.
// `secondsLeft` is read afresh at every tick, since the clock may move. Readings come a second apart; the
// first rounds up (4.2 s left shows 5), the later ones down, as the acorns' countdowns have always read.
// Each reading goes to `show`, never below 0; the first reading of 0 ends the countdown and `ended` runs,
// with no further wait. That can be less than a second before the moment itself: the screen reads the
// state to see whether the wait is over (an acorn not yet hatched counts down its last second again).
// `goOn`, when set, is asked before each reading: false ends the countdown there, showing nothing, and
// `ended` runs (the screen reads the state to see why). `ended` runs inside the timer's routine: it may
// Begin again or Stop. The timer keeps no game state. Main thread.

#include <cstdint>
#include <functional>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/routine.h"

namespace mossle {

class CountdownTimer final : public Behaviour {
public:
    // The timer on the screen's node, added on first use.
    static CountdownTimer& On(Behaviour& screen);

    void Begin(std::function<double()> secondsLeft, Action<int64_t> show, Action<> ended,
               std::function<bool()> goOn = {});
    void Stop();
    bool isRunning() const { return static_cast<bool>(ticking_); }

    // The whole seconds a reading shows: rounded up on the first, down after; never below 0.
    static int64_t Reading(double secondsLeft, bool first);

private:
    Routine Tick(std::function<double()> secondsLeft, Action<int64_t> show, Action<> ended,
                 std::function<bool()> goOn);

    RoutineHandle ticking_;
};

}  // namespace mossle
