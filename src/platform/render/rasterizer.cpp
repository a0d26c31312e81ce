#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <optional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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

// Samples one draw's source region and blends the result into the target: the per-pixel work of every
// textured draw. Texel positions come in 24.8 fixed point with the half-texel offset already taken off.
struct Sampler {
    const uint8_t* texels;
    int stride;
    int sx0, sy0, sx1, sy1;  // the source region's texels, inclusive; sampling never leaves them
    int tr, tg, tb, ta;
    bool tinted, grey;

    // With `Clamp` false the caller guarantees all four taps lie inside the region. The tint and the
    // grey are template arguments, so a span's loop holds no test of them.
    template <bool Clamp, bool Tinted, bool Grey>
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
            Finish<Tinted, Grey>(d, (p00[0] * w00 + p10[0] * w10 + p01[0] * w01 + p11[0] * w11) >> 8,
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
        Finish<Tinted, Grey>(d, channel(0), channel(1), channel(2), a);
    }

    template <bool Tinted, bool Grey>
    void Nearest(uint8_t* d, int fx, int fy) const {
        int ix = std::clamp((fx + 128) >> 8, sx0, sx1);
        int iy = std::clamp((fy + 128) >> 8, sy0, sy1);
        const uint8_t* p = texels + iy * stride + ix * 4;
        if (p[3] == 0) return;
        Finish<Tinted, Grey>(d, p[0], p[1], p[2], p[3]);
    }

    template <bool Tinted, bool Grey>
    void Finish(uint8_t* d, int r, int g, int b, int a) const {
        if constexpr (Tinted) { r = r * tr / 255; g = g * tg / 255; b = b * tb / 255; a = a * ta / 255; }
        if constexpr (Grey) r = g = b = (77 * r + 150 * g + 29 * b) >> 8;
        Blend(d, r, g, b, a);
    }
};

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

// Vertices snap to a sixteenth of a pixel: edge functions are then exact integers, so two triangles
// sharing an edge split its pixels between them with none left out and none drawn twice.
constexpr int64_t kSub = 16;
constexpr float kFarthest = 1 << 25;  // pixels; beyond, a triangle is dropped (edge products stay < 2^61)

// One edge a -> b of a triangle wound so its inside is where every edge function is >= its threshold.
// Pixels exactly on an edge go to the triangle that owns it (top-left rule), never to both.
struct Edge {
    int64_t ax, ay, dx, dy, threshold;
    Edge(int64_t ax_, int64_t ay_, int64_t bx, int64_t by)
        : ax(ax_), ay(ay_), dx(bx - ax_), dy(by - ay_), threshold(dy > 0 || (dy == 0 && dx < 0) ? 0 : 1) {}

    // Narrows the columns [lo, hi) of the row whose pixel centres lie at `py` to the edge's inside.
    void Narrow(int64_t py, int& lo, int& hi) const {
        // E(x) = dx * (py - ay) - dy * (px - ax) with px = x * kSub + kSub / 2, as a * x + b.
        const int64_t a = -dy * kSub, b = dx * (py - ay) - dy * (kSub / 2 - ax);
        auto inside = [&](int x) { return a * x + b >= threshold; };
        if (a == 0) {
            if (!inside(lo)) hi = lo;
            return;
        }
        // A float guess, then exact integer steps to the boundary.
        double guess = static_cast<double>(threshold - b) / static_cast<double>(a);
        guess = std::clamp(guess, static_cast<double>(lo) - 1, static_cast<double>(hi) + 1);
        if (a > 0) {  // inside from some column on
            int x = std::clamp(static_cast<int>(std::ceil(guess)), lo, hi);
            while (x > lo && inside(x - 1)) --x;
            while (x < hi && !inside(x)) ++x;
            lo = x;
        } else {      // inside up to some column
            int x = std::clamp(static_cast<int>(std::floor(guess)) + 1, lo, hi);
            while (x > lo && !inside(x - 1)) --x;
            while (x < hi && inside(x)) ++x;
            hi = x;
        }
    }
};

// Texel coordinates as an affine function of the pixel position over one triangle.
struct TexelPlane {
    float ux, uy, uc, vx, vy, vc;
};

bool PlaneOf(const DrawVertex& p0, const DrawVertex& p1, const DrawVertex& p2, TexelPlane& out) {
    double x1 = p1.x - p0.x, y1 = p1.y - p0.y, x2 = p2.x - p0.x, y2 = p2.y - p0.y;
    double det = x1 * y2 - x2 * y1;
    if (std::fabs(det) < 1e-12) return false;
    double u1 = p1.u - p0.u, u2 = p2.u - p0.u, v1 = p1.v - p0.v, v2 = p2.v - p0.v;
    double ux = (u1 * y2 - u2 * y1) / det, uy = (u2 * x1 - u1 * x2) / det;
    double vx = (v1 * y2 - v2 * y1) / det, vy = (v2 * x1 - v1 * x2) / det;
    out = {static_cast<float>(ux), static_cast<float>(uy), static_cast<float>(p0.u - ux * p0.x - uy * p0.y),
           static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(p0.v - vx * p0.x - vy * p0.y)};
    return true;
}

// Calls span(y, x0, count, skip, whole) for each row of pixels whose centres the convex polygon of n
// (3 or 4) corners holds, within the clip. A row's span is first found within the columns of `columns`
// (the clip of the draw, wider than `clip` when only a part of the target is drawn), `whole` pixels
// long; the pixels handed over are the `count` of them from `skip` on that lie in the clip. So a pixel
// is worked out from the same span start, and comes out the same, whatever part is being drawn. The
// two triangles of a quad are drawn as one polygon: one span a row instead of two. Returns false,
// drawing nothing, when the snapped corners of a quad are not convex.
template <class SpanFn>
bool ForEachSpan(const DrawVertex* const* corners, int n, const PixelRect& clip, const PixelRect& columns, SpanFn&& span) {
    int64_t xs[4], ys[4];
    for (int i = 0; i < n; ++i) {
        const DrawVertex& v = *corners[i];
        if (!(std::fabs(v.x) < kFarthest && std::fabs(v.y) < kFarthest)) return true;
        xs[i] = static_cast<int64_t>(std::lround(v.x * static_cast<float>(kSub)));
        ys[i] = static_cast<int64_t>(std::lround(v.y * static_cast<float>(kSub)));
    }
    int64_t area = 0;  // twice the signed area
    for (int i = 0; i < n; ++i) area += xs[i] * ys[(i + 1) % n] - xs[(i + 1) % n] * ys[i];
    if (area == 0) return true;
    if (area < 0) { std::reverse(xs, xs + n); std::reverse(ys, ys + n); }
    for (int i = 0; n == 4 && i < n; ++i) {
        int a = i, b = (i + 1) % n, c = (i + 2) % n;
        if ((xs[b] - xs[a]) * (ys[c] - ys[b]) - (ys[b] - ys[a]) * (xs[c] - xs[b]) < 0) return false;
    }
    Edge edges[4] = {Edge(0, 0, 0, 0), Edge(0, 0, 0, 0), Edge(0, 0, 0, 0), Edge(0, 0, 0, 0)};
    for (int i = 0; i < n; ++i) edges[i] = Edge(xs[i], ys[i], xs[(i + 1) % n], ys[(i + 1) % n]);
    // Rows whose centres (y * kSub + kSub / 2) lie within the polygon's height.
    int64_t minY = *std::min_element(ys, ys + n), maxY = *std::max_element(ys, ys + n);
    int64_t minX = *std::min_element(xs, xs + n), maxX = *std::max_element(xs, xs + n);
    auto firstCentreAtOrAfter = [](int64_t f) {  // smallest k with k * kSub + kSub / 2 >= f
        int64_t t = f - kSub / 2;
        return t >= 0 ? (t + kSub - 1) / kSub : -((-t) / kSub);
    };
    int rowBegin = static_cast<int>(std::max<int64_t>(clip.y, firstCentreAtOrAfter(minY)));
    int rowEnd = static_cast<int>(std::min<int64_t>(clip.y + clip.h, firstCentreAtOrAfter(maxY + 1)));
    int colBegin = static_cast<int>(std::max<int64_t>(columns.x, firstCentreAtOrAfter(minX)));
    int colEnd = static_cast<int>(std::min<int64_t>(columns.x + columns.w, firstCentreAtOrAfter(maxX + 1)));
    for (int y = rowBegin; y < rowEnd; ++y) {
        int lo = colBegin, hi = colEnd;
        const int64_t py = static_cast<int64_t>(y) * kSub + kSub / 2;
        for (int i = 0; i < n && lo < hi; ++i) edges[i].Narrow(py, lo, hi);
        const int from = std::max(lo, clip.x), to = std::min(hi, clip.x + clip.w);
        if (from < to) span(y, from, to - from, from - lo, hi - lo);
    }
    return true;
}

bool FillPolygon(Texture& target, const PixelRect& clip, const PixelRect& columns, const DrawVertex* const* corners,
                 int n, Rgba8 c) {
    return ForEachSpan(corners, n, clip, columns, [&](int y, int x, int count, int, int) {
        uint8_t* d = target.Pixel(x, y);
        for (int i = 0; i < count; ++i, d += 4) Blend(d, c.r, c.g, c.b, c.a);
    });
}

// The texel positions of pixels first..first+n-1 of a span, each computed from the span's start as
// before (the same float steps, so the same fixed-point values), a short run at a time into arrays the
// compiler turns into vector code; the sampling loop then reads them.
constexpr int kSpanChunk = 64;

inline void FixedRun(float t, float step, int first, int n, int* out) {
    for (int k = 0; k < n; ++k) out[k] = ToFixed(t + step * static_cast<float>(first + k));
}

// Pixels skip..skip+count-1 of a span `whole` pixels long whose first pixel's texel position is tx, ty.
template <bool Tinted, bool Grey>
void SampleSpan(uint8_t* d, int skip, int count, int whole, float tx, float ty, float stepX, float stepY,
                const Sampler& sampler, bool nearest) {
    int fxs[kSpanChunk], fys[kSpanChunk];
    const int end = skip + count;
    if (nearest) {
        for (int base = skip; base < end; base += kSpanChunk) {
            const int n = std::min(kSpanChunk, end - base);
            FixedRun(tx, stepX, base, n, fxs);
            FixedRun(ty, stepY, base, n, fys);
            for (int k = 0; k < n; ++k, d += 4) sampler.Nearest<Tinted, Grey>(d, fxs[k], fys[k]);
        }
        return;
    }
    // Both taps stay inside the region where sx0 <= fx >> 8 and (fx >> 8) + 1 <= sx1, and the same in y.
    auto [xa, xb] = SafeFixedRange(whole, tx, stepX, sampler.sx0 * 256, sampler.sx1 * 256);
    auto [ya, yb] = SafeFixedRange(whole, ty, stepY, sampler.sy0 * 256, sampler.sy1 * 256);
    const int inner0 = std::max(xa, ya), inner1 = std::max(inner0, std::min(xb, yb));
    for (int base = skip; base < end; base += kSpanChunk) {
        const int n = std::min(kSpanChunk, end - base);
        FixedRun(tx, stepX, base, n, fxs);
        FixedRun(ty, stepY, base, n, fys);
        // This run's part before, inside and after the clamp-free middle.
        const int a = std::clamp(inner0 - base, 0, n), b = std::clamp(inner1 - base, a, n);
        int k = 0;
        for (; k < a; ++k, d += 4) sampler.Bilinear<true, Tinted, Grey>(d, fxs[k], fys[k]);
        for (; k < b; ++k, d += 4) sampler.Bilinear<false, Tinted, Grey>(d, fxs[k], fys[k]);
        for (; k < n; ++k, d += 4) sampler.Bilinear<true, Tinted, Grey>(d, fxs[k], fys[k]);
    }
}

// Beyond this many texels a polygon's source is not looked over for one colour: a large picture seldom
// is one, and looking would cost more than it could spare.
constexpr int kMostTexelsLookedOver = 64 * 64;

// When every texel a polygon's samples can read (the box of its corners' texel positions, a texel wider
// each way for the bilinear taps, cut to the region) is one colour, that colour: every sample then is
// that colour exactly, bilinear or nearest, so the polygon is a solid fill (the flat middle of a panel,
// a stretched swatch).
std::optional<Rgba8> OneColourSource(const DrawVertex* const* corners, int n, const Sampler& s) {
    float u0 = corners[0]->u, u1 = u0, v0 = corners[0]->v, v1 = v0;
    for (int i = 1; i < n; ++i) {
        u0 = std::min(u0, corners[i]->u), u1 = std::max(u1, corners[i]->u);
        v0 = std::min(v0, corners[i]->v), v1 = std::max(v1, corners[i]->v);
    }
    if (!(u0 >= -1e6f && u1 <= 1e6f && v0 >= -1e6f && v1 <= 1e6f)) return std::nullopt;
    const int x0 = std::clamp(static_cast<int>(std::floor(u0)) - 1, s.sx0, s.sx1);
    const int x1 = std::clamp(static_cast<int>(std::floor(u1)) + 1, s.sx0, s.sx1);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0)) - 1, s.sy0, s.sy1);
    const int y1 = std::clamp(static_cast<int>(std::floor(v1)) + 1, s.sy0, s.sy1);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostTexelsLookedOver) return std::nullopt;
    const uint8_t* first = s.texels + y0 * s.stride + x0 * 4;
    for (int y = y0; y <= y1; ++y) {
        const uint8_t* p = s.texels + y * s.stride + x0 * 4;
        for (int x = x0; x <= x1; ++x, p += 4)
            if (std::memcmp(p, first, 4) != 0) return std::nullopt;
    }
    int r = first[0], g = first[1], b = first[2], a = first[3];
    // As Sampler::Finish makes it of a sample.
    if (s.tinted) { r = r * s.tr / 255; g = g * s.tg / 255; b = b * s.tb / 255; a = a * s.ta / 255; }
    if (s.grey) r = g = b = (77 * r + 150 * g + 29 * b) >> 8;
    return Rgba8{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

bool SamplePolygon(Texture& target, const PixelRect& clip, const PixelRect& columns, const DrawVertex* const* corners,
                   int n, const Sampler& sampler, bool nearest) {
    TexelPlane t;
    if (!PlaneOf(*corners[0], *corners[1], *corners[2], t)) return true;
    if (const std::optional<Rgba8> colour = OneColourSource(corners, n, sampler)) {
        if (colour->a == 0) return true;  // wholly transparent: nothing to draw, whatever its shape
        return FillPolygon(target, clip, columns, corners, n, *colour);
    }
    auto span = sampler.tinted ? (sampler.grey ? SampleSpan<true, true> : SampleSpan<true, false>)
                               : (sampler.grey ? SampleSpan<false, true> : SampleSpan<false, false>);
    return ForEachSpan(corners, n, clip, columns, [&](int y, int x, int count, int skip, int whole) {
        const float px = static_cast<float>(x - skip) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Texel position (24.8 fixed, half a texel back to sample at centres) steps linearly. It is
        // computed from the start of the span at every pixel, not accumulated, so it is monotonic and
        // the clamp-free middle of the span can be found exactly.
        const float tx = (t.ux * px + t.uy * py + t.uc - 0.5f) * 256.0f;
        const float ty = (t.vx * px + t.vy * py + t.vc - 0.5f) * 256.0f;
        span(target.Pixel(x, y), skip, count, whole, tx, ty, t.ux * 256.0f, t.vx * 256.0f, sampler, nearest);
    });
}

inline bool SameCorner(const DrawVertex& a, const DrawVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
}

// Draws the triangles of a draw, taking two that form a quad (a, b, c) + (a, c, d) as one polygon.
template <class PolygonFn>
void ForEachPolygon(const DrawVertex* v, uint32_t count, PolygonFn&& draw) {
    for (uint32_t i = 0; i + 3 <= count;) {
        if (i + 6 <= count && SameCorner(v[i + 3], v[i]) && SameCorner(v[i + 4], v[i + 2])) {
            const DrawVertex* quad[4] = {&v[i], &v[i + 1], &v[i + 2], &v[i + 5]};
            if (draw(quad, 4)) { i += 6; continue; }
        }
        const DrawVertex* triangle[3] = {&v[i], &v[i + 1], &v[i + 2]};
        draw(triangle, 3);
        i += 3;
    }
}

}  // namespace

namespace {

// Draws the pixels of `band` (whole rows, or any rect of the target) of the whole list: every pixel
// comes out as when the list is drawn at once, since a row's spans and samples depend on nothing but
// the row, and a span's pixels on nothing but their column.
void RasterizeBand(const DrawList& list, Texture& target, const PixelRect& band) {
    if (list.clearColor) {
        const Color& k = *list.clearColor;
        uint8_t px[4] = {ToByte(k.r), ToByte(k.g), ToByte(k.b), ToByte(k.a)};
        for (int y = band.y; y < band.y + band.h; ++y) {
            uint8_t* p = target.Pixel(band.x, y);
            for (int i = 0; i < band.w; ++i, p += 4) std::copy(px, px + 4, p);
        }
    }
    // Spans are found across the band's whole rows, then cut to its columns.
    const PixelRect rows{0, band.y, target.width, band.h};
    for (const Draw& draw : list.draws()) {
        const PixelRect clip = draw.clip.Intersect(band);
        if (clip.empty()) continue;
        const PixelRect columns = draw.clip.Intersect(rows);
        const DrawVertex* v = list.VerticesOf(draw);
        if (!draw.texture) {
            ForEachPolygon(v, draw.vertexCount, [&](const DrawVertex* const* c, int n) {
                return FillPolygon(target, clip, columns, c, n, draw.color);
            });
            continue;
        }
        const Texture& tex = *draw.texture;
        if (tex.width <= 0 || tex.height <= 0) continue;
        // Texel bounds of the region, inclusive: sampling never reads outside them.
        const Rect& r = draw.region;
        Sampler sampler;
        sampler.sx0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, tex.width - 1);
        sampler.sy0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, tex.height - 1);
        sampler.sx1 = std::clamp(static_cast<int>(std::ceil(r.x + r.w)) - 1, sampler.sx0, tex.width - 1);
        sampler.sy1 = std::clamp(static_cast<int>(std::ceil(r.y + r.h)) - 1, sampler.sy0, tex.height - 1);
        sampler.tr = draw.color.r; sampler.tg = draw.color.g; sampler.tb = draw.color.b; sampler.ta = draw.color.a;
        sampler.tinted = (sampler.tr & sampler.tg & sampler.tb & sampler.ta) != 255;
        sampler.grey = draw.grey;
        sampler.texels = tex.rgba.data();
        sampler.stride = tex.width * 4;
        const bool nearest = draw.sampling == Sampling::Nearest;
        ForEachPolygon(v, draw.vertexCount, [&](const DrawVertex* const* c, int n) {
            return SamplePolygon(target, clip, columns, c, n, sampler, nearest);
        });
    }
}

constexpr int kBandsPerThread = 4;

// The pixels of `a` outside `b`, as up to four rects (the rows above and below, then the sides).
void SubtractInto(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
    const PixelRect common = a.Intersect(b);
    if (common.empty()) {
        out.push_back(a);
        return;
    }
    if (common.y > a.y) out.push_back({a.x, a.y, a.w, common.y - a.y});
    if (common.y + common.h < a.y + a.h) out.push_back({a.x, common.y + common.h, a.w, a.y + a.h - common.y - common.h});
    if (common.x > a.x) out.push_back({a.x, common.y, common.x - a.x, common.h});
    if (common.x + common.w < a.x + a.w) out.push_back({common.x + common.w, common.y, a.x + a.w - common.x - common.w, common.h});
}

// A few threads of the process that draw bands of a frame; the caller draws the first band itself.
class BandThreads {
public:
    static BandThreads& Shared() {
        static BandThreads threads(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) - 1);
        return threads;
    }
    int count() const { return static_cast<int>(threads_.size()); }

    // Runs job(0..bands-1), band 0 and any left over on the calling thread, and returns when all are done.
    void Run(int bands, const std::function<void(int)>& job) {
        std::lock_guard one(runMutex_);  // one picture at a time
        std::unique_lock lock(mutex_);
        job_ = &job;
        pending_ = bands - 1;
        next_ = 1;
        bandCount_ = bands;
        wake_.notify_all();
        lock.unlock();
        job(0);
        lock.lock();
        // Then whichever bands are left, like the threads.
        while (next_ < bandCount_) {
            int band = next_++;
            lock.unlock();
            job(band);
            lock.lock();
            --pending_;
        }
        done_.wait(lock, [&] { return pending_ == 0; });
        job_ = nullptr;
    }

    ~BandThreads() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

private:
    explicit BandThreads(int count) {
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (job_ && next_ < bandCount_); });
            if (stopping_) return;
            int band = next_++;
            const auto* job = job_;
            lock.unlock();
            (*job)(band);
            lock.lock();
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::mutex runMutex_, mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    int next_ = 0, bandCount_ = 0, pending_ = 0;
    bool stopping_ = false;
};

}  // namespace

void Rasterize(const DrawList& list, Texture& target, int bands) {
    if (target.width != list.width() || target.height != list.height()) target = Texture(list.width(), list.height());
    RasterizeRegions(list, target, {{0, 0, target.width, target.height}}, bands);
}

void RasterizeRegions(const DrawList& list, Texture& target, const std::vector<PixelRect>& regions, int bands) {
    if (target.width != list.width() || target.height != list.height()) {
        Rasterize(list, target, bands);
        return;
    }
    // The parts are made not to overlap: bands of two of them on two threads would both blend into
    // the pixels they share.
    const PixelRect whole{0, 0, target.width, target.height};
    std::vector<PixelRect> parts;
    for (const PixelRect& r : regions) {
        std::vector<PixelRect> pieces{r.Intersect(whole)};
        for (const PixelRect& taken : parts) {
            std::vector<PixelRect> left;
            for (const PixelRect& piece : pieces) SubtractInto(piece, taken, left);
            pieces = std::move(left);
        }
        for (const PixelRect& piece : pieces)
            if (!piece.empty()) parts.push_back(piece);
    }
    int rows = 0;
    for (const PixelRect& part : parts) rows += part.h;
    // Several bands a thread, handed out as threads come free: one busy stretch of rows does not
    // leave the others waiting for the thread that drew it.
    if (bands <= 0) bands = (BandThreads::Shared().count() + 1) * kBandsPerThread;
    bands = std::clamp(bands, 1, std::max(1, rows / 64));  // a band of a few rows is not worth a thread
    if (bands == 1) {
        for (const PixelRect& part : parts) RasterizeBand(list, target, part);
    } else {
        // Each part cut into bands in proportion to its rows, every part at least one.
        std::vector<PixelRect> cut;
        for (const PixelRect& part : parts) {
            const int n = std::clamp(bands * part.h / std::max(1, rows), 1, part.h);
            for (int b = 0; b < n; ++b) {
                const int y0 = part.y + part.h * b / n, y1 = part.y + part.h * (b + 1) / n;
                cut.push_back({part.x, y0, part.w, y1 - y0});
            }
        }
        const std::function<void(int)> job = [&](int b) { RasterizeBand(list, target, cut[static_cast<size_t>(b)]); };
        if (cut.size() == 1) job(0);
        else BandThreads::Shared().Run(static_cast<int>(cut.size()), job);
    }
    target.MarkChanged();  // whoever keeps a copy of the target's pixels knows to take it again
}

}  // namespace mossle
