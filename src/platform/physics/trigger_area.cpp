/*
 * Finds which live trigger areas overlap and tells the behaviours on both nodes when an overlap
 * starts or ends. Run first ends the pairs that no longer hold, then tests the live areas against
 * each other for new ones. Each pair in pairs_ records which sides heard the enter, so an exit
 * goes only to a side that did. PartnersExit and OnBehaviourDestroyed end pairs early through
 * EndPairs. Handlers may destroy or disable areas at any point, so the code holds Refs and checks
 * again after calling them.
 */
#include "platform/physics/trigger_area.h"

#include <algorithm>

#include "platform/node.h"

namespace mossle {

namespace {

// Ancestors count too, so a node under a dying parent is treated as dying even if its own flag is
// not set.
bool NodeOrAncestorDying(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (n->IsDestroying()) return true;
    return false;
}

bool InSubtree(const Node& node, const Node& root) { return &node == &root || node.IsChildOf(&root); }

void Send(TriggerArea& to, TriggerArea& other, bool enter) {
    // Snapshot as handles: a handler may add or destroy components of the node.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : to.node().components()) receivers.emplace_back(c.get());
    Ref<TriggerArea> otherRef(&other);
    for (auto& r : receivers) {
        Behaviour* b = r.get();
        // Checked before each call, because an earlier handler may have destroyed this receiver or
        // the other area; once the other area is gone, the remaining receivers hear nothing.
        if (!b || b->IsDestroying() || !otherRef) continue;
        if (enter) b->OnTriggerEnter2D(other);
        else b->OnTriggerExit2D(other);
    }
}

}  // namespace

TriggerArea::WorldShape TriggerArea::World() const {
    Affine m = node().LocalToWorld();
    WorldShape w;
    w.shape = shape;
    if (shape == TriggerShape::Circle) {
        Vec2 s = m.Scale();
        w.center = m.Apply(offset);
        w.radius = radius * std::max(s.x, s.y);
        w.bounds = {w.center.x - w.radius, w.center.y - w.radius, 2 * w.radius, 2 * w.radius};
        return w;
    }
    // The corners are transformed one by one and then enclosed, so a turned box gets upright
    // bounds larger than itself: a unit square at 45 degrees has bounds about 1.41 wide.
    Vec2 half = size * 0.5f;
    Vec2 corners[4] = {m.Apply(offset + Vec2{-half.x, -half.y}), m.Apply(offset + Vec2{-half.x, half.y}),
                       m.Apply(offset + Vec2{half.x, half.y}), m.Apply(offset + Vec2{half.x, -half.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    w.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    w.center = w.bounds.Center();
    return w;
}

bool TriggerArea::ContainsWorldPoint(Vec2 world) const {
    if (shape == TriggerShape::Circle) {
        WorldShape w = World();
        return Vec2::Distance(world, w.center) <= w.radius;
    }
    Affine m = node().LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return false;  // squashed flat: nothing to hit
    // Tests in the box's own space, so a turned box is matched exactly, unlike in Overlaps, which
    // works with the upright bounds.
    Vec2 local = m.Inverse().Apply(world) - offset;
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

// Circles must overlap by more than a touch: two of radius 1 with centres 2 apart do not count.
// ContainsWorldPoint, by contrast, includes the edge.
bool TriggerArea::Overlaps(const TriggerArea& other) const {
    WorldShape p = World(), q = other.World();
    if (p.shape == TriggerShape::Circle && q.shape == TriggerShape::Circle)
        return Vec2::Distance(p.center, q.center) < p.radius + q.radius;
    if (p.shape == TriggerShape::Box && q.shape == TriggerShape::Box) return p.bounds.Overlaps(q.bounds);
    const WorldShape& circle = p.shape == TriggerShape::Circle ? p : q;
    const Rect& box = p.shape == TriggerShape::Circle ? q.bounds : p.bounds;
    // Clamping the centre to the box gives the box's nearest point. For a box from (0, 0) to (2,
    // 2) and a circle at (3, 1) of radius 1.5, that is (2, 1), at distance 1, so they overlap.
    Vec2 nearest{std::clamp(circle.center.x, box.x, box.x + box.w), std::clamp(circle.center.y, box.y, box.y + box.h)};
    return Vec2::Distance(nearest, circle.center) < circle.radius;
}

bool TriggerArea::IsLive() const { return isActiveAndEnabled() && !NodeOrAncestorDying(node()); }

void TriggerArea::OnEnable() { TriggerSystem::Of(engine()).Register(*this); }

// --- system ----------------------------------------------------------------------------------------

TriggerSystem& TriggerSystem::Of(Engine& engine) {
    if (auto* s = engine.TryGet<TriggerSystem>()) return *s;
    return engine.Add<TriggerSystem>();
}

void TriggerSystem::Register(TriggerArea& area) {
    // A second entry for the same area would let Run pair it with itself.
    if (std::find(areas_.begin(), areas_.end(), Ref<TriggerArea>(&area)) == areas_.end()) areas_.emplace_back(&area);
}

bool TriggerSystem::Paired(const TriggerArea* a, const TriggerArea* b) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        return (p.a.get() == a && p.b.get() == b) || (p.a.get() == b && p.b.get() == a);
    });
}

std::vector<TriggerArea*> TriggerSystem::PartnersOf(const TriggerArea& area) const {
    std::vector<TriggerArea*> out;
    for (const Pair& p : pairs_) {
        if (p.a.get() == &area && p.b) out.push_back(p.b.get());
        if (p.b.get() == &area && p.a) out.push_back(p.a.get());
    }
    return out;
}

// Pairs are removed before any message goes out, so handlers see the updated list and cannot
// disturb the erase. When both sides are leaving, the pair ends silently.
template <class Leaving>
void TriggerSystem::EndPairs(Leaving&& leaving) {
    std::vector<Pair> gone;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (!p.a || !p.b) return true;
        bool aIn = leaving(*p.a), bIn = leaving(*p.b);
        if (!aIn && !bIn) return false;
        // `gone` holds (leaving, staying) pairs whose staying side heard the enter.
        if (aIn && !bIn && p.bEntered) gone.push_back({p.a, p.b});
        if (bIn && !aIn && p.aEntered) gone.push_back({p.b, p.a});
        return true;
    });
    // The leaving area still exists during these calls; its partner is told it left.
    for (Pair& p : gone)
        if (p.a && p.b && p.b->IsLive()) Send(*p.b, *p.a, false);
}

void TriggerSystem::PartnersExit(Node& leaving) {
    EndPairs([&](const TriggerArea& area) { return InSubtree(area.node(), leaving); });
}

void TriggerSystem::OnBehaviourDestroyed(Behaviour& behaviour) {
    if (auto* gone = dynamic_cast<TriggerArea*>(&behaviour))
        EndPairs([gone](const TriggerArea& area) { return &area == gone; });
}

void TriggerSystem::Run(Engine&) {
    std::erase_if(areas_, [](const Ref<TriggerArea>& r) { return !r; });
    std::erase_if(pairs_, [](const Pair& p) { return !p.a || !p.b; });

    // Handlers called in this loop may change pairs_, so it walks a copy and looks each pair up
    // again before acting on it.
    std::vector<Pair> snapshot = pairs_;
    for (const Pair& p : snapshot) {
        auto it = std::find(pairs_.begin(), pairs_.end(), p);
        if (it == pairs_.end() || !p.a || !p.b) continue;  // already ended by a handler
        bool aLive = p.a->IsLive(), bLive = p.b->IsLive();
        if (aLive && bLive && p.a->Overlaps(*p.b)) continue;
        // Erased before the sends, because a handler could invalidate the iterator.
        pairs_.erase(it);
        if (aLive && p.b && p.aEntered) Send(*p.a, *p.b, false);
        // The second side is checked again, since the first side's handler may have disabled or
        // destroyed it.
        if (bLive && p.a && p.b && p.b->IsLive() && p.bEntered) Send(*p.b, *p.a, false);
    }

    // The list is fixed here, so an area registered by an enter handler waits for the next Run.
    std::vector<Ref<TriggerArea>> live;
    for (auto& r : areas_)
        if (r->IsLive()) live.push_back(r);
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            TriggerArea* a = live[i].get();
            TriggerArea* b = live[j].get();
            if (!a || !b || !a->IsLive() || !b->IsLive() || Paired(a, b) || !a->Overlaps(*b)) continue;
            // Stored before the first send with only a marked as entered. If a's handler ends the
            // pair, b gets no exit for an enter it never heard.
            pairs_.push_back({live[i], live[j], true, false});
            Send(*a, *b, true);
            if (!live[i] || !live[j] || !b->IsLive() || !Paired(a, b)) continue;
            // The pair is searched for again, because a's handler may have changed pairs_ and
            // moved its elements. The flag is set before b's send, so an exit caused inside b's
            // handler still reaches b.
            for (Pair& p : pairs_)
                if (p.a.get() == a && p.b.get() == b) p.bEntered = true;
            Send(*b, *a, true);
        }
    }
}

}  // namespace mossle
