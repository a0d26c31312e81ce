#pragma once
// PhysicsWorld: the 2D physics of the game (the gacha ball and the walls it bounces on), over box2d.
//
// Rules: one PhysicsWorld per engine, found or made with Of(engine); it is also the system of
// Phase::Physics. Bodies and colliders live in world units: their sizes are given in their node's local
// units and scaled through the node's world transform when the body is made, so a body on a canvas node
// works like one on a world node. Each frame the scaled frame time is added to an accumulator and the
// world steps in fixed steps (at most maxStepsPerFrame, the rest is dropped so a long stall does not
// snowball). Before the steps, a body whose node was moved by the game is moved there; after them, the
// nodes of dynamic bodies get the bodies' positions and rotations. Rigidbody2D and the colliders join
// the world when enabled and make their box2d body from their settings at the next step (or at the first
// call that needs it), so settings written right after AddComponent count; they remove the body when
// disabled or destroyed. Nothing else touches the box2d world. All of this runs on the main thread.

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

class b2World;
class b2Body;

namespace mossle {

class Node;
class PhysicsBody;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    Phase phase() const override { return Phase::Physics; }
    void Run(Engine& engine) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    float fixedTimeStep = 0.02f;
    int maxStepsPerFrame = 8;
    int velocityIterations = 8;
    int positionIterations = 3;

    // Steps once by dt now (tests and tools); the frame's accumulator is left alone.
    void Step(float dt);
    int stepCount() const { return stepCount_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // A dynamic body that is awake (still moving or settling).
    bool Animating() const override;

    b2World& world() { return *world_; }
    static PhysicsWorld& Of(Engine& engine);

    // Book-keeping of the components that own bodies.
    void Register(PhysicsBody* body);
    void Unregister(PhysicsBody* body);

private:
    void SyncFromNodes();
    void WriteBackToNodes();

    std::unique_ptr<b2World> world_;
    std::vector<PhysicsBody*> bodies_;
    float accumulator_ = 0;
    int stepCount_ = 0;
};

// The part shared by every component that owns a box2d body.
class PhysicsBody {
public:
    virtual ~PhysicsBody() = default;
    b2Body* body() const { return body_; }
    // Makes the body if it is enabled and has none yet.
    virtual void EnsureBody() = 0;
    // Called by PhysicsWorld: the node's pose to the body (when the game moved the node) and back.
    void PullFromNode();
    virtual void PushToNode() {}
    // The world is going away: its bodies go with it.
    void ForgetBody() { body_ = nullptr; world_ = nullptr; }

protected:
    // The node's world pose: position and rotation in degrees.
    static void WorldPose(const Node& node, Vec2& position, float& degrees);
    void RememberPose(Vec2 position, float degrees) { lastPosition_ = position; lastDegrees_ = degrees; }
    virtual Node& bodyNode() const = 0;

    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Vec2 lastPosition_{};
    float lastDegrees_ = 0;
};

}  // namespace mossle
