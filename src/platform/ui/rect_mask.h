#pragma once
// RectMask2D: clips everything below its node to the node's rect (scroll view viewports, cut-off bars).
//
// Rules: the clip is the screen bounding box of the rect, so it is exact for unrotated rects. Masks
// nest: a graphic under two masks shows only where both allow. Disabling the component lifts the clip.
// Raycasts are not clipped here; the event system asks IsVisibleAt for points under a mask.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mossle {

class RectMask2D : public Behaviour {
public:
    // True when the world point lies inside the rect of this mask's node.
    bool IsVisibleAt(Vec2 worldPoint) const;
    // True when no enabled mask above (or on) `node` hides the world point.
    static bool PointVisibleUnderMasks(const Node& node, Vec2 worldPoint);
};

}  // namespace mossle
