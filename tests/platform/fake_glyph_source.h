#pragma once
// A glyph source for engine tests: every character is a solid block half the font size wide and as tall
// as the ascent, every emoji a solid yellow square. Counts what it is asked to render.

#include <algorithm>

#include "platform/render/glyph_source.h"
#include "platform/ui/rich_text.h"

namespace mossle::testing {

class FakeGlyphSource : public GlyphSource {
public:
    int runsRendered = 0;
    int emojiRendered = 0;

    static int CharWidth(int size) { return std::max(1, size / 2); }

    FontMetrics Metrics(FontFace, int size) override {
        int ascent = size * 8 / 10, descent = size * 2 / 10;
        return {ascent, descent, ascent + descent};
    }
    int MeasureWidth(std::string_view run, FontFace face, int size) override {
        int n = 0;
        for (size_t i = 0; i < run.size(); ++n) NextCodePoint(run, i);
        return n * CharWidth(size) + (face == FontFace::Bold ? 1 : 0) * n;
    }
    std::optional<Texture> RenderRun(std::string_view run, FontFace face, int size) override {
        ++runsRendered;
        FontMetrics m = Metrics(face, size);
        Texture t(std::max(1, MeasureWidth(run, face, size)), m.lineHeight);
        for (int y = 0; y < m.ascent; ++y)
            for (int x = 0; x < t.width; ++x) std::fill_n(t.Pixel(x, y), 4, 255);
        return t;
    }
    std::optional<Texture> RenderEmoji(std::string_view, int size) override {
        ++emojiRendered;
        Texture t(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                uint8_t* p = t.Pixel(x, y);
                p[0] = 255; p[1] = 220; p[2] = 0; p[3] = 255;
            }
        return t;
    }
    bool HasEmoji(std::string_view) override { return true; }
};

}  // namespace mossle::testing
