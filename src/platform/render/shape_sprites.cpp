#include "platform/render/shape_sprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace mossle {

namespace {

constexpr int kMaxShapeSize = 2048;

struct Params {
    std::map<std::string, std::string, std::less<>> values;
    // Stays set once a read has failed, and a later failure replaces the message.
    std::string error;

    // A missing key gives the fallback without an error. The whole text must be a finite number
    // that is not negative, so \"12px\" fails because parsing stops at the p.
    float Number(std::string_view key, float fallback) {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        float v = 0;
        auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
        if (ec != std::errc() || end != it->second.data() + it->second.size() || !std::isfinite(v) || v < 0) {
            error = "bad number for '" + std::string(key) + "': " + it->second;
            return fallback;
        }
        return v;
    }
    // Rounds before the range check, so 2.5 becomes 3 and 0.4 becomes 0, which is refused.
    int Size(std::string_view key, int fallback) {
        float v = Number(key, static_cast<float>(fallback));
        int n = static_cast<int>(std::lround(v));
        if (n < 1 || n > kMaxShapeSize) {
            error = "size '" + std::string(key) + "' must be 1.." + std::to_string(kMaxShapeSize);
            return fallback;
        }
        return n;
    }
    Color Colour(std::string_view key, Color fallback) {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        Color c;
        if (!Color::FromHex(it->second.c_str(), c)) {
            error = "bad colour for '" + std::string(key) + "': " + it->second;
            return fallback;
        }
        return c;
    }
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A texture of `colour` whose alpha is the coverage of a shape tested on a 4 x 4 grid of samples per
// pixel (coordinates in pixels, y down): `alphas[hits]` is the alpha of a pixel with that many samples in.
struct CoverageFill {
    std::shared_ptr<Texture> tex;
    uint8_t rgb[3];
    uint8_t alphas[17];

    CoverageFill(int w, int h, Color colour) : tex(std::make_shared<Texture>(w, h)) {
        rgb[0] = Byte(colour.r); rgb[1] = Byte(colour.g); rgb[2] = Byte(colour.b);
        for (int hits = 0; hits <= 16; ++hits) alphas[hits] = Byte(colour.a * hits / 16.0f);
    }
    void Set(int x, int y, int hits) {
        uint8_t* p = tex->Pixel(x, y);
        p[0] = rgb[0]; p[1] = rgb[1]; p[2] = rgb[2]; p[3] = alphas[hits];
    }
};

// The sample coordinate `s` (0..3) of pixel coordinate `i`, the same float every shape tests.
inline float Sample(int i, int s) { return i + (s + 0.5f) / 4; }

template <class Inside>
int SampleHits(int x, int y, const Inside& inside) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(Sample(x, sx), Sample(y, sy))) ++hits;
    return hits;
}

// Every sample of a pixel lies within 0.54 px of its centre; a centre at least this far from the
// outline has all of them on its side, well beyond the float tests' rounding.
constexpr double kClearOfOutline = 1.0;

// Coverage of `inside` where `outline(x, y)` is never more than the distance from (x, y) to the shape's
// outline. Pixels clear of the outline take the centre's side for all sixteen samples, and so do the
// next pixels of the row while the distance lasts; only pixels on the outline test their samples, so
// the cost follows the outline's length rather than the area, and the pixels are the same.
template <class Inside, class Outline>
std::shared_ptr<Texture> Coverage(int w, int h, Color colour, const Inside& inside, const Outline& outline) {
    CoverageFill fill(w, h, colour);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            const double clear = outline(x + 0.5, y + 0.5);
            if (!(clear >= kClearOfOutline)) {
                fill.Set(x, y, SampleHits(x, y, inside));
                ++x;
                continue;
            }
            const int hits = inside(x + 0.5f, y + 0.5f) ? 16 : 0;
            const int run = std::min(w - x, 1 + static_cast<int>(std::min(clear - kClearOfOutline, 1e6)));
            for (const int end = x + run; x < end; ++x) fill.Set(x, y, hits);
        }
    }
    return fill.tex;
}

// Every sample tested (small shapes whose outline has no cheap distance).
template <class Inside>
std::shared_ptr<Texture> Coverage(int w, int h, Color colour, const Inside& inside) {
    CoverageFill fill(w, h, colour);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fill.Set(x, y, SampleHits(x, y, inside));
    return fill.tex;
}

// Clamps the point to the rect shrunk by r and measures how far it had to move. In a 64 x 64 rect
// with r = 16, the point (2, 2) clamps to (16, 16), a squared distance of 392 against 256, so it
// is outside. Callers keep r within half of each side, since clamp needs its low bound no higher
// than its high one.
bool InRoundedRect(float x, float y, float w, float h, float r) {
    if (x < 0 || y < 0 || x > w || y > h) return false;
    float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// The distance from (x, y) to the outline of the rounded rectangle InRoundedRect tests (r at most half
// of either side); none to an empty one.
double RoundedRectOutlineDistance(double x, double y, double w, double h, double r) {
    if (w < 0 || h < 0) return std::numeric_limits<double>::infinity();
    const double qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return std::fabs(outside + std::min(std::max(qx, qy), 0.0) - r);
}

// The crossing test of a point against a polygon, a row of samples at a time: in a sample row each
// edge's crossing is one float, so a sample is inside when an odd number of them lie to its right.
std::shared_ptr<Texture> PolygonCoverage(int w, int h, Color colour, const std::vector<Vec2>& poly) {
    CoverageFill fill(w, h, colour);
    std::vector<int> hits(static_cast<size_t>(w));
    std::vector<float> crossings;
    for (int y = 0; y < h; ++y) {
        std::fill(hits.begin(), hits.end(), 0);
        for (int sy = 0; sy < 4; ++sy) {
            const float py = Sample(y, sy);
            crossings.clear();
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const Vec2 &a = poly[i], &b = poly[j];
                if ((a.y > py) != (b.y > py)) crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
            }
            std::sort(crossings.begin(), crossings.end());
            size_t passed = 0;  // the crossings not right of the sample
            auto pass = [&](float px) {
                while (passed < crossings.size() && !(px < crossings[passed])) ++passed;
                return static_cast<int>((crossings.size() - passed) % 2);
            };
            for (int x = 0; x < w; ++x) {
                int& pixel = hits[static_cast<size_t>(x)];
                const int first = pass(Sample(x, 0));
                // No crossing before the pixel's last sample: all four are on the first one's side.
                if (passed == crossings.size() || Sample(x, 3) < crossings[passed]) {
                    pixel += 4 * first;
                    continue;
                }
                pixel += first;
                for (int sx = 1; sx < 4; ++sx) pixel += pass(Sample(x, sx));
            }
        }
        for (int x = 0; x < w; ++x) fill.Set(x, y, hits[static_cast<size_t>(x)]);
    }
    return fill.tex;
}

}  // namespace

std::optional<Sprite> MakeShapeSprite(std::string_view name, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<Sprite> {
        if (error) *error = std::string(name) + ": " + message;
        return std::nullopt;
    };
    constexpr std::string_view kPrefix = "shape:";
    if (name.substr(0, kPrefix.size()) != kPrefix) return fail("not a shape name");
    std::string_view rest = name.substr(kPrefix.size());
    size_t comma = rest.find(',');
    std::string kind(rest.substr(0, comma));
    Params p;
    while (comma != std::string_view::npos) {
        rest = rest.substr(comma + 1);
        comma = rest.find(',');
        std::string_view pair = rest.substr(0, comma);
        size_t eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) return fail("expected key=value, got '" + std::string(pair) + "'");
        p.values.emplace(std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1)));
    }

    static const std::map<std::string, std::vector<std::string>, std::less<>> kKeys = {
        {"rect", {"w", "h", "c"}},      {"panel", {"w", "h", "r", "t", "c"}}, {"circle", {"d", "c"}},
        {"ring", {"d", "t", "c"}},      {"bar", {"w", "h", "c"}},             {"gradient", {"w", "h", "top", "bottom"}},
        {"glow", {"d", "c"}},           {"star", {"d", "n", "i", "c"}},       {"heart", {"d", "c"}},
        {"drop", {"d", "c"}},
    };
    auto known = kKeys.find(kind);
    if (known == kKeys.end()) return fail("unknown shape '" + kind + "'");
    for (auto& [key, value] : p.values)
        if (std::find(known->second.begin(), known->second.end(), key) == known->second.end())
            return fail("unknown key '" + key + "' for " + kind);

    Color c = p.Colour("c", Color::White());
    Sprite s;
    s.name = std::string(name);
    std::shared_ptr<Texture> tex;

    if (kind == "rect") {
        int w = p.Size("w", 64), h = p.Size("h", 64);
        tex = Coverage(w, h, c, [](float, float) { return true; },
                       [](double, double) { return std::numeric_limits<double>::infinity(); });
    } else if (kind == "panel") {
        int w = p.Size("w", 64), h = p.Size("h", 64);
        float r = std::min({p.Number("r", 16), w / 2.0f, h / 2.0f});
        float t = p.Number("t", 0);
        tex = Coverage(w, h, c, [=](float x, float y) {
            if (!InRoundedRect(x, y, static_cast<float>(w), static_cast<float>(h), r)) return false;
            if (t <= 0) return true;
            return !InRoundedRect(x - t, y - t, w - 2 * t, h - 2 * t, std::max(0.0f, r - t));
        }, [=](double x, double y) {
            double outer = RoundedRectOutlineDistance(x, y, w, h, r);
            if (t <= 0) return outer;
            return std::min(outer, RoundedRectOutlineDistance(x - t, y - t, w - 2.0 * t, h - 2.0 * t, std::max(0.0f, r - t)));
        });
        float border = std::max(r, t);
        s.border = {border, border, border, border};
    } else if (kind == "circle" || kind == "ring") {
        int d = p.Size("d", 64);
        float rad = d / 2.0f;
        float t = kind == "ring" ? p.Number("t", 8) : rad;
        tex = Coverage(d, d, c, [=](float x, float y) {
            float dist = std::hypot(x - rad, y - rad);
            return dist <= rad && dist >= rad - t;
        }, [=](double x, double y) {
            double dist = std::hypot(x - rad, y - rad);
            double inner = rad - t > 0 ? std::fabs(dist - (rad - t)) : std::numeric_limits<double>::infinity();
            return std::min(std::fabs(dist - rad), inner);
        });
    } else if (kind == "bar") {
        int w = p.Size("w", 64), h = p.Size("h", 16);
        float r = std::min(w, h) / 2.0f;
        tex = Coverage(w, h, c, [=](float x, float y) { return InRoundedRect(x, y, static_cast<float>(w), static_cast<float>(h), r); },
                       [=](double x, double y) { return RoundedRectOutlineDistance(x, y, w, h, r); });
        s.border = {r, 0, r, 0};
    } else if (kind == "gradient") {
        int w = p.Size("w", 8), h = p.Size("h", 64);
        Color top = p.Colour("top", Color::White()), bottom = p.Colour("bottom", Color::Black());
        tex = std::make_shared<Texture>(w, h);
        for (int y = 0; y < h; ++y) {
            Color k = Color::Lerp(top, bottom, h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f);
            for (int x = 0; x < w; ++x) {
                uint8_t* px = tex->Pixel(x, y);
                px[0] = Byte(k.r); px[1] = Byte(k.g); px[2] = Byte(k.b); px[3] = Byte(k.a);
            }
        }
    } else if (kind == "glow") {
        int d = p.Size("d", 128);
        float rad = d / 2.0f;
        tex = std::make_shared<Texture>(d, d);
        const uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b);
        // A quarter worked out, mirrored into the others: the offsets from the middle are exact halves,
        // so a mirrored pixel's offsets are the same numbers negated.
        for (int y = 0; y < (d + 1) / 2; ++y)
            for (int x = 0; x < (d + 1) / 2; ++x) {
                float k = 1 - std::hypot(x + 0.5f - rad, y + 0.5f - rad) / rad;
                k = k <= 0 ? 0 : k * k;  // soft: falls off quickly, never a hard rim
                const uint8_t a = Byte(c.a * k);
                for (int py : {y, d - 1 - y})
                    for (int px : {x, d - 1 - x}) {
                        uint8_t* p = tex->Pixel(px, py);
                        p[0] = r; p[1] = g; p[2] = b; p[3] = a;
                    }
            }
    } else if (kind == "star") {
        int d = p.Size("d", 96);
        int n = static_cast<int>(std::lround(p.Number("n", 5)));
        float inner = p.Number("i", 0.45f);
        if (n < 3 || n > 32) return fail("n must be 3..32");
        if (inner <= 0 || inner > 1) return fail("i must be in (0, 1]");
        float rad = d / 2.0f;
        std::vector<Vec2> poly;
        for (int k = 0; k < 2 * n; ++k) {
            float a = (90.0f + 180.0f * k / n) * kDeg2Rad;
            float rr = (k % 2 == 0) ? rad : rad * inner;
            poly.push_back({rad + rr * std::cos(a), rad - rr * std::sin(a)});  // y down
        }
        tex = PolygonCoverage(d, d, c, poly);
    } else if (kind == "heart") {
        int d = p.Size("d", 96);
        tex = Coverage(d, d, c, [=](float x, float y) {
            // The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, fitted into the square.
            float X = (x / d - 0.5f) * 2.6f, Y = -(y / d - 0.5f) * 2.6f + 0.15f;
            float q = X * X + Y * Y - 1;
            return q * q * q - X * X * Y * Y * Y <= 0;
        });
    } else if (kind == "drop") {
        int d = p.Size("d", 96);
        float r = d * 0.3f, cx = d / 2.0f, cy = d * 0.66f, tipY = d * 0.04f;  // y down: the tip on top
        float axis = cy - tipY;
        float halfAngle = std::asin(std::min(1.0f, r / axis));
        tex = Coverage(d, d, c, [=](float x, float y) {
            if (std::hypot(x - cx, y - cy) <= r) return true;
            float vx = x - cx, vy = y - tipY;
            if (vy <= 0 || vy > axis) return false;
            return std::atan2(std::fabs(vx), vy) <= halfAngle;
        });
    }
    if (!p.error.empty()) return fail(p.error);
    s.texture = tex;
    s.pixelRect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    return s;
}

}  // namespace mossle
