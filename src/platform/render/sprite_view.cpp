/*
 * Places a sprite around its pivot and draws it in that same rect; without a SpriteLibrary,
 * SetSprite by name keeps the current sprite.
 */
#include "platform/render/sprite_view.h"

#include "platform/node.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_library.h"

namespace mossle {

void SpriteView::SetSprite(const std::string& name) {
    if (auto* lib = engine().TryGet<SpriteLibrary>()) sprite = lib->Get(name);
}

Rect SpriteView::LocalBounds() const {
    if (!sprite.valid()) return {};
    Vec2 size = sprite.UnitSize();
    Vec2 pivot = sprite.pivot;
    // Mirrors the pivot too: at 0.25 on a sprite 2 units wide, the left edge moves from -0.5 to
    // -1.5.
    if (flipX) pivot.x = 1 - pivot.x;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void SpriteView::Draw(DrawList& list, const Affine& world, float alpha) {
    if (!sprite.valid()) return;
    DrawStyle style;
    style.flipX = flipX;
    list.DrawSprite(sprite, world, LocalBounds(), color.WithAlpha(color.a * alpha), style);
}

}  // namespace mossle
