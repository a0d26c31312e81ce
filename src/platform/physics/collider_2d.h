#pragma once
// Static colliders: walls, floors and funnels that bodies bounce on (the gacha machine's glass).
//
// Rules: each collider owns one static box2d body at its node's world pose, made at the next physics
// step after it is enabled (so points set right after AddComponent count) and removed when disabled or
// destroyed; it follows its node if the game moves it. Points and sizes are in
// the node's local units, scaled through the world transform when the body is made (call Rebuild after
// changing them). Edges are two-sided segments between consecutive points.

#include <vector>

#include "platform/behaviour.h"
#include "platform/physics/physics_world.h"

namespace mossle {

class Collider2D : public Behaviour, public PhysicsBody {
public:
    float friction = 0.4f;
    float restitution = 0;

    void OnEnable() override;
    void OnDisable() override { Remove(); }
    void EnsureBody() override;
    void Rebuild();

protected:
    Node& bodyNode() const override { return node(); }
    virtual void AddFixtures(Vec2 scale) = 0;

private:
    void Create();
    void Remove();
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

protected:
    void AddFixtures(Vec2 scale) override;
};

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

protected:
    void AddFixtures(Vec2 scale) override;
};

}  // namespace mossle
