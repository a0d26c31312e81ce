/*
 * Runs a countdown as a routine on the screen's node. Each turn asks the caller afresh for the
 * seconds left, so late waits do not add up as an error.
 */
#include "kit/countdown.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/node.h"

namespace mossle {

CountdownTimer& CountdownTimer::On(Behaviour& screen) {
    if (auto* timer = screen.node().GetComponent<CountdownTimer>()) return *timer;
    return screen.node().AddComponent<CountdownTimer>();
}

int64_t CountdownTimer::Reading(double secondsLeft, bool first) {
    // Rounding up at first keeps 0.4 seconds from ending at once: it reads 1 on the first turn, 0
    // on a later one.
    const double whole = first ? std::ceil(secondsLeft) : std::floor(secondsLeft);
    return static_cast<int64_t>(std::clamp<double>(whole, 0, std::numeric_limits<int32_t>::max()));
}

void CountdownTimer::Begin(std::function<double()> secondsLeft, Action<int64_t> show, Action<> ended,
                           std::function<bool()> goOn) {
    Stop();
    ticking_ = StartRoutine(Tick(std::move(secondsLeft), std::move(show), std::move(ended), std::move(goOn)),
                            "countdown");
}

void CountdownTimer::Stop() {
    StopRoutine(ticking_);
    ticking_ = {};
}

Routine CountdownTimer::Tick(std::function<double()> secondsLeft, Action<int64_t> show, Action<> ended,
                             std::function<bool()> goOn) {
    for (bool first = true;; first = false) {
        if (goOn && !goOn()) break;
        const int64_t left = Reading(secondsLeft ? secondsLeft() : 0, first);
        show(left);
        if (left <= 0) break;
        co_await WaitSeconds(1);
    }
    // Cleared before ended runs, so a handler that calls Begin does not stop this routine, and its
    // new handle is not overwritten.
    ticking_ = {};
    ended();
}

}  // namespace mossle
