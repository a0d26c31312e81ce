#pragma once
// The layout pass: LayoutUtility (what size a node asks for), LayoutRebuilder (lay a subtree out now)
// and LayoutSystem (lay out every frame before drawing).
//
// Rules: a layout pass over a subtree runs for widths, then for heights (so wrapped texts know their
// width before they say their height). For each axis it first asks every LayoutGroup of the subtree
// for its sizes, leaves first, then goes from the root down: a ContentSizeFitter sizes its own node,
// then the node's LayoutGroup places its children. LayoutSystem runs in Phase::Late and lays out every
// active subtree that holds a group or a fitter, so what Update changed is in place when the frame is
// drawn; ForceRebuild(node) does the same at once for one subtree (to read sizes in the same frame).
// Layout only writes rects; it calls no game code.

#include "platform/engine.h"
#include "platform/ui/layout_group.h"

namespace mossle {

class Node;

namespace LayoutUtility {
// The minimum, preferred and flexible size of a node along an axis (0 = width, 1 = height): from its
// LayoutGroup, else its Text or Image, overridden by a LayoutElement.
AxisSizes Sizes(const Node& node, int axis);
float GetPreferredWidth(const Node& node);
float GetPreferredHeight(const Node& node);
}  // namespace LayoutUtility

class LayoutRebuilder {
public:
    static void ForceRebuild(Node& root);
};

class LayoutSystem : public EngineSystem {
public:
    Phase phase() const override { return Phase::Late; }
    void Run(Engine& engine) override;
    static LayoutSystem& Of(Engine& engine);
};

}  // namespace mossle
