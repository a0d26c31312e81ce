#pragma once
// Text layout: rich text broken into lines that fit a width, measured through a GlyphSource. Units are
// canvas units, with a font of size N measured as N pixels.
//
// Rules: pure function of its inputs and the glyph source's measurements. Lines break at spaces; a
// word longer than the whole width breaks between letters. Spaces where a line wraps are dropped.
// Emoji take a square as tall as the font's ascent plus descent.

#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/glyph_source.h"

namespace mossle {

struct LaidRun {
    std::string text;
    bool emoji = false;
    FontFace face = FontFace::Regular;
    int size = 0;
    std::optional<Color> color;
    float x = 0;      // from the line's left
    float width = 0;
};

struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0;
    float top = 0;      // from the block's top, downwards
    float ascent = 0;   // baseline below top
    float height = 0;   // advance to the next line (line spacing applied)
};

struct TextLayoutInput {
    std::string text;
    int fontSize = 40;
    bool bold = false;
    bool richText = true;
    bool wrap = true;
    float wrapWidth = 0;
    float lineSpacing = 1;
    // Sizes written in <size=N> tags are multiplied by this (the player's text size, as applied).
    float tagSizeScale = 1;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
};

TextLayout LayOutText(GlyphSource& glyphs, const TextLayoutInput& input);

}  // namespace mossle
