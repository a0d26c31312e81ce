#pragma once
// Graphic: the base of every component that draws (images, texts, particles, shapes) and of every UI
// raycast target.
//
// Rules: the render system walks the tree in layer order, then tree order (a parent before its
// children, children in sibling order) and calls Draw on each active, enabled Graphic with the node's
// world transform and the alpha of its enclosing CanvasGroups already applied. Draw must only read state
// and add draws to the list: it may not change the tree. A Graphic with raycastTarget set is hit by the event
// system when the point falls inside its node's rect (UI nodes) or its drawn bounds (world nodes).

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mossle {

class DrawList;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Draws the graphic. `world` maps the node's local space to world units; alpha is the product of
    // the enclosing canvas groups' alpha.
    virtual void Draw(DrawList& list, const Affine& world, float alpha) = 0;
    // Local-space bounds used by raycasts of world nodes (UI nodes use their rect).
    virtual Rect LocalBounds() const;
    // True when the local point counts as a hit (default: inside the rect or bounds).
    virtual bool HitTestLocal(Vec2 localPoint) const;
};

}  // namespace mossle
