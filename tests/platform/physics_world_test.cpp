/*
 * Ticks an engine at 60 frames a second and checks how bodies move their nodes: impulses, gravity,
 * contact with colliders, canvas units and bodies made late. Physics advances in fixed steps of
 * its own rather than once a frame, so positions are compared within a tolerance. No window or
 * drawing is involved.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

using namespace mossle;

namespace {
// The frame count is cut down to a whole number, so half a second gives 30 ticks and a leftover
// part of a frame is dropped.
void Seconds(Engine& e, float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) e.Tick(1.0f / 60);
}
}  // namespace

TEST(PhysicsWorld, BallGivenAnImpulseMovesSidewaysAndFalls) {
    Engine engine;
    Node& ball = engine.CreateNode(Layer::World, "ball");
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.radius = 0.25f;
    body.mass = 0.5f;
    body.AddForce({1, 0});  // 1 N·s on 0.5 kg: 2 units per second sideways
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
    Seconds(engine, 1);
    EXPECT_NEAR(ball.position().x, 2.0f, 0.05f);
    EXPECT_NEAR(ball.position().y, -4.9f, 0.2f);  // about g/2 after one second
    EXPECT_LT(body.velocity().y, -9.0f);
}

TEST(PhysicsWorld, FixedStepsFollowTheScaledFrameTime) {
    Engine engine;
    auto& world = PhysicsWorld::Of(engine);
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);  // half a second
    // 25 steps in half a second means steps of 0.02 s, fewer than the 30 frames ticked.
    EXPECT_EQ(world.stepCount(), 25);
    // At scale zero no game time passes, so a frame adds no step.
    engine.SetTimeScale(0);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(world.stepCount(), 25);
    engine.SetTimeScale(1);
    engine.Tick(10);  // a long stall runs a bounded number of steps
    EXPECT_EQ(world.stepCount(), 25 + world.maxStepsPerFrame);
}

TEST(PhysicsWorld, BallRestsOnAFloorAndAWallStopsIt) {
    Engine engine;
    Node& floor = engine.CreateNode(Layer::World, "floor");
    floor.SetLocalPosition({0, -2});
    floor.AddComponent<BoxCollider2D>().size = {10, 1};
    Node& wall = engine.CreateNode(Layer::World, "wall");
    wall.AddComponent<EdgeCollider2D>().points = {{1, -2}, {1, 3}};
    Node& ball = engine.CreateNode(Layer::World, "ball");
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.radius = 0.25f;
    body.SetVelocity({3, 0});
    Seconds(engine, 3);
    EXPECT_NEAR(ball.position().y, -1.25f, 0.05f);  // floor top at -1.5, plus the radius
    // The wall stands at x = 1 and the radius is 0.25, so the centre stops near 0.75. Unhindered,
    // a speed of 3 would have carried the ball about 9 units.
    EXPECT_LE(ball.position().x, 0.76f);
}

TEST(PhysicsWorld, BodyOnACanvasNodeMovesInWorldUnitsAndTeleportsWhenTheGameMovesIt) {
    Engine engine;
    // Without gravity the motion is only sideways, and the expected distance is speed times time.
    PhysicsWorld::Of(engine).SetGravity({0, 0});
    Node& panel = engine.CreateNode(Layer::Canvas, "machine");
    Node& ball = panel.CreateUiChild("ball", {100, 100});
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.radius = 50;  // canvas units
    body.mass = 1;
    body.SetVelocity({1, 0});
    Seconds(engine, 1);
    EXPECT_NEAR(ball.position().x, 1.0f, 0.02f);                  // one world unit...
    EXPECT_NEAR(ball.anchoredPosition().x, 1.0f / kCanvasToWorld, 5);  // ...is about 205 canvas units

    ball.SetAnchoredPosition({0, 0});  // put back by the game: the body jumps there and keeps its speed
    Seconds(engine, 0.5f);
    // Half a second at speed 1, counted from the new place. Had the body ignored the move, the
    // ball would be near 1.5.
    EXPECT_NEAR(ball.position().x, 0.5f, 0.03f);
}

TEST(PhysicsWorld, VelocityGivenWhileInactiveCountsOnceTheBodyIsMadeAndDestroyRemovesIt) {
    Engine engine;
    Node& ball = engine.CreateNode(Layer::World, "ball");
    ball.SetActive(false);
    auto& body = ball.AddComponent<Rigidbody2D>();
    // The component holds this velocity until there is a body to give it to.
    body.SetVelocity({0, 5});
    EXPECT_FALSE(body.hasBody());
    ball.SetActive(true);
    // No tick has run since activation, so the body was made while the node was being switched on.
    EXPECT_NEAR(body.velocity().y, 5, 1e-4f);
    EXPECT_TRUE(body.hasBody());
    Node::Destroy(&ball);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(PhysicsWorld::Of(engine).bodyCount(), 0);
}
