#pragma once
// GlyphSource: where the pictures of letters and emoji come from. The engine lays text out and caches
// what it draws; a GlyphSource only measures and rasterises runs of text. The desktop build uses SDL_ttf
// (DejaVu Sans, Noto Color Emoji); tests of the engine use a simple fake.
//
// Rules: calls come from the main thread. Sizes are pixel sizes (a font's nominal em size). A run is
// UTF-8 text without line breaks and without emoji; bitmaps are RGBA, white with the glyph coverage in
// alpha for text and in full colour for emoji, rows top to bottom. A run's bitmap is `lineHeight` tall
// with the baseline `ascent` pixels below its top row. Failures return nullopt; nothing throws.

#include <optional>
#include <string_view>

#include "platform/engine.h"
#include "platform/render/texture.h"

namespace mossle {

enum class FontFace { Regular, Bold };

struct FontMetrics {
    int ascent = 0;      // pixels above the baseline
    int descent = 0;     // pixels below the baseline (positive)
    int lineHeight = 0;  // distance between baselines of two lines at spacing 1
};

class GlyphSource : public EngineService {
public:
    virtual FontMetrics Metrics(FontFace face, int pixelSize) = 0;
    // Advance width in pixels of a run.
    virtual int MeasureWidth(std::string_view run, FontFace face, int pixelSize) = 0;
    virtual std::optional<Texture> RenderRun(std::string_view run, FontFace face, int pixelSize) = 0;
    // One emoji (a code point, or a sequence with variation selectors or joiners) as a colour square
    // `pixelSize` tall. The native size of the emoji font is 109 px.
    virtual std::optional<Texture> RenderEmoji(std::string_view emoji, int pixelSize) = 0;
    // True when the emoji font has a picture for the emoji's first code point.
    virtual bool HasEmoji(std::string_view emoji) = 0;
    static constexpr int kEmojiNativeSize = 109;
};

}  // namespace mossle
