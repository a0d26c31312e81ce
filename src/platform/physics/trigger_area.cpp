/*
 * Finds which trigger areas overlap and reports enters and exits to the behaviours on their nodes.
 * Each run drops dead areas, ends pairs that no longer touch, then searches for new ones; pairs_
 * holds the open pairs and keys_ mirrors it for lookup. Handlers run in the middle of these passes
 * and may destroy areas or end pairs, so the code works on copies and handles and tests them again
 * before further use. An exit goes only to a side already marked as having heard the enter.
 */
#include "platform/physics/trigger_area.h"

#include <algorithm>

#include "platform/node.h"

namespace mossle {

namespace {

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
        // otherRef is tested every round: once a handler has destroyed the other area, the
        // remaining receivers hear nothing.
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
        // A circle stays a circle under uneven scale and the larger axis wins: radius 0.5 at scale
        // (2, 3) becomes 1.5.
        w.radius = radius * std::max(s.x, s.y);
        w.bounds = {w.center.x - w.radius, w.center.y - w.radius, 2 * w.radius, 2 * w.radius};
        return w;
    }
    Vec2 half = size * 0.5f;
    Vec2 corners[4] = {m.Apply(offset + Vec2{-half.x, -half.y}), m.Apply(offset + Vec2{-half.x, half.y}),
                       m.Apply(offset + Vec2{half.x, half.y}), m.Apply(offset + Vec2{half.x, -half.y})};
    // Grows an upright box around the four transformed corners. A unit square turned 45 degrees
    // gets bounds about 1.41 wide, and Overlaps works with these bounds, not the turned shape.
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
    // Testing in local space respects the box's rotation, unlike the bounds used by Overlaps.
    Affine m = node().LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return false;  // squashed flat: nothing to hit
    Vec2 local = m.Inverse().Apply(world) - offset;
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

bool TriggerArea::Overlaps(const TriggerArea& other) const {
    WorldShape p = World(), q = other.World();
    if (p.shape == TriggerShape::Circle && q.shape == TriggerShape::Circle)
        return Vec2::Distance(p.center, q.center) < p.radius + q.radius;
    if (p.shape == TriggerShape::Box && q.shape == TriggerShape::Box) return p.bounds.Overlaps(q.bounds);
    const WorldShape& circle = p.shape == TriggerShape::Circle ? p : q;
    const Rect& box = p.shape == TriggerShape::Circle ? q.bounds : p.bounds;
    // The point of the box closest to the circle's centre; a centre inside the box gives itself,
    // at distance 0. For a box from 0 to 2 on both axes and a centre at (3, 1) it is (2, 1), so
    // the radius must exceed 1: touching is no overlap.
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
    // An area stays listed while disabled, so enabling it again must not add it twice.
    if (area.registered_) return;
    area.registered_ = true;
    areas_.emplace_back(&area);
}

// Orders the two token addresses, so (a, b) and (b, a) give the same key.
TriggerSystem::Key TriggerSystem::KeyOf(const TriggerArea& a, const TriggerArea& b) {
    const void* x = a.lifeToken().get();
    const void* y = b.lifeToken().get();
    return x < y ? Key{x, y} : Key{y, x};
}

// keys_ answers a miss without a scan. The returned pointer holds only until pairs_ next changes.
TriggerSystem::Pair* TriggerSystem::Find(const Key& key) {
    if (!keys_.contains(key)) return nullptr;
    for (Pair& p : pairs_)
        if (p.key == key) return &p;
    return nullptr;
}

std::vector<TriggerArea*> TriggerSystem::PartnersOf(const TriggerArea& area) const {
    std::vector<TriggerArea*> out;
    for (const Pair& p : pairs_) {
        if (p.a.get() == &area && p.b) out.push_back(p.b.get());
        if (p.b.get() == &area && p.a) out.push_back(p.a.get());
    }
    return out;
}

// Removes each key with its pair to keep both containers in step. The predicate must not change
// pairs_ or call handlers, because erase_if is walking it.
template <class Leave>
void TriggerSystem::ErasePairs(Leave&& leave) {
    std::erase_if(pairs_, [&](const Pair& p) {
        if (!leave(p)) return false;
        keys_.erase(p.key);
        return true;
    });
}

// Ends pairs with a dead or leaving side. If both sides leave, neither is told; if one leaves,
// only the other is. Pairs are erased before any handler runs, so a nested call cannot send the
// same exit twice.
template <class Leaving>
void TriggerSystem::EndPairs(Leaving&& leaving) {
    std::vector<Pair> gone;
    ErasePairs([&](const Pair& p) {
        if (!p.a || !p.b) return true;
        bool aIn = leaving(*p.a), bIn = leaving(*p.b);
        if (!aIn && !bIn) return false;
        // `gone` holds (leaving, staying) pairs whose staying side heard the enter.
        if (aIn && !bIn && p.bEntered) gone.push_back({p.a, p.b, p.key});
        if (bIn && !aIn && p.aEntered) gone.push_back({p.b, p.a, p.key});
        return true;
    });
    // The leaving area still exists during these calls; its partner is told it left.
    for (Pair& p : gone)
        if (p.a && p.b && p.b->IsLive()) Send(*p.b, *p.a, false);
}

// Takes the whole subtree at once, so two areas that both sit under the leaving node part
// silently.
void TriggerSystem::PartnersExit(Node& leaving) {
    if (pairs_.empty()) return;
    EndPairs([&](const TriggerArea& area) { return InSubtree(area.node(), leaving); });
}

void TriggerSystem::OnBehaviourDestroyed(Behaviour& behaviour) {
    if (pairs_.empty()) return;
    if (auto* gone = dynamic_cast<TriggerArea*>(&behaviour))
        EndPairs([gone](const TriggerArea& area) { return &area == gone; });
}

void TriggerSystem::Run(Engine&) {
    std::erase_if(areas_, [](const Ref<TriggerArea>& r) { return !r; });
    ErasePairs([](const Pair& p) { return !p.a || !p.b; });

    std::vector<Pair> snapshot = pairs_;
    for (const Pair& p : snapshot) {
        if (!p.a || !p.b || !Paired(*p.a, *p.b)) continue;  // already ended by a handler
        bool aLive = p.a->IsLive(), bLive = p.b->IsLive();
        if (aLive && bLive && p.a->Overlaps(*p.b)) continue;
        // Erased before the exits go out, so a handler that destroys either area finds no pair to
        // end again.
        ErasePairs([&](const Pair& q) { return q.key == p.key; });
        if (aLive && p.b && p.aEntered) Send(*p.a, *p.b, false);
        // bLive was read before a's handler ran, so b is checked afresh here.
        if (bLive && p.a && p.b && p.b->IsLive() && p.bEntered) Send(*p.b, *p.a, false);
    }
    FindNewPairs();
}

namespace {

bool Hears(const Node& node) {
    for (auto& c : node.components())
        if (c->hearsTriggers() && !c->IsDestroying()) return true;
    return false;
}

// Touching edges pass, as this is only a coarse filter; Overlaps decides.
bool BoundsMeet(const Rect& p, const Rect& q) {
    return p.x <= q.x + q.w && q.x <= p.x + p.w && p.y <= q.y + q.h && q.y <= p.y + p.h;
}

}  // namespace

void TriggerSystem::FindNewPairs() {
    // Each area's world bounds once; only areas that someone hears of search, and a bounds test
    // rejects the rest before the exact one.
    struct Entry {
        Ref<TriggerArea> area;
        Rect bounds;
    };
    std::vector<Entry> live;
    std::vector<size_t> listeners;
    for (auto& r : areas_) {
        if (!r->IsLive()) continue;
        // Records the index the entry is about to get. Indices are added in rising order, which
        // the binary search below relies on.
        if (Hears(r->node())) listeners.push_back(live.size());
        live.push_back({r, r->World().bounds});
    }
    std::vector<std::pair<size_t, size_t>> candidates;  // (i, j), i < j, in the order of `areas_`
    for (size_t li = 0; li < listeners.size(); ++li) {
        size_t i = listeners[li];
        for (size_t j = 0; j < live.size(); ++j) {
            if (j == i) continue;
            // Two listeners meet once, from the earlier of the two.
            if (j < i && std::binary_search(listeners.begin(), listeners.end(), j)) continue;
            if (!BoundsMeet(live[i].bounds, live[j].bounds)) continue;
            candidates.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    // Candidates arrive grouped by listener: listener 1 may give (1, 4) before listener 3 gives
    // (0, 3). Sorting puts (0, 3) first, so enters follow the order of areas_.
    std::sort(candidates.begin(), candidates.end());

    for (auto [i, j] : candidates) {
        TriggerArea* a = live[i].area.get();
        TriggerArea* b = live[j].area.get();
        // Everything is tested again, since handlers of earlier candidates may have destroyed,
        // disabled or moved an area.
        if (!a || !b || !a->IsLive() || !b->IsLive() || Paired(*a, *b) || !a->Overlaps(*b)) continue;
        Key key = KeyOf(*a, *b);
        // Stored before a hears of it, with only a's side marked. If a's handler ends the pair, b
        // has heard no enter and so gets no exit.
        pairs_.push_back({live[i].area, live[j].area, key, true, false});
        keys_.insert(key);
        Send(*a, *b, true);
        if (!live[i].area || !live[j].area || !b->IsLive()) continue;
        // Looked up anew because a's handler may have ended the pair or changed pairs_, leaving an
        // earlier pointer dangling.
        Pair* p = Find(key);
        if (!p) continue;
        p->bEntered = true;
        Send(*b, *a, true);
    }
}

}  // namespace mossle
