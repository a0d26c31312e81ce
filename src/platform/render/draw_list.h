#pragma once
// DrawList: one frame of the game as a flat list of textured triangles, built by walking the tree and
// drawn by whoever consumes it (the software rasterizer offscreen, the GPU in the window).
//
// Rules: graphics add to the list through the Draw* and Fill* calls; local coordinates given to them
// map to world units by `world` and to target pixels (x right, y down) by the list's view. Each Draw
// names its texture by shared ownership (a picture evicted from a cache stays alive while a list holds
// it) and carries its triangles in target pixels with texel coordinates (pixels of its texture, y
// down), one colour (tint times alpha, straight), the clip in force and the flags left over (grey,
// sampling). Sampling never reads outside the draw's `region` of the texture, so atlas neighbours never
// bleed in. Radial fills become a triangle fan, nine-slices nine quads built from one shared grid of
// corners (no seams), mirroring swaps texel coordinates. A clip-rect stack limits every draw; pushes
// intersect with what is already there and must be balanced by pops. Draws wholly clipped, invisible
// or empty are never added. The engine knows textures only by handle: consumers upload them.

#include <cstdint>
#include <memory>
#include <optional>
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
    bool grey = false;                  // draw in shades of grey (locked cells)
    bool flipX = false;                 // mirror the sprite left to right
    std::optional<RadialFill> radial;   // when set, only the revealed share is drawn
};

// A triangle corner: target pixels and texel coordinates of the draw's texture.
struct DrawVertex {
    float x, y;
    float u, v;
};

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};

struct Draw {
    std::shared_ptr<const Texture> texture;  // null: a solid fill in `color`
    Rect region;                             // texels sampling stays inside (pixels, y down)
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;                // three per triangle
    Rgba8 color;                             // multiplies the texels, straight alpha
    PixelRect clip;
    Sampling sampling = Sampling::Bilinear;
    bool grey = false;
};

class DrawList {
public:
    // Empties the list for a frame of width x height pixels: no clip but the target, identity view.
    void Reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // When set, the frame starts as this colour everywhere; otherwise it draws over what is there.
    std::optional<Color> clearColor;

    // World units to target pixels. Default: identity (local units are pixels, y down).
    void SetView(const Affine& worldToPixels) { view_ = worldToPixels; }
    const Affine& view() const { return view_; }

    // --- clipping ---
    void PushClip(PixelRect rect);
    // Clips to the screen bounding box of a local rect under `world`.
    void PushClip(const Affine& world, Rect localRect);
    void PopClip();
    PixelRect clip() const { return clips_.back(); }
    // The pixel bounding box of a local rect under `world` (not clipped): the pixels whose centres it holds.
    PixelRect PixelBounds(const Affine& world, Rect localRect) const;

    // --- drawing ---
    // Draws `source` (texels, y down) of the texture onto the local rect `dest` (y up) under `world`,
    // sampling only inside `region` (which holds `source`: a sprite's rect when `source` is a part of it).
    void DrawTexture(const std::shared_ptr<const Texture>& texture, Rect region, Rect source, const Affine& world,
                     Rect dest, Color tint, const DrawStyle& style = {});
    // A sprite with `sizes` is drawn from the pixels it gives for the size it covers on the target.
    void DrawSprite(const Sprite& sprite, const Affine& world, Rect dest, Color tint, const DrawStyle& style = {});
    // Only `source` (texels of the sprite's own rect, y down) of the sprite, onto `dest` (a fill's share).
    void DrawSpritePart(const Sprite& sprite, Rect source, const Affine& world, Rect dest, Color tint,
                        const DrawStyle& style = {});
    // Nine-sliced: the corners keep their size (border pixels times `borderScale` local units per pixel),
    // the edges stretch along one axis and the centre along both.
    void DrawSliced(const Sprite& sprite, const Affine& world, Rect dest, Color tint, float borderScale,
                    const DrawStyle& style = {});
    // A solid rectangle, blended.
    void FillRect(const Affine& world, Rect dest, Color color);
    void FillPixels(PixelRect rect, Color color);

    // --- reading ---
    const std::vector<Draw>& draws() const { return draws_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    // The triangles of one draw.
    const DrawVertex* VerticesOf(const Draw& d) const { return vertices_.data() + d.firstVertex; }
    // The pixels one draw may cover: its triangles' bounds a pixel wider, cut to its clip and the target
    // (empty for a draw of no triangles).
    PixelRect CoveredPixels(const Draw& d) const;

private:
    // A grid of local points and their texels; cells become quads. Column / row counts of points.
    struct Grid {
        float x[4], y[4];  // local, y up
        float u[4], v[4];  // texels
        int columns = 2, rows = 2;
    };
    void AddGrid(const std::shared_ptr<const Texture>& texture, Rect region, const Affine& world, const Grid& grid,
                 Rect dest, Color tint, const DrawStyle& style);
    void AddRadial(const std::shared_ptr<const Texture>& texture, Rect region, Rect source, const Affine& world,
                   Rect dest, Color tint, const DrawStyle& style);
    // Starts a draw if the colour is visible and the clip not empty; false when nothing is to be drawn.
    bool Begin(const std::shared_ptr<const Texture>& texture, Rect region, Color tint, const DrawStyle& style);
    // Closes the draw begun last, dropping it when it has no triangles or none inside its clip.
    void End();

    int width_ = 0, height_ = 0;
    Affine view_{};
    std::vector<PixelRect> clips_{PixelRect{}};
    std::vector<Draw> draws_;
    std::vector<DrawVertex> vertices_;
};

}  // namespace mossle
