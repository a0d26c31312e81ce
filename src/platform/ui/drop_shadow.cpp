#include "platform/ui/drop_shadow.h"

namespace mossle {

void DropShadow::Draw(DrawContext& ctx, const Affine& world, float alpha) {
    Image::Draw(ctx, world * Affine::TRS(offset, 0, {1, 1}), alpha);
}

}  // namespace mossle
