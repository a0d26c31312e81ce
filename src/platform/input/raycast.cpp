/*
 * Collects what lies under a screen point into one list, topmost first. Each query turns the point
 * into world space, walks a layer's tree backwards, leaving out inactive and dying subtrees, and
 * then sorts by an explicit order. The sorts are stable, so hits of equal order keep the order of
 * the walk.
 */
#include "platform/input/raycast.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/graphic.h"
#include "platform/render/sorted_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"

namespace mossle::raycast {

namespace {

// Carries the sorting order beside the hit just until its layer is sorted; plain graphics count as
// 0.
struct Candidate {
    RaycastHit hit;
    int order;
};

// Leaves the node's active state to CollectUI, which checks it before calling.
bool GraphicHit(const Graphic& g, Vec2 world) {
    if (!g.enabled() || !g.raycastTarget) return false;
    const Node& node = g.node();
    Affine m = node.LocalToWorld();
    // A zero determinant, as from a scale of 0 on one axis, has no inverse, so this test must come
    // before Inverse().
    if (m.a * m.d - m.b * m.c == 0) return false;
    if (!g.HitTestLocal(m.Inverse().Apply(world))) return false;
    if (!CanvasGroup::For(node).blocksRaycasts) return false;
    return RectMask2D::PointVisibleUnderMasks(node, world);
}

// Reverse drawing order: later children before earlier ones, children before their parent.
// A node destroyed earlier in the frame is still in the tree until the frame ends, but it is gone for
// the player: a second tap in the same frame must not press a closed popup's button again.
void CollectUI(Node& node, Vec2 world, std::vector<Candidate>& out) {
    if (!node.activeInHierarchy() || node.IsDestroying()) return;
    for (int i = node.childCount() - 1; i >= 0; --i) CollectUI(*node.GetChild(i), world, out);
    const auto& comps = node.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (!g || g->IsDestroying() || !GraphicHit(*g, world)) continue;
        auto* sorted = dynamic_cast<SortedGraphic*>(g);
        // The order counts across the whole layer, not just among siblings: a graphic with order 5
        // deep in the tree comes before every plain one in that layer.
        out.push_back({{&node, g, nullptr, world}, sorted ? sorted->sortingOrder : 0});
    }
}

void CollectWorld(Node& node, Vec2 world, std::vector<RaycastHit>& out) {
    if (!node.activeInHierarchy() || node.IsDestroying()) return;
    for (int i = node.childCount() - 1; i >= 0; --i) CollectWorld(*node.GetChild(i), world, out);
    for (auto& c : node.components()) {
        auto* area = dynamic_cast<TriggerArea*>(c.get());
        if (area && area->enabled() && !area->IsDestroying() && area->ContainsWorldPoint(world))
            out.push_back({&node, nullptr, area, world});
    }
}

}  // namespace

Vec2 ScreenToWorld(const Engine& engine, Vec2 screen) {
    if (auto* cam = engine.TryGet<Camera>()) return cam->ScreenToWorldPoint(screen);
    // With no camera registered, a default-built one does the conversion, so raycasts still give a
    // result.
    return Camera().ScreenToWorldPoint(screen);
}

std::vector<RaycastHit> UI(const Engine& engine, Vec2 screen) {
    Vec2 world = ScreenToWorld(engine, screen);
    std::vector<RaycastHit> hits;
    // Each layer is sorted by itself, so a high sorting order in Canvas cannot lift a hit above
    // one in Popups.
    for (Layer l : {Layer::Overlay, Layer::Effects, Layer::Popups, Layer::Canvas}) {
        std::vector<Candidate> layerHits;
        CollectUI(engine.layer(l), world, layerHits);
        std::stable_sort(layerHits.begin(), layerHits.end(),
                         [](const Candidate& a, const Candidate& b) { return a.order > b.order; });
        for (auto& c : layerHits) hits.push_back(c.hit);
    }
    return hits;
}

std::vector<RaycastHit> World(const Engine& engine, Vec2 screen) {
    std::vector<RaycastHit> hits;
    CollectWorld(engine.layer(Layer::World), ScreenToWorld(engine, screen), hits);
    // CollectWorld sets area on every hit, so it can be read here without a null check. Hits A, B,
    // C with hitOrder 0, 2, 0 come out as B, A, C.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.area->hitOrder > b.area->hitOrder; });
    return hits;
}

std::vector<RaycastHit> All(const Engine& engine, Vec2 screen) {
    std::vector<RaycastHit> hits = UI(engine, screen);
    std::vector<RaycastHit> world = World(engine, screen);
    hits.insert(hits.end(), world.begin(), world.end());
    return hits;
}

}  // namespace mossle::raycast
