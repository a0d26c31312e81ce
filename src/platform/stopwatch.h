#pragma once
// A stopwatch on the machine's steady clock, for measuring how long work takes (save and load times in
// the log). It is not a game clock: game time comes from the clocks services. Safe on any thread.

#include <chrono>

namespace mossle {

class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    void Restart() { start_ = std::chrono::steady_clock::now(); }
    double ElapsedSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace mossle
