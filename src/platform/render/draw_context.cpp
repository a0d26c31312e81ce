#include "platform/render/draw_context.h"

#include <algorithm>
#include <cmath>

namespace mossle {

namespace {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); }

// Source-over with straight alpha. The opaque-destination case (the framebuffer) skips the division.
inline void Blend(uint8_t* d, int r, int g, int b, int a) {
    if (a <= 0) return;
    if (a >= 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    int da = d[3];
    int inv = 255 - a;
    if (da == 255) {
        d[0] = static_cast<uint8_t>((r * a + d[0] * inv + 127) / 255);
        d[1] = static_cast<uint8_t>((g * a + d[1] * inv + 127) / 255);
        d[2] = static_cast<uint8_t>((b * a + d[2] * inv + 127) / 255);
        return;
    }
    int dw = da * inv;  // destination weight, scaled by 255
    int outA255 = a * 255 + dw;
    if (outA255 <= 0) return;
    d[0] = static_cast<uint8_t>((r * a * 255 + d[0] * dw + outA255 / 2) / outA255);
    d[1] = static_cast<uint8_t>((g * a * 255 + d[1] * dw + outA255 / 2) / outA255);
    d[2] = static_cast<uint8_t>((b * a * 255 + d[2] * dw + outA255 / 2) / outA255);
    d[3] = static_cast<uint8_t>((outA255 + 127) / 255);
}

// The pixels of the target covered by the local rect `dest` under `toPixels`, row by row: for each
// covered pixel centre, `fn(pixel, u, v)` with u, v in [0, 1) across the rect (v up).
template <class Fn>
void ForEachCovered(Texture& target, const PixelRect& clip, const Affine& toPixels, Rect dest, Fn&& fn) {
    if (dest.w <= 0 || dest.h <= 0) return;
    float det = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
    if (std::fabs(det) < 1e-12f) return;
    Vec2 corners[4] = {toPixels.Apply({dest.x, dest.y}), toPixels.Apply({dest.x + dest.w, dest.y}),
                       toPixels.Apply({dest.x, dest.y + dest.h}), toPixels.Apply({dest.x + dest.w, dest.y + dest.h})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(clip.x, static_cast<int>(std::ceil(minX - 0.5f)));
    int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX - 0.5f)));
    int y0 = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;

    // Pixel -> (u, v): the inverse of local->pixel, then normalised across the rect. Both are affine,
    // so u and v change by a constant step along a row.
    Affine inv = toPixels.Inverse();
    float ua = inv.a / dest.w, uc = inv.c / dest.w, ut = (inv.tx - dest.x) / dest.w;
    float va = inv.b / dest.h, vc = inv.d / dest.h, vt = (inv.ty - dest.y) / dest.h;

    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        float px0 = x0 + 0.5f;
        float u0 = ua * px0 + uc * py + ut;
        float v0 = va * px0 + vc * py + vt;
        // Narrow [x0, x1) to where 0 <= u < 1 and 0 <= v < 1.
        float kLo = 0, kHi = static_cast<float>(x1 - x0);
        auto narrow = [&](float start, float step) {
            if (std::fabs(step) < 1e-12f) {
                if (start < 0 || start >= 1) kHi = -1;
                return;
            }
            float a = (0 - start) / step, b = (1 - start) / step;
            if (a > b) std::swap(a, b);
            kLo = std::max(kLo, a);
            kHi = std::min(kHi, b);
        };
        narrow(u0, ua);
        narrow(v0, va);
        if (kHi <= kLo) continue;
        int kStart = std::max(0, static_cast<int>(std::ceil(kLo - 1e-4f)));
        int kEnd = std::min(x1 - x0, static_cast<int>(std::ceil(kHi + 1e-4f)));
        uint8_t* row = target.Pixel(0, y);
        for (int k = kStart; k < kEnd; ++k) {
            float u = u0 + ua * k, v = v0 + va * k;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;  // the float edges of the span
            fn(row + (x0 + k) * 4, u, v);
        }
    }
}

inline bool InsideRadial(const RadialFill& r, float u, float v) {
    float angle = std::atan2(v - 0.5f, u - 0.5f) / kDeg2Rad;
    float from = r.clockwise ? r.startDegrees - angle : angle - r.startDegrees;
    from = std::fmod(from, 360.0f);
    if (from < 0) from += 360.0f;
    return from <= r.amount * 360.0f;
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int nx = std::max(x, o.x), ny = std::max(y, o.y);
    int nx1 = std::min(x + w, o.x + o.w), ny1 = std::min(y + h, o.y + o.h);
    return {nx, ny, std::max(0, nx1 - nx), std::max(0, ny1 - ny)};
}

DrawContext::DrawContext(Texture& target) : target_(&target) {
    clips_.reserve(16);
    clips_.push_back({0, 0, target.width, target.height});
}

void DrawContext::Clear(Color color) {
    uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    uint8_t* p = target_->rgba.data();
    size_t n = static_cast<size_t>(target_->width) * target_->height;
    for (size_t i = 0; i < n; ++i, p += 4) std::copy(px, px + 4, p);
}

void DrawContext::PushClip(PixelRect rect) { clips_.push_back(clips_.back().Intersect(rect)); }

void DrawContext::PushClip(const Affine& world, Rect localRect) { PushClip(PixelBounds(world, localRect)); }

void DrawContext::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

PixelRect DrawContext::PixelBounds(const Affine& world, Rect r) const {
    Affine m = view_ * world;
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
    for (auto& p : c) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    // A pixel belongs to the rect when its centre does.
    int x0 = static_cast<int>(std::ceil(minX - 0.5f)), x1 = static_cast<int>(std::ceil(maxX - 0.5f));
    int y0 = static_cast<int>(std::ceil(minY - 0.5f)), y1 = static_cast<int>(std::ceil(maxY - 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Draws `dest` under `world`, each covered pixel reading the texture at `texel(u, v)` (texture pixels,
// y down), never outside `bounds`.
template <class MapFn>
void DrawContext::DrawMapped(const Texture& tex, Rect bounds, const Affine& world, Rect dest, Color tint,
                             const DrawStyle& style, MapFn&& texel) {
    if (tex.width <= 0 || tex.height <= 0 || bounds.w <= 0 || bounds.h <= 0) return;
    if (clips_.back().empty() || tint.a <= 0) return;
    const RadialFill* radial = style.radial;
    if (radial && radial->amount <= 0) return;
    if (radial && radial->amount >= 1) radial = nullptr;

    // Texel bounds of the source region (sampling never reads outside it, so atlas neighbours never
    // bleed in).
    int sx0 = std::clamp(static_cast<int>(std::floor(bounds.x)), 0, tex.width - 1);
    int sy0 = std::clamp(static_cast<int>(std::floor(bounds.y)), 0, tex.height - 1);
    int sx1 = std::clamp(static_cast<int>(std::ceil(bounds.x + bounds.w)) - 1, sx0, tex.width - 1);
    int sy1 = std::clamp(static_cast<int>(std::ceil(bounds.y + bounds.h)) - 1, sy0, tex.height - 1);
    const int tr = ToByte(tint.r), tg = ToByte(tint.g), tb = ToByte(tint.b), ta = ToByte(tint.a);
    const bool grey = style.grey, flip = style.flipX, nearest = style.sampling == Sampling::Nearest;
    const uint8_t* texels = tex.rgba.data();
    const int stride = tex.width * 4;

    ForEachCovered(*target_, clips_.back(), view_ * world, dest, [&](uint8_t* d, float u, float v) {
        if (radial && !InsideRadial(*radial, u, v)) return;
        Vec2 t = texel(flip ? 1 - u : u, v);
        float fx = t.x - 0.5f, fy = t.y - 0.5f;
        int r, g, b, a;
        if (nearest) {
            int ix = std::clamp(static_cast<int>(std::floor(fx + 0.5f)), sx0, sx1);
            int iy = std::clamp(static_cast<int>(std::floor(fy + 0.5f)), sy0, sy1);
            const uint8_t* p = texels + iy * stride + ix * 4;
            r = p[0]; g = p[1]; b = p[2]; a = p[3];
        } else {
            float flx = std::floor(fx), fly = std::floor(fy);
            int wx = static_cast<int>((fx - flx) * 256), wy = static_cast<int>((fy - fly) * 256);
            int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
            int ax = std::clamp(ix, sx0, sx1), bx = std::clamp(ix + 1, sx0, sx1);
            int ay = std::clamp(iy, sy0, sy1), by = std::clamp(iy + 1, sy0, sy1);
            const uint8_t* p00 = texels + ay * stride + ax * 4;
            const uint8_t* p10 = texels + ay * stride + bx * 4;
            const uint8_t* p01 = texels + by * stride + ax * 4;
            const uint8_t* p11 = texels + by * stride + bx * 4;
            // Weight colours by alpha so transparent texels (often black) do not darken the edges.
            int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
            int64_t a00 = p00[3] * w00, a10 = p10[3] * w10, a01 = p01[3] * w01, a11 = p11[3] * w11;
            int64_t asum = a00 + a10 + a01 + a11;  // alpha * 65536
            if (asum <= 0) return;
            a = static_cast<int>((asum + 32768) >> 16);
            if (a <= 0) return;
            r = static_cast<int>((p00[0] * a00 + p10[0] * a10 + p01[0] * a01 + p11[0] * a11) / asum);
            g = static_cast<int>((p00[1] * a00 + p10[1] * a10 + p01[1] * a01 + p11[1] * a11) / asum);
            b = static_cast<int>((p00[2] * a00 + p10[2] * a10 + p01[2] * a01 + p11[2] * a11) / asum);
        }
        if (a == 0) return;
        r = r * tr / 255; g = g * tg / 255; b = b * tb / 255; a = a * ta / 255;
        if (grey) r = g = b = (77 * r + 150 * g + 29 * b) >> 8;
        Blend(d, r, g, b, a);
    });
}

void DrawContext::DrawTexture(const Texture& tex, Rect source, const Affine& world, Rect dest, Color tint,
                              const DrawStyle& style) {
    DrawMapped(tex, source, world, dest, tint, style, [&](float u, float v) {
        return Vec2{source.x + u * source.w, source.y + (1 - v) * source.h};
    });
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine& world, Rect dest, Color tint, const DrawStyle& style) {
    if (!sprite.valid()) return;
    DrawTexture(*sprite.texture, sprite.pixelRect, world, dest, tint, style);
}

void DrawContext::DrawSliced(const Sprite& sprite, const Affine& world, Rect dest, Color tint, float borderScale,
                             const DrawStyle& style) {
    if (!sprite.valid()) return;
    if (sprite.border.IsZero() || dest.w <= 0 || dest.h <= 0) return DrawSprite(sprite, world, dest, tint, style);
    const Rect px = sprite.pixelRect;
    const Vec4Border bd = sprite.border;
    // Local widths of the borders, shrunk together when the rect is smaller than both borders.
    float l = bd.left * borderScale, r = bd.right * borderScale, b = bd.bottom * borderScale, t = bd.top * borderScale;
    if (l + r > dest.w) { float k = dest.w / (l + r); l *= k; r *= k; }
    if (b + t > dest.h) { float k = dest.h / (b + t); b *= k; t *= k; }
    // One pass over the whole rect, mapping each local position piecewise into the slices: corners keep
    // their size, edges and centre stretch. (Drawing nine quads instead leaves seams where they meet.)
    auto piecewise = [](float local, float size, float lo, float hi, float srcLo, float srcHi, float srcStart, float srcSize) {
        if (local < lo) return srcStart + (lo > 0 ? local / lo * srcLo : 0);
        if (local > size - hi) return srcStart + srcSize - (hi > 0 ? (size - local) / hi * srcHi : 0);
        float mid = size - lo - hi, srcMid = srcSize - srcLo - srcHi;
        return srcStart + srcLo + (mid > 0 ? (local - lo) / mid * srcMid : 0);
    };
    DrawMapped(*sprite.texture, px, world, dest, tint, style, [&](float u, float v) {
        float sx = piecewise(u * dest.w, dest.w, l, r, bd.left, bd.right, px.x, px.w);
        // v runs up, texture rows run down: measure from the bottom edge of the sprite.
        float fromBottom = piecewise(v * dest.h, dest.h, b, t, bd.bottom, bd.top, 0, px.h);
        return Vec2{sx, px.y + px.h - fromBottom};
    });
}

void DrawContext::FillRect(const Affine& world, Rect dest, Color color) {
    if (clips_.back().empty() || color.a <= 0) return;
    int r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    ForEachCovered(*target_, clips_.back(), view_ * world, dest,
                   [&](uint8_t* d, float, float) { Blend(d, r, g, b, a); });
}

void DrawContext::FillPixels(PixelRect rect, Color color) {
    PixelRect c = clips_.back().Intersect(rect);
    if (c.empty() || color.a <= 0) return;
    int r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    for (int y = c.y; y < c.y + c.h; ++y) {
        uint8_t* p = target_->Pixel(c.x, y);
        for (int x = 0; x < c.w; ++x, p += 4) Blend(p, r, g, b, a);
    }
}

}  // namespace mossle
