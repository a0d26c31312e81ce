#pragma once
// Rigidbody2D: a node moved by the physics world (physics_world.h), with one circle or box shape.
//
// Rules: the settings are read when the body is made: at the next physics step after the component is
// enabled on an active node, or at the first velocity, force or mass call before that. Call Rebuild()
// after changing them on a live body (its velocity is kept). Impulses and velocities given while the
// component is disabled are applied when the body is made. A dynamic body writes its position and
// rotation back to its node after each physics frame; kinematic and static bodies follow their node.

#include "platform/behaviour.h"
#include "platform/physics/physics_world.h"

namespace mossle {

enum class RigidbodyType { Dynamic, Kinematic, Static };
enum class BodyShape { Circle, Box };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Behaviour, public PhysicsBody {
public:
    RigidbodyType bodyType = RigidbodyType::Dynamic;
    BodyShape shape = BodyShape::Circle;
    float radius = 0.5f;       // local units
    Vec2 size{1, 1};           // local units
    Vec2 offset{0, 0};
    float gravityScale = 1;
    float mass = 0;            // when above 0, the density is chosen to give this mass
    float density = 1;
    float restitution = 0;
    float friction = 0.4f;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool isBullet = false;     // continuous collision for a fast ball

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;     // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float actualMass() const;
    // Impulse (default) changes the velocity at once; Force acts over the next step.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Impulse);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Impulse);
    void Rebuild();
    bool hasBody() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void EnsureBody() override;
    void PushToNode() override;

protected:
    Node& bodyNode() const override { return node(); }

private:
    void Create();
    void Remove();
    bool joined_ = false;  // enabled and registered with the world
    Vec2 pendingImpulse_{};
    Vec2 pendingVelocity_{};
    bool hasPendingVelocity_ = false;
    float pendingAngularImpulse_ = 0;
};

}  // namespace mossle
