#pragma once
// DrawContext: the one software rasterizer every picture of the game goes through.
//
// Rules: a DrawContext draws into a Texture it does not own (the render target, RGBA8, straight alpha,
// rows top to bottom); the target must outlive the context. Coordinates given to draw calls are local
// to a graphic: `world` maps them to world units and the context's view maps world units to target
// pixels (x right, y down). Each sprite is drawn by inverse-mapping every pixel of its screen bounding
// box back into the texture, so rotation and scale cost the same as plain copies. Blending is
// source-over with straight alpha. A clip-rect stack limits every draw (scroll views, masks); pushes
// intersect with what is already there and must be balanced by pops. Draw calls never allocate.

#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace mossle {

enum class Sampling { Bilinear, Nearest };

// A clip or pixel rectangle of the target: x, y of the top-left pixel, width and height in pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Radial reveal of a sprite (a clock-like fill): only the share `amount` of the full turn, starting at
// `startDegrees` (0 = right, 90 = up, measured in the sprite's local space around its centre), is drawn.
struct RadialFill {
    float startDegrees = 90;
    float amount = 1;
    bool clockwise = true;
};

struct DrawStyle {
    Sampling sampling = Sampling::Bilinear;
    bool grey = false;           // draw in shades of grey (locked cells)
    bool flipX = false;          // mirror the sprite left to right
    const RadialFill* radial = nullptr;  // when set, only the revealed share is drawn
};

class DrawContext {
public:
    explicit DrawContext(Texture& target);

    Texture& target() { return *target_; }
    const Texture& target() const { return *target_; }

    // World units to target pixels. Default: identity (local units are pixels, y down).
    void SetView(const Affine& worldToPixels) { view_ = worldToPixels; }
    const Affine& view() const { return view_; }

    void Clear(Color color);

    // --- clipping ---
    void PushClip(PixelRect rect);
    // Clips to the screen bounding box of a local rect under `world`.
    void PushClip(const Affine& world, Rect localRect);
    void PopClip();
    PixelRect clip() const { return clips_.back(); }
    // The pixel bounding box of a local rect under `world` (not clipped).
    PixelRect PixelBounds(const Affine& world, Rect localRect) const;

    // --- drawing ---
    // Draws the texture region `source` (pixels, y down) onto the local rect `dest` (y up) under `world`.
    void DrawTexture(const Texture& texture, Rect source, const Affine& world, Rect dest, Color tint,
                     const DrawStyle& style = {});
    void DrawSprite(const Sprite& sprite, const Affine& world, Rect dest, Color tint, const DrawStyle& style = {});
    // Nine-sliced: the corners keep their size (border pixels times `borderScale` local units per pixel),
    // the edges stretch along one axis and the centre along both.
    void DrawSliced(const Sprite& sprite, const Affine& world, Rect dest, Color tint, float borderScale,
                    const DrawStyle& style = {});
    // A solid rectangle, blended.
    void FillRect(const Affine& world, Rect dest, Color color);
    void FillPixels(PixelRect rect, Color color);

private:
    struct Sampler;
    template <bool Linear, class MapFn>
    void DrawMapped(const Texture& tex, Rect bounds, const Affine& world, Rect dest, Color tint,
                    const DrawStyle& style, MapFn&& texel);

    Texture* target_;
    Affine view_{};
    std::vector<PixelRect> clips_;
};

}  // namespace mossle
