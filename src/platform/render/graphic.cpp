/*
 * Supplies default bounds and hit testing from the node's rect.
 */
#include "platform/render/graphic.h"

#include "platform/node.h"

namespace mossle {

Rect Graphic::LocalBounds() const { return node().LocalRect(); }

bool Graphic::HitTestLocal(Vec2 localPoint) const {
    // Without a node rect, an overridden LocalBounds decides the hit.
    Rect r = node().hasRect() ? node().LocalRect() : LocalBounds();
    return r.Contains(localPoint);
}

}  // namespace mossle
