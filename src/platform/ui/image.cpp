/*
 * Turns a sprite and its fill settings into draw-list calls. Draw multiplies the tint by the
 * incoming alpha, takes the destination from DrawnRect, then draws the whole sprite, a sliced one,
 * a radial sweep or a cropped part. DrawnRect starts from LocalBounds, which is in canvas units on
 * a node with a rect and in sprite units elsewhere.
 */
#include "platform/ui/image.h"

#include "platform/node.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_library.h"

namespace mossle {

namespace {
// Canvas units per sprite pixel at the canvas reference of 100 pixels per unit.
constexpr float kReferencePixelsPerUnit = 100;

float StartDegrees(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return 270;
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
    }
    return 90;
}
}  // namespace

void Image::SetSprite(const std::string& name) {
    if (auto* lib = engine().TryGet<SpriteLibrary>()) sprite = lib->Get(name);
    else engine().log().Error("image '" + node().name() + "': no sprite library for '" + name + "'");
}

Vec2 Image::NativeSize() const {
    if (!sprite.valid()) return {0, 0};
    // A 50 px wide sprite at 200 pixels per unit is 0.25 units wide, so 25 canvas units.
    return sprite.UnitSize() * kReferencePixelsPerUnit;
}

void Image::SetNativeSize() {
    if (!sprite.valid() || !node().hasRect()) return;
    node().SetSizeDelta(NativeSize());
}

Rect Image::LocalBounds() const {
    if (node().hasRect()) return node().LocalRect();
    if (!sprite.valid()) return {};
    Vec2 s = sprite.UnitSize();
    // The pivot sits at the local origin: a 2 x 2 unit sprite with pivot 0.5, 0.5 spans -1 to 1.
    return {-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
}

Rect Image::DrawnRect() const {
    Rect r = LocalBounds();
    if (!preserveAspect || type == ImageType::Sliced || !sprite.valid() || r.w <= 0 || r.h <= 0) return r;
    float spriteAspect = sprite.pixelRect.w / sprite.pixelRect.h;
    // In a rect wider than the sprite the height decides: a square sprite in a 200 x 100 rect
    // becomes 100 x 100, moved right by 50.
    if (r.w / r.h > spriteAspect) {
        float w = r.h * spriteAspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / spriteAspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::Draw(DrawList& list, const Affine& world, float alpha) {
    Color tint = color.WithAlpha(color.a * alpha);
    if (tint.a <= 0) return;
    Rect dest = DrawnRect();
    if (!sprite.valid()) {
        if (node().hasRect()) list.FillRect(world, dest, grey ? Color{0.5f, 0.5f, 0.5f, tint.a} : tint);
        return;
    }
    DrawStyle style;
    style.grey = grey;
    switch (type) {
        case ImageType::Simple:
            list.DrawSprite(sprite, world, dest, tint, style);
            return;
        case ImageType::Sliced: {
            // On a node with a rect, a sprite at 100 pixels per unit gets 1 canvas unit per border
            // pixel; a multiplier of 2 halves that.
            float unitsPerPixel = (node().hasRect() ? kReferencePixelsPerUnit : 1.0f) / sprite.pixelsPerUnit;
            float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
            list.DrawSliced(sprite, world, dest, tint, unitsPerPixel / multiplier, style);
            return;
        }
        case ImageType::Filled:
            break;
    }
    float amount = mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    Rect src = sprite.pixelRect;
    if (fillMethod == FillMethod::Radial360) {
        style.radial = RadialFill{StartDegrees(fillOrigin), amount, fillClockwise};
        list.DrawSpritePart(sprite, src, world, dest, tint, style);
        return;
    }
    // Source and destination are cut by the same share, so the picture is revealed, not squeezed.
    // Any origin but Right fills from the left.
    if (fillMethod == FillMethod::Horizontal) {
        float keep = dest.w * amount, keepSrc = src.w * amount;
        if (fillOrigin == FillOrigin::Right) {
            dest.x += dest.w - keep;
            src.x += src.w - keepSrc;
        }
        dest.w = keep;
        src.w = keepSrc;
    } else {
        float keep = dest.h * amount, keepSrc = src.h * amount;
        // Texture rows run downwards: the bottom of the sprite is the end of its pixel rows.
        if (fillOrigin == FillOrigin::Top) {
            dest.y += dest.h - keep;
        } else {
            // At amount 0.25 a 100-row sprite shows its last 25 rows, from row 75, at the bottom
            // of the rect.
            src.y += src.h - keepSrc;
        }
        dest.h = keep;
        src.h = keepSrc;
    }
    list.DrawSpritePart(sprite, src, world, dest, tint, style);
}

}  // namespace mossle
