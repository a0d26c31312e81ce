#pragma once
// Paces a real-time loop: measures the time between frames on the monotonic clock and sleeps so that
// frames come no faster than the target rate. Only the desktop loop uses it; games read time from the
// engine, never from here.

#include <algorithm>
#include <chrono>
#include <thread>

namespace mossle {

class FramePacer {
public:
    // Seconds since the previous call (the first call gives one frame at the target rate), capped so that
    // a stall (a dragged window, a debugger) does not become one huge step; the cap is never under two
    // frames at the target rate, so a slow rate keeps game time with the wall.
    float NextFrame(int targetFps) {
        using namespace std::chrono;
        auto frame = duration<double>(1.0 / (targetFps > 0 ? targetFps : 60));
        auto now = steady_clock::now();
        if (started_) {
            auto due = last_ + duration_cast<steady_clock::duration>(frame);
            if (now < due) {
                std::this_thread::sleep_until(due);
                now = steady_clock::now();
            }
        }
        double dt = started_ ? duration<double>(now - last_).count() : frame.count();
        started_ = true;
        last_ = now;
        double cap = std::max(kMaxStep, 2 * frame.count());
        return static_cast<float>(dt > cap ? cap : dt);
    }

    // Seconds until the next frame at this rate is due (zero or less: due now).
    double SecondsUntilDue(int targetFps) const {
        using namespace std::chrono;
        if (!started_) return 0;
        double frame = 1.0 / (targetFps > 0 ? targetFps : 60);
        return frame - duration<double>(steady_clock::now() - last_).count();
    }
    // Seconds on the pacer's monotonic clock.
    static double Now() {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

private:
    static constexpr double kMaxStep = 0.1;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace mossle
