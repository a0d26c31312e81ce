/*
 * Walks node trees to run the layout pass and answers what size a node asks for. Each frame
 * LayoutSystem::Run searches every engine layer for the topmost layout nodes, and ForceRebuild
 * lays out the subtree of each. Sizes reads a nested group's stored totals rather than working
 * them out again, so it depends on CalculateUp having visited that group for the same axis.
 */
#include "platform/ui/layout_rebuilder.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"

namespace mossle {

namespace {

template <class T>
T* Enabled(const Node& n) {
    T* t = n.GetComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

bool HasLayout(const Node& n) { return Enabled<LayoutGroup>(n) || Enabled<ContentSizeFitter>(n); }

bool Skip(const Node& n) { return !n.activeInHierarchy() || !n.hasRect() || n.IsDestroying(); }

void CalculateUp(Node& n, int axis) {
    if (Skip(n)) return;
    // Children come first because the group's own totals are built from theirs.
    for (auto& c : n.children()) CalculateUp(*c, axis);
    if (auto* g = Enabled<LayoutGroup>(n)) g->CalculateLayoutInput(axis);
}

void SetDown(Node& n, int axis) {
    if (Skip(n)) return;
    // The fitter goes before the group, which divides up whatever size the node has at that
    // moment.
    if (auto* f = Enabled<ContentSizeFitter>(n)) f->SetLayout(axis);
    if (auto* g = Enabled<LayoutGroup>(n)) g->SetLayout(axis);
    for (auto& c : n.children()) SetDown(*c, axis);
}

// Lays out the topmost subtrees that hold layout components.
void RebuildRoots(Node& n) {
    if (!n.activeInHierarchy() || n.IsDestroying()) return;
    // The search stops here, since the rebuild covers everything below. A node without a rect is
    // only passed through, and its children are still searched.
    if (n.hasRect() && HasLayout(n)) {
        LayoutRebuilder::ForceRebuild(n);
        return;
    }
    for (auto& c : n.children()) RebuildRoots(*c);
}

}  // namespace

AxisSizes LayoutUtility::Sizes(const Node& node, int axis) {
    AxisSizes s;
    // A group hides a Text or Image on the same node. Those two set only a preferred size, so
    // their minimum stays 0 unless a LayoutElement raises it.
    if (auto* g = Enabled<LayoutGroup>(node)) {
        s = g->computed(axis);
    } else if (auto* t = Enabled<Text>(node)) {
        s.preferred = axis == 0 ? t->preferredWidth() : t->preferredHeight();
    } else if (auto* i = Enabled<Image>(node); i && i->sprite.valid()) {
        Vec2 native = i->NativeSize();
        s.preferred = axis == 0 ? native.x : native.y;
    }
    if (auto* e = Enabled<LayoutElement>(node)) {
        float min = axis == 0 ? e->minWidth : e->minHeight;
        float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) s.min = min;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    // A minimum of 80 over a preferred size of 50 gives a preferred size of 80, so callers can
    // rely on preferred being no smaller than min.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

float LayoutUtility::GetPreferredWidth(const Node& node) { return Sizes(node, 0).preferred; }
float LayoutUtility::GetPreferredHeight(const Node& node) { return Sizes(node, 1).preferred; }

void LayoutRebuilder::ForceRebuild(Node& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateUp(root, axis);
        SetDown(root, axis);
    }
}

LayoutSystem& LayoutSystem::Of(Engine& engine) {
    if (auto* s = engine.TryGet<LayoutSystem>()) return *s;
    return engine.Add<LayoutSystem>();
}

void LayoutSystem::Run(Engine& engine) {
    for (int i = 0; i < kLayerCount; ++i) RebuildRoots(engine.layer(static_cast<Layer>(i)));
}

}  // namespace mossle
