/*
 * Runs a node from a box2d body and copies a dynamic body's motion back to the node. The body is
 * made lazily: the world's sync and the velocity, force and mass calls all go through EnsureBody,
 * which calls Create once the component has joined the world. Velocity and impulses given before
 * that wait in the pending fields, and Create applies them at its end.
 */
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "platform/node.h"

namespace mossle {

void Rigidbody2D::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    world_->Register(this);
    joined_ = true;
}

void Rigidbody2D::OnDisable() {
    Remove();
    joined_ = false;
}

void Rigidbody2D::EnsureBody() {
    // world_ stays set after Remove, so joined_ is what stops a velocity or force call on a
    // disabled component from making a new body.
    if (joined_ && world_ && !body_) Create();
}

void Rigidbody2D::Create() {
    if (body_) return;
    Vec2 p;
    float deg;
    WorldPose(node(), p, deg);
    Vec2 scale = node().lossyScale();

    b2BodyDef def;
    def.type = bodyType == RigidbodyType::Dynamic     ? b2_dynamicBody
               : bodyType == RigidbodyType::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = deg * kDeg2Rad;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.fixedRotation = fixedRotation;
    def.bullet = isBullet;
    body_ = world_->world().CreateBody(&def);

    b2CircleShape circle;
    b2PolygonShape box;
    float area;
    b2FixtureDef fixture;
    Vec2 center = Vec2::Scale(offset, scale);
    if (shape == BodyShape::Circle) {
        // A circle cannot stretch, so the larger axis scale wins: radius 0.5 at scale (2, 3)
        // becomes 1.5.
        circle.m_radius = std::max(radius * std::max(scale.x, scale.y), 1e-4f);
        circle.m_p = {center.x, center.y};
        area = kPi * circle.m_radius * circle.m_radius;
        fixture.shape = &circle;
    } else {
        float hx = std::max(size.x * scale.x * 0.5f, 1e-4f), hy = std::max(size.y * scale.y * 0.5f, 1e-4f);
        box.SetAsBox(hx, hy, {center.x, center.y}, 0);
        area = 4 * hx * hy;
        fixture.shape = &box;
    }
    // box2d derives mass from density times area, so a wanted mass is divided by the area: half
    // extents 1 and 0.5 give area 2, and mass 3 needs density 1.5.
    fixture.density = mass > 0 ? mass / area : density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    body_->CreateFixture(&fixture);

    RememberPose(p, deg);
    // Velocity goes first because it replaces the current value while impulses add to it; the
    // other way round the impulses would be lost. The fixture must exist by now, as it gives the
    // body the mass that the impulses act on.
    if (hasPendingVelocity_) SetVelocity(pendingVelocity_);
    hasPendingVelocity_ = false;
    if (pendingImpulse_ != Vec2{}) AddForce(pendingImpulse_);
    if (pendingAngularImpulse_ != 0) AddTorque(pendingAngularImpulse_);
    pendingImpulse_ = {};
    pendingAngularImpulse_ = 0;
}

void Rigidbody2D::Remove() {
    if (!world_) return;
    world_->Unregister(this);
    if (body_) world_->world().DestroyBody(body_);
    body_ = nullptr;
}

// Velocities are read before the old body is destroyed, since the new one starts at rest. Without
// a body there is nothing to redo: Create will read the current settings.
void Rigidbody2D::Rebuild() {
    if (!body_) return;
    Vec2 v = velocity();
    float w = angularVelocity();
    world_->world().DestroyBody(body_);
    body_ = nullptr;
    Create();
    SetVelocity(v);
    SetAngularVelocity(w);
}

// Reading can create the body, hence the const_cast. While the component is disabled this returns
// the pending velocity, without the effect of pending impulses.
Vec2 Rigidbody2D::velocity() const {
    const_cast<Rigidbody2D*>(this)->EnsureBody();
    if (!body_) return hasPendingVelocity_ ? pendingVelocity_ : Vec2{};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    EnsureBody();
    if (!body_) {
        pendingVelocity_ = v;
        hasPendingVelocity_ = true;
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    const_cast<Rigidbody2D*>(this)->EnsureBody();
    return body_ ? body_->GetAngularVelocity() / kDeg2Rad : 0; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    EnsureBody();
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

float Rigidbody2D::actualMass() const {
    const_cast<Rigidbody2D*>(this)->EnsureBody();
    return body_ ? body_->GetMass() : 0; }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    EnsureBody();
    if (!body_) {
        // Pending impulses add up until Create applies them; a Force acts only over a step, so
        // without a body it is dropped.
        if (mode == ForceMode2D::Impulse) pendingImpulse_ += force;
        return;
    }
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    EnsureBody();
    if (!body_) {
        if (mode == ForceMode2D::Impulse) pendingAngularImpulse_ += torque;
        return;
    }
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::PushToNode() {
    if (!body_ || bodyType != RigidbodyType::Dynamic) return;
    b2Vec2 p = body_->GetPosition();
    float deg = body_->GetAngle() / kDeg2Rad;
    Node& n = node();
    n.SetPosition({p.x, p.y, n.position().z});
    if (!fixedRotation) {
        // The body's angle is in world space but the node stores a local one: a body at 90 degrees
        // under a parent at 30 gets 60.
        float parentDeg = n.parent() ? n.parent()->worldRotationZ() : 0;
        Vec3 e = n.localEulerAngles();
        n.SetLocalEulerAngles({e.x, e.y, deg - parentDeg});
    }
    // Remember what was written, read back through the tree, so that only the game's moves teleport.
    Vec2 wp;
    float wd;
    WorldPose(n, wp, wd);
    RememberPose(wp, wd);
}

}  // namespace mossle
