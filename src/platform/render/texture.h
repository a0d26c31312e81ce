#pragma once
// Pixels in memory and the sprites cut from them.
//
// Rules: a Texture is an immutable-once-shared block of RGBA8 pixels (straight alpha, rows top to bottom,
// bytes R, G, B, A). Each texture object has an id no other texture of the process ever gets (copies and
// moves get a fresh one), so whoever keeps pixels of it elsewhere (the GPU) knows them by id; code that
// changes the pixels of a texture already shared calls MarkChanged so those copies are made again. Sprites share their texture through shared_ptr, so a sprite stays drawable for as
// long as anyone holds it. Sprites carry their pixels-per-unit and pivot: a sprite of 100 px at 100 ppu
// is one unit wide.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace mossle {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    Texture() : id_(NextId()) {}
    Texture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0), id_(NextId()) {}
    Texture(const Texture& o) : width(o.width), height(o.height), rgba(o.rgba), id_(NextId()) {}
    Texture(Texture&& o) noexcept : width(o.width), height(o.height), rgba(std::move(o.rgba)), id_(NextId()) {
        o.width = o.height = 0;
        o.MarkChanged();
    }
    Texture& operator=(const Texture& o) {
        if (this != &o) { width = o.width; height = o.height; rgba = o.rgba; id_ = NextId(); version_ = 0; inkVersion_ = -1; }
        return *this;
    }
    Texture& operator=(Texture&& o) noexcept {
        if (this != &o) {
            width = o.width; height = o.height; rgba = std::move(o.rgba); id_ = NextId(); version_ = 0; inkVersion_ = -1;
            o.width = o.height = 0;
            o.MarkChanged();
        }
        return *this;
    }

    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }
    // The smallest rect of texels (x, y, w, h; y down) outside which every texel is fully transparent;
    // empty when all are. Found once per version (main thread).
    Rect InkBounds() const;
    uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* Pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t id_;
    uint32_t version_ = 0;
    mutable Rect inkBounds_{};
    mutable int64_t inkVersion_ = -1;  // version_ inkBounds_ was found for
};

// Pixels of one sprite at another resolution: `scale` texels of `texture` per pixel of the sprite's own
// rect (its region is the sprite's rect times the scale).
struct SpriteResolution {
    std::shared_ptr<const Texture> texture;
    float scale = 1;
};

// A sprite that can be drawn from pixels made at the size it is shown (a vector picture). Main thread.
class SpriteSizes {
public:
    virtual ~SpriteSizes() = default;
    // The pixels to draw with when one pixel of the sprite's rect covers `screenScale` screen pixels;
    // an empty texture draws the sprite's own pixels.
    virtual SpriteResolution For(float screenScale) = 0;
};

struct Sprite {
    std::shared_ptr<const Texture> texture;
    Rect pixelRect;                 // region of the texture, in pixels (y down from the top row)
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};         // 0..1 within the region, y up
    Vec4Border border{};            // nine-slice border in pixels (left, bottom, right, top); zero = plain
    std::string name;               // how the content named it ("emoji:🌻", "shape:circle", a file name)
    // When set, the draw asks it for pixels at the size shown; the rect, pivot and units stay the same.
    std::shared_ptr<SpriteSizes> sizes;

    bool valid() const { return texture && pixelRect.w > 0 && pixelRect.h > 0; }
    // Size in world units at scale 1.
    Vec2 UnitSize() const { return {pixelRect.w / pixelsPerUnit, pixelRect.h / pixelsPerUnit}; }
};

}  // namespace mossle
