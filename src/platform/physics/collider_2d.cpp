/*
 * Gives static colliders their box2d bodies. Enabling only registers with the PhysicsWorld; its
 * next sync calls EnsureBody, and Create then places the body at the node's pose and has the
 * subclass add its fixtures. Disabling unregisters the collider before destroying the body.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "platform/node.h"

namespace mossle {

void Collider2D::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    world_->Register(this);
}

void Collider2D::EnsureBody() {
    if (!body_ && world_ && isActiveAndEnabled()) Create();
}

void Collider2D::Rebuild() {
    if (!body_) return;
    world_->world().DestroyBody(body_);
    body_ = nullptr;
    Create();
}

void Collider2D::Create() {
    Vec2 p;
    float deg;
    WorldPose(node(), p, deg);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = deg * kDeg2Rad;
    body_ = world_->world().CreateBody(&def);
    AddFixtures(node().lossyScale());
    // Remembering the starting pose keeps the next PullFromNode from seeing a move that never
    // happened.
    RememberPose(p, deg);
}

void Collider2D::Remove() {
    if (!world_) return;
    world_->Unregister(this);
    if (body_) world_->world().DestroyBody(body_);
    body_ = nullptr;
}

void BoxCollider2D::AddFixtures(Vec2 scale) {
    b2PolygonShape box;
    Vec2 c = Vec2::Scale(offset, scale);
    // SetAsBox takes half extents: size 2 at scale 3 gives 3, and a size of 0 is raised to 0.0001
    // so the box keeps some area.
    box.SetAsBox(std::max(size.x * scale.x * 0.5f, 1e-4f), std::max(size.y * scale.y * 0.5f, 1e-4f), {c.x, c.y}, 0);
    b2FixtureDef f;
    f.shape = &box;
    f.friction = friction;
    f.restitution = restitution;
    body_->CreateFixture(&f);
}

void EdgeCollider2D::AddFixtures(Vec2 scale) {
    // Four points give at most three edges; fewer than two give none.
    for (size_t i = 1; i < points.size(); ++i) {
        Vec2 a = Vec2::Scale(points[i - 1], scale), b = Vec2::Scale(points[i], scale);
        if (Vec2::Distance(a, b) < 1e-4f) continue;  // box2d refuses degenerate edges
        b2EdgeShape edge;
        edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
        b2FixtureDef f;
        f.shape = &edge;
        f.friction = friction;
        f.restitution = restitution;
        body_->CreateFixture(&f);
    }
}

}  // namespace mossle
