/*
 * Checks that tween paths meet their waypoints, keep an even pace and move nodes for the right
 * time. The first two tests build a TweenPath and sample it by fractions of its length; the other
 * two let an Engine tick a node along a path and compare its position and timing with what the
 * points predict.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

using namespace mossle;

namespace {
float Distance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
const std::vector<Vec3> kBeePath = {{0, 0, 0}, {1, 2, 0.5f}, {3, 1, 0}, {4, 3, -1}, {2, 4, 0}};
}  // namespace

TEST(TweenPath, CatmullRomPassesThroughEveryWaypointAndBends) {
    for (int resolution : {1, 4, 10}) {
        SCOPED_TRACE(resolution);
        TweenPath path;
        path.Build(kBeePath, PathType::CatmullRom, resolution);
        for (int i = 0; i < path.WaypointCount(); ++i)
            EXPECT_LT(Distance(path.Evaluate(path.WaypointPercent(i)), kBeePath[static_cast<size_t>(i)]), 1e-4f) << i;
    }
    TweenPath curve, line;
    curve.Build(kBeePath, PathType::CatmullRom, 10);
    line.Build(kBeePath, PathType::Linear, 10);
    EXPECT_GT(curve.Length(), line.Length());  // a curve through the same points is longer than the chords
    // Each path has its own waypoint percentages, so the middle of the second segment is worked
    // out separately for the curve and the line.
    float halfway = (curve.WaypointPercent(1) + curve.WaypointPercent(2)) / 2;
    EXPECT_GT(Distance(curve.Evaluate(halfway), line.Evaluate((line.WaypointPercent(1) + line.WaypointPercent(2)) / 2)), 0.01f);
}

TEST(TweenPath, WalksAtSteadySpeedAlongALine) {
    TweenPath line;
    // Legs of 3 and 4 make 7, so 3/7 is the corner and 5/7 lies 2 units up the second leg.
    line.Build({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear, 10);
    EXPECT_FLOAT_EQ(line.Length(), 7);
    EXPECT_EQ(line.Evaluate(3.0f / 7), (Vec3{3, 0, 0}));
    EXPECT_NEAR(line.Evaluate(5.0f / 7).y, 2, 1e-5f);
    EXPECT_EQ(line.Evaluate(-1), (Vec3{0, 0, 0}));  // eases that overshoot stay on the path
    EXPECT_EQ(line.Evaluate(2), (Vec3{3, 4, 0}));
}

TEST(TweenPath, SpeedBasedDurationIsLengthOverSpeed) {
    Engine engine;
    Node& bee = engine.CreateNode(Layer::World, "bee");
    TweenHandle flight = Tweens::LocalPath(bee, kBeePath, 2.0f, PathType::CatmullRom, 10).SetSpeedBased().SetEase(Ease::Linear);
    engine.Tick(0.125f);
    TweenPath expected;
    expected.Build(kBeePath, PathType::CatmullRom, 10);  // the bee stands on the first waypoint already
    ASSERT_GT(expected.Length(), 8);
    EXPECT_NEAR(flight.Duration(), expected.Length() / 2.0, 1e-6);
    while (flight.IsActive()) engine.Tick(0.125f);
    EXPECT_EQ(bee.localPosition(), kBeePath.back());
    // Time moves in ticks of 0.125, so the flight ends on the first tick at or after its real
    // duration.
    EXPECT_NEAR(engine.time().time, std::ceil(expected.Length() / 2.0 / 0.125) * 0.125, 1e-9);
}

TEST(TweenPath, APathStartsWhereTheNodeStands) {
    Engine engine;
    Node& icon = engine.CreateNode(Layer::World, "icon");
    icon.SetPosition({-3, 0, 0});
    // The node's place at x = -3 adds a leg of 3 before the leg of 4, so at 7 units a second it
    // reaches the origin after 3/7 s.
    Tweens::Path(icon, {{0, 0, 0}, {0, 4, 0}}, 1).SetEase(Ease::Linear);
    engine.Tick(3.0f / 7);
    EXPECT_NEAR(icon.position().x, 0, 1e-5f);
    EXPECT_NEAR(icon.position().y, 0, 1e-5f);
    engine.Tick(4.0f / 7);
    EXPECT_EQ(icon.position(), (Vec3{0, 4, 0}));
}
