#include "platform/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mossle {

namespace {

constexpr int kFixedBias = 256 * 4096;  // keeps fixed-point texel coordinates positive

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

// The pixels of the target covered by the local rect `dest` under `toPixels`, as one span per row:
// `fn(firstPixel, count, u, v, du, dv)` with u, v in [0, 1) across the rect (v up) at the first pixel
// centre, and their steps from one pixel to the next.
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
        // Trim the float edges of the span so the inner loop needs no tests.
        auto outside = [&](int k) {
            float u = u0 + ua * k, v = v0 + va * k;
            return u < 0 || u >= 1 || v < 0 || v >= 1;
        };
        while (kStart < kEnd && outside(kStart)) ++kStart;
        while (kEnd > kStart && outside(kEnd - 1)) --kEnd;
        if (kStart >= kEnd) continue;
        fn(target.Pixel(x0 + kStart, y), kEnd - kStart, u0 + ua * kStart, v0 + va * kStart, ua, va);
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

// Samples one draw's source region and blends the result into the target: the per-pixel work of every
// textured draw. Texel positions come in 24.8 fixed point with the half-texel offset already taken off.
struct DrawContext::Sampler {
    const uint8_t* texels;
    int stride;
    int sx0, sy0, sx1, sy1;  // the source region's texels, inclusive; sampling never leaves them
    int tr, tg, tb, ta;
    bool tinted, grey;

    // With `Clamp` false the caller guarantees all four taps lie inside the region.
    template <bool Clamp>
    void Bilinear(uint8_t* d, int fx, int fy) const {
        int wx = fx & 255, wy = fy & 255;
        int ix = fx >> 8, iy = fy >> 8;
        int ax = ix, bx = ix + 1, ay = iy, by = iy + 1;
        if constexpr (Clamp) {
            ax = std::clamp(ax, sx0, sx1); bx = std::clamp(bx, sx0, sx1);
            ay = std::clamp(ay, sy0, sy1); by = std::clamp(by, sy0, sy1);
        }
        const uint8_t* p00 = texels + ay * stride + ax * 4;
        const uint8_t* p10 = texels + ay * stride + bx * 4;
        const uint8_t* p01 = texels + by * stride + ax * 4;
        const uint8_t* p11 = texels + by * stride + bx * 4;
        int a0 = p00[3], a1 = p10[3], a2 = p01[3], a3 = p11[3];
        if ((a0 | a1 | a2 | a3) == 0) return;  // wholly transparent: most of a sprite's margins
        // Weights sum to 256 x 256 >> 8 = 256.
        int w00 = ((256 - wx) * (256 - wy)) >> 8, w10 = (wx * (256 - wy)) >> 8, w01 = ((256 - wx) * wy) >> 8;
        int w11 = 256 - w00 - w10 - w01;
        if ((a0 & a1 & a2 & a3) == 255) {  // opaque inside: plain bilinear
            Finish(d, (p00[0] * w00 + p10[0] * w10 + p01[0] * w01 + p11[0] * w11) >> 8,
                   (p00[1] * w00 + p10[1] * w10 + p01[1] * w01 + p11[1] * w11) >> 8,
                   (p00[2] * w00 + p10[2] * w10 + p01[2] * w01 + p11[2] * w11) >> 8, 255);
            return;
        }
        // Weight colours by alpha so transparent texels (often black) do not darken the edges.
        int k0 = a0 * w00, k1 = a1 * w10, k2 = a2 * w01, k3 = a3 * w11;
        int asum = k0 + k1 + k2 + k3;  // alpha x 256
        int a = (asum + 128) >> 8;
        if (a <= 0) return;
        // One reciprocal for the three channels (an integer division here cost more than the rest).
        float inv = 1.0f / static_cast<float>(asum);
        auto channel = [&](int c) {
            int sum = p00[c] * k0 + p10[c] * k1 + p01[c] * k2 + p11[c] * k3;
            return std::min(255, static_cast<int>(static_cast<float>(sum) * inv + 0.5f));
        };
        Finish(d, channel(0), channel(1), channel(2), a);
    }

    void Nearest(uint8_t* d, int fx, int fy) const {
        int ix = std::clamp((fx + 128) >> 8, sx0, sx1);
        int iy = std::clamp((fy + 128) >> 8, sy0, sy1);
        const uint8_t* p = texels + iy * stride + ix * 4;
        if (p[3] == 0) return;
        Finish(d, p[0], p[1], p[2], p[3]);
    }

    void Finish(uint8_t* d, int r, int g, int b, int a) const {
        if (tinted) { r = r * tr / 255; g = g * tg / 255; b = b * tb / 255; a = a * ta / 255; }
        if (grey) r = g = b = (77 * r + 150 * g + 29 * b) >> 8;
        Blend(d, r, g, b, a);
    }
};

namespace {

// A texel position in 24.8 fixed point, biased positive so truncation floors (std::floor is a library
// call on the baseline instruction set and dominated the loop).
inline int ToFixed(float t) { return static_cast<int>(t + kFixedBias) - kFixedBias; }

// A run [first, last) of 0..count-1 where lo <= ToFixed(start + step * i) < hi for certain. It may be
// shorter than the exact run (the pixels left out take the clamped path, which is always right): the
// thresholds are pulled in by two fixed units and one pixel to cover float rounding, so no pixel has
// to be evaluated to find it.
inline std::pair<int, int> SafeFixedRange(int count, float start, float step, int lo, int hi) {
    if (hi - lo <= 4) return {0, 0};
    if (std::fabs(step) < 1e-6f) {  // constant along the span (an unturned sprite's rows)
        int v = ToFixed(start);
        return v >= lo + 1 && v < hi - 1 ? std::pair{0, count} : std::pair{0, 0};
    }
    float first = (static_cast<float>(lo + 2) - start) / step;
    float last = (static_cast<float>(hi - 2) - start) / step;
    if (step < 0) std::swap(first, last);
    const float n = static_cast<float>(count);
    int a = static_cast<int>(std::clamp(std::ceil(first) + 1, 0.0f, n));
    int b = static_cast<int>(std::clamp(std::floor(last), 0.0f, n));
    return {a, std::max(a, b)};
}

}  // namespace

// Draws `dest` under `world`, each covered pixel reading the texture at `texel(u, v)` (texture pixels,
// y down), never outside `bounds`.
template <bool Linear, class MapFn>
void DrawContext::DrawMapped(const Texture& tex, Rect bounds, const Affine& world, Rect dest, Color tint,
                             const DrawStyle& style, MapFn&& texel) {
    const Rect linear = bounds;  // the linear mapping spreads `bounds` over the rect
    if (tex.width <= 0 || tex.height <= 0 || bounds.w <= 0 || bounds.h <= 0) return;
    if (clips_.back().empty() || tint.a <= 0) return;
    const RadialFill* radial = style.radial;
    if (radial && radial->amount <= 0) return;
    if (radial && radial->amount >= 1) radial = nullptr;

    // Texel bounds of the source region (sampling never reads outside it, so atlas neighbours never
    // bleed in).
    Sampler sampler;
    sampler.sx0 = std::clamp(static_cast<int>(std::floor(bounds.x)), 0, tex.width - 1);
    sampler.sy0 = std::clamp(static_cast<int>(std::floor(bounds.y)), 0, tex.height - 1);
    sampler.sx1 = std::clamp(static_cast<int>(std::ceil(bounds.x + bounds.w)) - 1, sampler.sx0, tex.width - 1);
    sampler.sy1 = std::clamp(static_cast<int>(std::ceil(bounds.y + bounds.h)) - 1, sampler.sy0, tex.height - 1);
    sampler.tr = ToByte(tint.r); sampler.tg = ToByte(tint.g); sampler.tb = ToByte(tint.b); sampler.ta = ToByte(tint.a);
    sampler.tinted = (sampler.tr & sampler.tg & sampler.tb & sampler.ta) != 255;
    sampler.grey = style.grey;
    sampler.texels = tex.rgba.data();
    sampler.stride = tex.width * 4;
    const bool flip = style.flipX, nearest = style.sampling == Sampling::Nearest;
    auto sample = [&](uint8_t* d, int fx, int fy) {
        if (nearest) sampler.Nearest(d, fx, fy);
        else sampler.Bilinear<true>(d, fx, fy);
    };

    ForEachCovered(*target_, clips_.back(), view_ * world, dest,
                   [&](uint8_t* d, int count, float u, float v, float du, float dv) {
        if (flip) { u = 1 - u; du = -du; }
        if constexpr (Linear) {
            // Texel position (24.8 fixed, half a texel back to sample at centres) steps linearly. It is
            // computed from the start of the span at every pixel, not accumulated, so it is monotonic
            // and the clamp-free middle of the span can be found exactly.
            float tx = (linear.x + u * linear.w - 0.5f) * 256.0f, ty = (linear.y + (1 - v) * linear.h - 0.5f) * 256.0f;
            float stepX = du * linear.w * 256.0f, stepY = -dv * linear.h * 256.0f;
            auto fxAt = [&](int i) { return ToFixed(tx + stepX * static_cast<float>(i)); };
            auto fyAt = [&](int i) { return ToFixed(ty + stepY * static_cast<float>(i)); };
            if (radial || nearest) {
                for (int i = 0; i < count; ++i, d += 4) {
                    if (radial && !InsideRadial(*radial, flip ? 1 - (u + du * i) : u + du * i, v + dv * i)) continue;
                    sample(d, fxAt(i), fyAt(i));
                }
                return;
            }
            // Both taps stay inside the region where sx0 <= fx >> 8 and (fx >> 8) + 1 <= sx1, and the same in y.
            auto [xa, xb] = SafeFixedRange(count, tx, stepX, sampler.sx0 * 256, sampler.sx1 * 256);
            auto [ya, yb] = SafeFixedRange(count, ty, stepY, sampler.sy0 * 256, sampler.sy1 * 256);
            int inner0 = std::max(xa, ya), inner1 = std::max(inner0, std::min(xb, yb));
            int i = 0;
            for (; i < inner0; ++i, d += 4) sampler.Bilinear<true>(d, fxAt(i), fyAt(i));
            for (; i < inner1; ++i, d += 4) sampler.Bilinear<false>(d, fxAt(i), fyAt(i));
            for (; i < count; ++i, d += 4) sampler.Bilinear<true>(d, fxAt(i), fyAt(i));
        } else {
            for (int i = 0; i < count; ++i, d += 4) {
                float uu = u + du * i, vv = v + dv * i;
                if (radial && !InsideRadial(*radial, flip ? 1 - uu : uu, vv)) continue;
                Vec2 t = texel(uu, vv);
                sample(d, ToFixed((t.x - 0.5f) * 256.0f), ToFixed((t.y - 0.5f) * 256.0f));
            }
        }
    });
}

void DrawContext::DrawTexture(const Texture& tex, Rect source, const Affine& world, Rect dest, Color tint,
                              const DrawStyle& style) {
    DrawMapped<true>(tex, source, world, dest, tint, style, [&](float u, float v) {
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
    DrawMapped<false>(*sprite.texture, px, world, dest, tint, style, [&](float u, float v) {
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
                   [&](uint8_t* d, int count, float, float, float, float) {
                       for (int i = 0; i < count; ++i, d += 4) Blend(d, r, g, b, a);
                   });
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
