/*
 * Tests a world point in the mask node's own space, and for nested masks climbs from the node
 * through its parents until an enabled mask rejects the point or the root is passed.
 */
#include "platform/ui/rect_mask.h"

#include "platform/node.h"

namespace mossle {

bool RectMask2D::IsVisibleAt(Vec2 worldPoint) const {
    Vec2 local = node().WorldToLocal().Apply(worldPoint);
    return node().LocalRect().Contains(local);
}

bool RectMask2D::PointVisibleUnderMasks(const Node& node, Vec2 worldPoint) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto& comp : n->components()) {
            auto* mask = dynamic_cast<const RectMask2D*>(comp.get());
            if (mask && mask->enabled() && !mask->IsVisibleAt(worldPoint)) return false;
        }
    }
    return true;
}

}  // namespace mossle
