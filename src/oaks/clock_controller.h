#pragma once
// ClockController: the little clock beside an acorn's countdown. Each tick turns its needle a quarter
// turn clockwise (−90° about the face), with a small overshoot, so the player sees time passing.
//
// Rules: the needle's angle is kept within one turn (after −360°, which looks like 0°, it goes on
// from 0°), so hours of ticking never grow the angle. A tick while the last one still turns finishes
// that one first. The tween belongs to the needle: hiding the clock ends it. Main thread.

#include "platform/behaviour.h"

namespace mossle {

class Node;

class ClockController final : public Behaviour {
public:
    static constexpr float kTickDegrees = -90;
    static constexpr float kTickSeconds = 0.25f;

    Ref<Node> needle;

    void Tick();
    // The needle's angle after the ticks so far, from 0° to −360°.
    float needleAngle() const { return angle_; }

private:
    float angle_ = 0;
};

}  // namespace mossle
