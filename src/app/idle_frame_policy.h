#pragma once
// How often the windowed game runs a frame. At the full rate while anything happens; five seconds after
// the last input, window event or animation that comes to rest (endless idle sway does not count), at a
// low rate; unfocused, at most the low rate; hidden or minimised, the low rate drawing nothing (the
// game goes on: its timers come due in steps of the real time between frames). Game
// time is untouched: each frame's step is the real time since the previous one, so clocks, timers and
// routines come out the same at any rate. Times are seconds on the loop's own monotonic clock.

namespace mossle {

class IdleFramePolicy {
public:
    static constexpr double kQuietSeconds = 5;
    static constexpr int kIdleRate = 8;   // frames per second after the quiet time, unfocused or hidden

    // Something happened that the player may see move: back to the full rate at once.
    void NoteActivity(double now) { lastActivity_ = now; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    void SetFocused(bool focused) { focused_ = focused; }
    bool hidden() const { return hidden_; }

    // Frames per second to run at now, given the game's full rate.
    int Rate(double now, int fullRate) const;
    // Whether the frame is drawn and shown.
    bool Draws() const { return !hidden_; }

private:
    double lastActivity_ = 0;
    bool hidden_ = false;
    bool focused_ = true;
};

}  // namespace mossle
