#include "platform/particles.h"

#include <gtest/gtest.h>

#include "platform/node.h"
#include "render_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
constexpr float kFrame = 0.1f;
}

TEST(ParticleEmitter, BurstThenLifetimeThenTheTemplateRemovesItself) {
    Engine engine;
    Node& sparkle = engine.CreateNode(Layer::World, "sparkle");
    auto& e = sparkle.AddComponent<ParticleEmitter>();
    e.duration = 0.5f;
    e.bursts = {{0, 12}, {0.3f, 3}};
    e.startLifetime = {0.8f, 1.0f};
    e.stopAction = ParticleStopAction::Destroy;
    Ref<Node> alive(&sparkle);

    engine.Tick(kFrame);  // Start plays, the first frame fires the burst at 0
    EXPECT_TRUE(e.isPlaying());
    EXPECT_EQ(e.particleCount(), 12);
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    EXPECT_EQ(e.particleCount(), 15);
    for (int i = 0; i < 2; ++i) engine.Tick(kFrame);
    EXPECT_FALSE(e.isPlaying());  // the cycle is over, the particles still live
    EXPECT_GT(e.particleCount(), 0);
    for (int i = 0; i < 12 && alive; ++i) engine.Tick(kFrame);
    EXPECT_FALSE(alive);  // every particle has died and the node went with them
}

// A template that waits to be played keeps waiting: its stop action is for after it has played.
TEST(ParticleEmitter, AnEmitterNeverPlayedKeepsItsNode) {
    Engine engine;
    Node& drops = engine.CreateNode(Layer::World, "drops");
    auto& e = drops.AddComponent<ParticleEmitter>();
    e.playOnAwake = false;
    e.bursts = {{0, 4}};
    e.duration = 0.2f;
    e.startLifetime = {0.1f, 0.1f};
    e.stopAction = ParticleStopAction::Disable;
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    EXPECT_TRUE(drops.activeSelf());
    e.Play();
    for (int i = 0; i < 6; ++i) engine.Tick(kFrame);
    EXPECT_FALSE(drops.activeSelf());  // played, emptied, then put away
}

TEST(ParticleEmitter, RateLoopStopAndMaxParticles) {
    Engine engine;
    auto& e = engine.CreateNode(Layer::World, "pollen").AddComponent<ParticleEmitter>();
    e.loop = true;
    e.duration = 1;
    e.rateOverTime = 20;
    e.startLifetime = 100;
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);  // three seconds of 20 a second
    EXPECT_NEAR(e.particleCount(), 60, 1);
    e.Stop();
    engine.Tick(kFrame);
    EXPECT_NEAR(e.particleCount(), 60, 1);
    e.maxParticles = 62;
    e.Emit(10);
    EXPECT_EQ(e.particleCount(), 62);
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0);
}

// Time past a cycle's end belongs to the next cycle, however the frames fall: 60 a second plus a burst
// of 5 at 0.5 in each one-second cycle.
TEST(ParticleEmitter, LoopsLoseNoEmissionAtCycleEndsOrInLongFrames) {
    struct Case {
        float dt;
        int frames;
        int maxParticles;
        int expected;
    };
    const Case cases[] = {
        {1 / 60.0f, 600, 1000, 650}, {0.3f, 33, 1000, 644},  // 9.9 s: ten bursts, 594 from the rate
        {2.5f, 4, 1000, 650},        {2.5f, 4, 100, 100},    // a long frame still stops at the cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " max " << c.maxParticles);
        Engine engine;
        auto& e = engine.CreateNode(Layer::World, "pollen").AddComponent<ParticleEmitter>();
        e.loop = true;
        e.duration = 1;
        e.rateOverTime = 60;
        e.bursts = {{0.5f, 5}};
        e.startLifetime = 100;
        e.maxParticles = c.maxParticles;
        for (int i = 0; i < c.frames; ++i) engine.Tick(c.dt);
        EXPECT_NEAR(e.particleCount(), c.expected, 1);
    }
}

TEST(ParticleEmitter, GravityAndWorldSimulationLeaveParticlesBehind) {
    Screen s;
    Node& can = s.engine.CreateNode(Layer::World, "can");
    auto& e = can.AddComponent<ParticleEmitter>();
    e.playOnAwake = false;
    e.startSpeed = 0;
    e.gravity = {0, -10};
    e.startSize = 1;
    e.fadeOut = false;
    e.startColor = {0, 0, 1};
    e.simulationSpace = SimulationSpace::World;
    s.engine.Tick(kFrame);
    e.Emit(1);
    can.SetLocalPosition({3, 0});  // the can moves away; the drop stays and falls
    for (int i = 0; i < 5; ++i) s.engine.Tick(kFrame);
    s.Draw();
    // After half a second at -10: y = -10 * (0.1 + 0.2 + 0.3 + 0.4 + 0.5) * 0.1 = -1.5 world units.
    Rgba drop = At(s.render.framebuffer(), 144, static_cast<int>(256 + 1.5f * 51.2f));
    EXPECT_EQ(drop, kBlue);
    EXPECT_EQ(At(s.render.framebuffer(), 144 + 3 * 51, 256), kWhite);
}
