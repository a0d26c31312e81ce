#pragma once
// DropShadow: the soft shadow under a panel or a button, drawn from the same sprite a little lower.
//
// Rules: it is a picture of its own node, added before the node's main picture so that it draws first
// (graphics of one node draw in the order they were added). It takes no taps, follows every move, scale
// and fade of its node, and keeps the shape of the picture it copies when that picture's sprite is set.

#include "platform/ui/image.h"

namespace mossle {

class DropShadow : public Image {
public:
    DropShadow() { raycastTarget = false; }
    Vec2 offset{0, -12};  // canvas units from the node's rect

    void Draw(DrawList& list, const Affine& world, float alpha) override;
};

}  // namespace mossle
