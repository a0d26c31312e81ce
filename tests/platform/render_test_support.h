#pragma once
// Small fixtures shared by the drawing tests: solid textures, pixel reads and a headless screen.

#include <memory>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace mossle::testing {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline Rgba At(const Texture& t, int x, int y) {
    const uint8_t* p = t.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline Texture Solid(int w, int h, Rgba c) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t.Pixel(x, y);
            p[0] = static_cast<uint8_t>(c.r); p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b); p[3] = static_cast<uint8_t>(c.a);
        }
    return t;
}

inline Sprite SolidSprite(int w, int h, Rgba c, float ppu = 100) {
    Sprite s;
    s.texture = std::make_shared<Texture>(Solid(w, h, c));
    s.pixelRect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s.pixelsPerUnit = ppu;
    return s;
}

// Pixels of `t` equal to `c`.
inline int Count(const Texture& t, Rgba c) {
    int n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (At(t, x, y) == c) ++n;
    return n;
}

// A headless game screen of 288 x 512 pixels: a quarter pixel per canvas unit, 51.2 pixels per world
// unit, white background.
struct Screen {
    Engine engine;
    RenderSystem& render;
    Screen() : render(engine.Add<RenderSystem>(engine)) {
        engine.Add<Camera>(288, 512);
        render.clearColor = Color::White();
    }
    const Texture& Draw() {
        render.RenderNow();
        return render.framebuffer();
    }
    // Pixel at a canvas point (canvas units from the centre, y up).
    Rgba AtCanvas(float x, float y) {
        const Texture& fb = render.framebuffer();
        return At(fb, static_cast<int>(144 + x * 0.25f), static_cast<int>(256 - y * 0.25f));
    }
};

inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};

}  // namespace mossle::testing
