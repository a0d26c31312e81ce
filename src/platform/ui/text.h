#pragma once
// Text: a label in the node's rect, in DejaVu Sans (regular or bold), with a small rich-text subset
// (<color=#RRGGBB> or #RRGGBBAA, <size=N>, <b>, line breaks) and emoji drawn in colour inline.
//
// Rules: fields may be changed at any time; the layout and the picture are rebuilt lazily at the next
// draw or size query when something that shapes them changed, and pictures are shared through the
// engine's TextCache, so an unchanged label costs one lookup per frame. Pictures are made without the
// label's colour (it tints them as it draws), so colour and fade tweens never remake them. Font sizes are in canvas units;
// the picture is rasterised at the pixel size the label has on screen. Glyphs come from the engine's
// GlyphSource; without one the label draws nothing (and measures zero). With vertical Truncate, lines
// that do not fit the rect's height are left out (the first line always shows). The engine's TextScale
// (platform/ui/text_scale.h) enlarges every label's text, within its box, as that header says.

#include <memory>
#include <string>

#include "platform/render/graphic.h"

namespace mossle {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

struct TextLayout;
struct TextPicture;

class Text : public Graphic {
public:
    Text();
    explicit Text(std::string s);
    ~Text() override;

    std::string text;               // UTF-8
    int fontSize = 40;              // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;
    // Best fit: the largest size between min and max at which the text fits the rect, in width and height
    // (a label that may not wrap shrinks until its line fits).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void SetText(std::string s) { text = std::move(s); }
    // Turns best fit on, between `smallest` and `largest` (the font size when not given).
    Text& ShrinkToFit(int smallest, int largest) {
        resizeTextForBestFit = true;
        resizeTextMinSize = smallest;
        resizeTextMaxSize = largest;
        return *this;
    }
    Text& ShrinkToFit(int smallest) { return ShrinkToFit(smallest, fontSize); }

    // Size the text wants: the width of its longest line without wrapping, and the height of all its
    // lines when wrapped to the rect's width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The font size used when drawn (differs from fontSize under best fit and at a text scale).
    int appliedFontSize() const;
    // Number of lines shown in the rect (after wrapping and truncation).
    int lineCount() const;

    void Draw(DrawList& list, const Affine& world, float alpha) override;

private:
    struct Shaped;
    const Shaped* Shape() const;
    TextPicture Picture(const Shaped& shaped, float pixelsPerUnit) const;

    mutable std::unique_ptr<Shaped> shaped_;
};

}  // namespace mossle
