/*
 * Draws the inherited image shifted by offset in the node's own space, so the shift scales with
 * the node.
 */
#include "platform/ui/drop_shadow.h"

namespace mossle {

void DropShadow::Draw(DrawList& list, const Affine& world, float alpha) {
    Image::Draw(list, world * Affine::TRS(offset, 0, {1, 1}), alpha);
}

}  // namespace mossle
