/*
 * Sizes and places the children of rows and columns, one axis at a time. CalculateLayoutInput adds
 * up what the children ask for into computed_, and SetLayout later reads that total for the same
 * axis to share out the real size. So the first must run before the second, and nested groups must
 * have their totals before the group around them. Both take their children from LayoutChildren and
 * their sizes from ChildSizes, which keeps the total and the placement in step; SetChildAlongAxis
 * then writes the rects.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"

namespace mossle {

namespace {
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Of adds the system when the engine has none yet, so the first group enabled is enough to get the
// per-frame layout pass running.
void LayoutGroup::OnEnable() { LayoutSystem::Of(engine()); }

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (auto& c : node().children()) {
        if (!c->activeInHierarchy() || !c->hasRect() || c->IsDestroying()) continue;
        auto* e = c->GetComponent<LayoutElement>();
        if (e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(c.get());
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = static_cast<int>(childAlignment);
    // The anchor is read as a cell of a three-by-three grid numbered row by row: index 5 gives 5 %
    // 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float LayoutGroup::OwnSize(int axis) const { return Get(node().RectSize(), axis); }

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float withPadding = requiredSpace + (axis == 0 ? padding.horizontal() : padding.vertical());
    // With size 200, padding 10 on both sides and a block of 100, the surplus is 80, and centred
    // the block starts at 10 + 40 = 50. A block too large makes the surplus negative, so a centred
    // one sticks out on both sides.
    float surplus = OwnSize(axis) - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) {
    RectData& r = child.rectData();
    // Read before the anchors below change, because a stretched child's size depends on the
    // distance between them.
    float keep = Get(child.RectSize(), axis);  // a stretched child keeps its actual size
    float edge = axis == 0 ? 0.0f : 1.0f;     // anchored to the parent's top-left corner
    Along(r.anchorMin, axis) = edge;
    Along(r.anchorMax, axis) = edge;
    float s = size >= 0 ? size : keep;
    Along(r.sizeDelta, axis) = s;
    // anchoredPosition places the pivot, not the edge, hence the share of the size. Heights count
    // down from the top while y grows upwards: pos 10, size 40 and pivot 0.5 give y = -10 - 20 =
    // -30.
    if (axis == 0) r.anchoredPosition.x = pos + s * r.pivot.x;
    else r.anchoredPosition.y = -pos - s * (1 - r.pivot.y);
}

// --- rows and columns ------------------------------------------------------------------------------

AxisSizes HorizontalOrVerticalLayoutGroup::ChildSizes(Node& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    AxisSizes s;
    if (control) {
        s = LayoutUtility::Sizes(child, axis);
    } else {
        s.min = s.preferred = Get(child.RectSize(), axis);
    }
    // Forced expansion is a flexible weight of at least 1; a child that asks for more keeps its
    // larger share.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool across = vertical_ != (axis == 1);  // the axis the children do not follow each other on
    AxisSizes total{pad, pad, 0};
    std::vector<Node*> children = LayoutChildren();
    for (Node* c : children) {
        AxisSizes s = ChildSizes(*c, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop added one spacing per child, but n children have n - 1 gaps. An empty group has
    // none to take back and asks for its padding alone.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    computed_[axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    float size = OwnSize(axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    std::vector<Node*> children = LayoutChildren();
    if (across) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (Node* c : children) {
            AxisSizes s = ChildSizes(*c, axis);
            // The upper bound is never below s.min, as std::clamp requires. For an inner size of
            // 180, a child with minimum 50 and preferred 100 gets 100, or 180 if flexible; with an
            // inner size of 30 it still gets 50 and overflows.
            float space = std::clamp(inner, s.min, s.flexible > 0 ? std::max(size, s.min) : std::max(s.preferred, s.min));
            float start = StartOffset(axis, space);
            if (control) SetChildAlongAxis(*c, axis, start, space);
            else SetChildAlongAxis(*c, axis, start + (space - Get(c->RectSize(), axis)) * alignment);
        }
        return;
    }
    const AxisSizes& total = computed_[axis];
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // StartOffset adds the padding itself, so it is taken out of the total first. With
        // flexible children the block fills the group instead: a surplus of 90 over weights 1 and
        // 2 gives them 30 and 60.
        if (total.flexible == 0) pos = StartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else flexMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Short of the preferred total, the children give way by the same fraction: totals of 100 and
    // 200 in a size of 150 give 0.5. Below the minimum it stays 0, and the children overflow at
    // their minimum sizes.
    if (total.min != total.preferred) minMaxLerp = mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (Node* c : children) {
        AxisSizes s = ChildSizes(*c, axis);
        float childSize = mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexMultiplier;
        // An uncontrolled child keeps its size and is only aligned within its slot: 40 wide in a
        // slot of 100, centred, it moves in by 30.
        if (control) SetChildAlongAxis(*c, axis, pos, childSize);
        else SetChildAlongAxis(*c, axis, pos + (childSize - Get(c->RectSize(), axis)) * alignment);
        pos += childSize + spacing;
    }
}

}  // namespace mossle
