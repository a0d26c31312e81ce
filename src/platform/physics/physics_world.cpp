/*
 * Drives box2d in fixed steps and carries poses both ways between nodes and bodies. A frame pulls
 * moved nodes into their bodies, steps, then lets each registered body push its pose back; a frame
 * too short for a step touches neither side. The registered list holds raw pointers, so a
 * component must unregister before it dies, while the world's destructor makes those still listed
 * forget their bodies.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "platform/node.h"

namespace mossle {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* b : bodies_) b->ForgetBody();
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.TryGet<PhysicsWorld>()) return *w;
    return engine.Add<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

bool PhysicsWorld::Animating() const {
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled()) return true;
    return false;
}

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

void PhysicsWorld::Register(PhysicsBody* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsWorld::Unregister(PhysicsBody* body) { std::erase(bodies_, body); }

void PhysicsWorld::SyncFromNodes() {
    // Walks a copy, so a change to bodies_ during EnsureBody cannot invalidate the loop.
    std::vector<PhysicsBody*> snapshot = bodies_;
    for (PhysicsBody* b : snapshot) {
        b->EnsureBody();
        b->PullFromNode();
    }
}

void PhysicsWorld::WriteBackToNodes() {
    for (PhysicsBody* b : bodies_) b->PushToNode();
}

void PhysicsWorld::Step(float dt) {
    SyncFromNodes();
    world_->Step(dt, velocityIterations, positionIterations);
    ++stepCount_;
    WriteBackToNodes();
}

void PhysicsWorld::Run(Engine& engine) {
    accumulator_ += engine.time().deltaTime;
    int steps = 0;
    if (accumulator_ < fixedTimeStep) return;
    SyncFromNodes();
    while (accumulator_ >= fixedTimeStep && steps < maxStepsPerFrame) {
        world_->Step(fixedTimeStep, velocityIterations, positionIterations);
        accumulator_ -= fixedTimeStep;
        ++steps;
        ++stepCount_;
    }
    // With the default 0.02 step and cap of 8, a 0.5 s stall runs 0.16 s; of the 0.34 s left, only
    // 0.02 is kept.
    if (steps == maxStepsPerFrame) accumulator_ = std::min(accumulator_, fixedTimeStep);
    WriteBackToNodes();
}

// --- bodies ----------------------------------------------------------------------------------------

void PhysicsBody::WorldPose(const Node& node, Vec2& position, float& degrees) {
    position = node.position().xy();
    degrees = node.worldRotationZ();
}

void PhysicsBody::PullFromNode() {
    if (!body_) return;
    Vec2 p;
    float deg;
    WorldPose(bodyNode(), p, deg);
    constexpr float kEps = 1e-5f;
    // Compares with the last remembered pose; the tolerances keep rounding noise from counting as
    // a move by the game.
    if (std::fabs(p.x - lastPosition_.x) > kEps || std::fabs(p.y - lastPosition_.y) > kEps ||
        std::fabs(deg - lastDegrees_) > 1e-3f) {
        body_->SetTransform({p.x, p.y}, deg * kDeg2Rad);
        RememberPose(p, deg);
    }
}

}  // namespace mossle
