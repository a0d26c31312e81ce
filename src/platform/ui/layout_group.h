#pragma once
// Layout groups: place the children of a UI node in a column, a row or a grid.
//
// Rules: layout runs in Phase::Late (LayoutSystem) or at once through LayoutRebuilder::ForceRebuild,
// widths first, then heights, each first gathering sizes from the leaves up and then setting them from
// the root down (layout_rebuilder.h). A group lays out its active children that have a rect and no
// LayoutElement with ignoreLayout, in sibling order, from the top-left corner inside its padding. It
// sets their anchors to its top-left corner and their anchored positions; it sets their sizes only
// along the axes it controls (childControlWidth / Height), from their minimum, preferred and flexible
// sizes; otherwise it keeps the sizes they have. What is left over is shared by flexible children or,
// when none, the children as a block are placed by childAlignment.

#include <vector>

#include "platform/behaviour.h"
#include "platform/ui/text.h"

namespace mossle {

class Node;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void OnEnable() override;

    // Phase 1 (leaves up): the group's own sizes along an axis (0 = width, 1 = height).
    virtual void CalculateLayoutInput(int axis) = 0;
    // Phase 2 (root down): sizes and positions of the children along an axis.
    virtual void SetLayout(int axis) = 0;
    const AxisSizes& computed(int axis) const { return computed_[axis]; }

    // The children this group lays out.
    std::vector<Node*> LayoutChildren() const;

protected:
    float AlignmentOnAxis(int axis) const;
    // Offset from the top-left where a block of `requiredSpace` (padding excluded) starts.
    float StartOffset(int axis, float requiredSpace) const;
    // Puts a child at `pos` from the top-left along an axis, with `size` (or its own size when < 0).
    static void SetChildAlongAxis(Node& child, int axis, float pos, float size = -1);
    float OwnSize(int axis) const;

    AxisSizes computed_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    AxisSizes ChildSizes(Node& child, int axis) const;
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace mossle
