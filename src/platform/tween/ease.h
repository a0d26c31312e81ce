#pragma once
// Ease curves for tweens: each maps the share of a tween's time that has passed (0..1) to the share of
// the way its value has moved. Every curve starts at 0 and ends at 1 exactly; Back and Elastic overshoot
// in between. Pure functions, no state.

namespace mossle {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutExpo, InOutExpo,
    OutElastic,
};

// The curve's value at t; t outside 0..1 is clamped.
float EvaluateEase(Ease ease, float t);

}  // namespace mossle
