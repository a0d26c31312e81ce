/*
 * Samples the easing curves at hand-computed points, then runs the whole enum through its end
 * points and beyond. The first test catches a wrong formula, the second a curve that misses 0 or 1
 * exactly.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

using namespace mossle;

TEST(Ease, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out curves are sampled in both halves because each half has its own formula:
    // InOutQuad gives 2 * 0.25² = 0.125 and 1 - 0.5² / 2 = 0.875. Back and elastic leave 0..1 on
    // purpose, so the result itself must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},      {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},            {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},          {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},     {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, -0.0876975f},      {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},          {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},     {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutExpo, 0.5f, 0.96875f},        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},    {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
    // Relies on the enum running without gaps from 0 to OutElastic; a curve added after OutElastic
    // is skipped until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EvaluateEase(ease, 0), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}
