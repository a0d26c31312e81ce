/*
 * Turns a tween's time share into its progress share, one closed formula per curve. EvaluateEase
 * clamps the input, settles both ends itself and then picks the formula, so the formulas only see
 * values strictly between 0 and 1.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace mossle {

namespace {
constexpr float kBack = 1.70158f;           // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with one steepness. Since n is d squared, the first reaches 1 at t = 1/d; each
// later one is shifted to its own low point. At t = 0.5 the second applies: t becomes about
// -0.045, giving 0.0156 + 0.75 = 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve, so a finished tween sits on its end value.
    if (t == 0) return 0;
    // Some formulas miss the end: OutExpo would stop at 1 - 2^-10, about 0.999.
    if (t == 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        // InBack mirrored, 1 - InBack(1 - t), so it overshoots past 1 instead of dipping below 0.
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // A sine of period 0.3 fading around 1: at t = 0.15 the sine peaks and the value is 1 +
        // 2^-1.5, about 1.35.
        case Ease::OutElastic: {
            constexpr float c4 = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

}  // namespace mossle
