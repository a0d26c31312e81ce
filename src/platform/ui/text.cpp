#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/node.h"
#include "platform/render/draw_list.h"
#include "platform/render/glyph_source.h"
#include "platform/render/text_cache.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_scale.h"

namespace mossle {

namespace {

constexpr float kFitSlack = 0.01f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); }

// A line that may not wrap still has to fit the width: best fit shrinks a one-line label until it does.
bool Fits(const TextLayout& l, Vec2 box) {
    return l.width <= box.x + kFitSlack && l.height <= box.y + kFitSlack;
}

// Pictures are drawn at the label's screen scale rounded to eighths of an octave, so a label that
// grows in a tween reuses a handful of pictures instead of making one per frame.
float QuantisedScale(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) return 0;
    return std::exp2(std::round(std::log2(pixelsPerUnit) * 8) / 8);
}

// Straight-alpha source-over of a glyph bitmap, coloured, into the picture at (x, y).
void Stamp(Texture& dst, const Texture& src, int x, int y, Color c, bool colourBitmap) {
    for (int sy = 0; sy < src.height; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= dst.width) continue;
            const uint8_t* s = src.Pixel(sx, sy);
            int a = static_cast<int>(s[3] * c.a + 0.5f);
            if (a <= 0) continue;
            int r = colourBitmap ? s[0] : Byte(c.r), g = colourBitmap ? s[1] : Byte(c.g), b = colourBitmap ? s[2] : Byte(c.b);
            uint8_t* d = dst.Pixel(tx, ty);
            int da = d[3], inv = 255 - a;
            int outA = a * 255 + da * inv;
            if (outA <= 0) continue;
            d[0] = static_cast<uint8_t>((r * a * 255 + d[0] * da * inv) / outA);
            d[1] = static_cast<uint8_t>((g * a * 255 + d[1] * da * inv) / outA);
            d[2] = static_cast<uint8_t>((b * a * 255 + d[2] * da * inv) / outA);
            d[3] = static_cast<uint8_t>(outA / 255);
        }
    }
}

}  // namespace

// The laid-out label and what it was made from (to know when to make it again).
struct Text::Shaped {
    TextLayoutInput input;
    Vec2 box;
    bool bestFit = false;
    int minSize = 0, maxSize = 0;
    bool truncate = false;
    float textScale = 1;
    GlyphSource* glyphs = nullptr;

    TextLayout layout;   // the lines shown
    int appliedSize = 0;
    float unwrappedWidth = 0;
    float fullHeight = 0;    // of every line, truncated or not
    std::string pictureKey;  // without the screen scale
};

Text::Text() = default;
Text::Text(std::string s) : text(std::move(s)) {}
Text::~Text() = default;

const Text::Shaped* Text::Shape() const {
    GlyphSource* glyphs = engine().TryGet<GlyphSource>();
    if (!glyphs) return nullptr;
    TextLayoutInput in;
    in.text = text;
    in.fontSize = std::max(1, fontSize);
    in.bold = fontStyle == FontStyle::Bold;
    in.richText = supportRichText;
    in.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    Vec2 box = node().hasRect() ? node().RectSize() : Vec2{0, 0};
    in.wrapWidth = box.x;
    in.lineSpacing = lineSpacing;
    bool truncate = verticalOverflow == VerticalWrapMode::Truncate && node().hasRect();
    bool bestFit = resizeTextForBestFit && node().hasRect();
    const float textScale = TextScale::Current(engine());

    Shaped* s = shaped_.get();
    if (s && s->glyphs == glyphs && s->input.text == in.text && s->input.fontSize == in.fontSize &&
        s->input.bold == in.bold && s->input.richText == in.richText && s->input.wrap == in.wrap &&
        s->input.wrapWidth == in.wrapWidth && s->input.lineSpacing == in.lineSpacing && s->box == box &&
        s->bestFit == bestFit && s->minSize == resizeTextMinSize && s->maxSize == resizeTextMaxSize &&
        s->truncate == truncate && s->textScale == textScale)
        return s;

    auto made = std::make_unique<Shaped>();
    made->input = in;
    made->box = box;
    made->bestFit = bestFit;
    made->minSize = resizeTextMinSize;
    made->maxSize = resizeTextMaxSize;
    made->truncate = truncate;
    made->textScale = textScale;
    made->glyphs = glyphs;

    TextLayoutInput sized = in;
    int unscaled = in.fontSize;  // the size shown at scale 1
    bool scaling = false;        // tags keep their sizes until the label grows past its unscaled size
    auto fitsAt = [&](int size) {
        sized.fontSize = size;
        sized.tagSizeScale = scaling ? static_cast<float>(size) / static_cast<float>(unscaled) : 1.0f;
        return Fits(LayOutText(*glyphs, sized), box);
    };
    // The largest size in [lo, hi] that fits; `lo` when none does.
    auto largestFitting = [&](int lo, int hi) {
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fitsAt(mid)) { best = mid; lo = mid + 1; }
            else hi = mid - 1;
        }
        return best;
    };
    if (bestFit) {
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize)), hi = std::max(lo, resizeTextMaxSize);
        unscaled = largestFitting(lo, hi);
    }
    int applied = unscaled;
    if (textScale != 1) {
        auto scaled = [textScale](int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * textScale))); };
        // A label held by its box grows as far as the box lets it, never below its unscaled size.
        scaling = true;
        const bool boxed = node().hasRect() && fitsAt(unscaled);
        applied = boxed ? largestFitting(unscaled, scaled(bestFit ? std::max(unscaled, resizeTextMaxSize) : unscaled))
                        : scaled(unscaled);
    }
    sized.fontSize = applied;
    sized.tagSizeScale = scaling ? static_cast<float>(applied) / static_cast<float>(unscaled) : 1.0f;
    made->appliedSize = sized.fontSize;
    made->layout = LayOutText(*glyphs, sized);
    TextLayoutInput flat = sized;
    flat.wrap = false;
    made->unwrappedWidth = in.wrap ? LayOutText(*glyphs, flat).width : made->layout.width;

    made->fullHeight = made->layout.height;
    if (truncate && made->layout.lines.size() > 1) {
        size_t keep = 1;
        while (keep < made->layout.lines.size() &&
               made->layout.lines[keep].top + made->layout.lines[keep].height <= box.y + kFitSlack)
            ++keep;
        made->layout.lines.resize(keep);
        made->layout.height = made->layout.lines.back().top + made->layout.lines.back().height;
        made->layout.width = 0;
        for (auto& l : made->layout.lines) made->layout.width = std::max(made->layout.width, l.width);
    }
    made->pictureKey = std::to_string(sized.fontSize) + '|' + (in.bold ? 'b' : 'r') + (in.richText ? 'x' : 'p') +
                       '|' + std::to_string(in.wrap ? in.wrapWidth : -1.0f) + '|' + std::to_string(lineSpacing) + '|' +
                       std::to_string(static_cast<int>(alignment)) + '|' + std::to_string(made->layout.lines.size()) + '|' +
                       in.text;
    shaped_ = std::move(made);
    return shaped_.get();
}

float Text::preferredWidth() const {
    const Shaped* s = Shape();
    return s ? s->unwrappedWidth : 0;
}

float Text::preferredHeight() const {
    const Shaped* s = Shape();
    // Truncation hides lines from the picture, not from the size the text asks for.
    return s ? s->fullHeight : 0;
}

int Text::appliedFontSize() const {
    const Shaped* s = Shape();
    return s ? s->appliedSize : fontSize;
}

int Text::lineCount() const {
    const Shaped* s = Shape();
    return s ? static_cast<int>(s->layout.lines.size()) : 0;
}

TextPicture Text::Picture(const Shaped& s, float scale) const {
    const TextLayout& l = s.layout;
    if (l.width <= 0 || l.height <= 0) return {};
    std::string key = s.pictureKey;
    key += '|';
    key += std::to_string(scale);
    auto& cache = engine().TryGet<TextCache>() ? engine().Get<TextCache>() : engine().Add<TextCache>();
    if (auto hit = cache.Find(key); hit.plain || hit.coloured) return hit;

    // Glyphs at the screen size are not exactly the layout's widths scaled (hinting), so runs are
    // placed by the widths of their actual bitmaps and the picture is as wide as its widest line.
    struct Placed {
        std::optional<Texture> bitmap;
        int x, top;
        bool emoji;
        std::optional<Color> color;  // a span's own colour; the label's colour is a tint at draw time
    };
    std::vector<Placed> placed;
    std::vector<std::pair<size_t, int>> lineEnds;  // (end in placed, pixel width)
    int widest = 0;
    for (const LaidLine& line : l.lines) {
        int x = 0;
        int baseline = static_cast<int>(std::lround((line.top + line.ascent) * scale));
        for (const LaidRun& run : line.runs) {
            int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
            FontMetrics m = s.glyphs->Metrics(run.emoji ? FontFace::Regular : run.face, px);
            Placed p{std::nullopt, x, baseline - m.ascent, run.emoji, run.color};
            int advance = 0;
            if (run.emoji) {
                int side = std::max(1, m.ascent + m.descent);
                p.bitmap = s.glyphs->RenderEmoji(run.text, side);
                advance = p.bitmap ? std::max(side, p.bitmap->width) : side;
            } else {
                p.bitmap = s.glyphs->RenderRun(run.text, run.face, px);
                advance = p.bitmap ? p.bitmap->width : static_cast<int>(std::lround(run.width * scale));
            }
            x += advance;
            placed.push_back(std::move(p));
        }
        // Trailing spaces at a wrap do not count towards alignment.
        int trimmed = x;
        if (!line.runs.empty() && !line.runs.back().emoji) {
            const LaidRun& last = line.runs.back();
            size_t spaces = last.text.size() - std::min(last.text.size(), last.text.find_last_not_of(' ') + 1);
            if (spaces > 0) {
                int px = std::max(1, static_cast<int>(std::lround(last.size * scale)));
                trimmed -= s.glyphs->MeasureWidth(std::string(spaces, ' '), last.face, px);
            }
        }
        lineEnds.emplace_back(placed.size(), std::max(0, trimmed));
        widest = std::max(widest, lineEnds.back().second);
    }
    int w = widest + 2, h = static_cast<int>(std::ceil(l.height * scale)) + 2;
    if (w > 8192 || h > 8192) return {};
    // Runs in the label's colour go in white to one layer, emoji and coloured spans to the other, so a
    // colour or fade tween only changes the tint and never makes the picture again.
    std::shared_ptr<Texture> plain, coloured;
    int column = static_cast<int>(alignment) % 3;
    size_t begin = 0;
    for (auto [end, lineWidth] : lineEnds) {
        int offset = column == 0 ? 0 : column == 1 ? (widest - lineWidth) / 2 : widest - lineWidth;
        for (size_t i = begin; i < end; ++i) {
            const Placed& p = placed[i];
            if (!p.bitmap) continue;
            bool own = p.emoji || p.color;
            std::shared_ptr<Texture>& layer = own ? coloured : plain;
            if (!layer) layer = std::make_shared<Texture>(w, h);
            Stamp(*layer, *p.bitmap, 1 + offset + p.x, 1 + p.top, p.emoji ? Color::White() : p.color.value_or(Color::White()),
                  p.emoji);
        }
        begin = end;
    }
    TextPicture picture{std::move(plain), std::move(coloured)};
    cache.Put(key, picture);
    return picture;
}

void Text::Draw(DrawList& list, const Affine& world, float alpha) {
    float a = color.a * alpha;
    if (a <= 0 || text.empty()) return;
    const Shaped* s = Shape();
    if (!s || s->layout.lines.empty()) return;
    // Pixels per local unit along the label's height on screen.
    Affine m = list.view() * world;
    float scale = QuantisedScale(std::sqrt(std::fabs(m.a * m.d - m.b * m.c)));
    if (scale <= 0) return;
    TextPicture picture = Picture(*s, scale);
    const Texture* any = picture.plain ? picture.plain.get() : picture.coloured.get();
    if (!any) return;

    // The picture has a pixel of margin all round; the block inside it is aligned in the rect.
    Rect box = node().hasRect() ? node().LocalRect() : Rect{0, 0, 0, 0};
    float pw = any->width / scale, ph = any->height / scale;
    float pad = 1 / scale;
    float blockW = pw - 2 * pad, blockH = s->layout.height;
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float left = column == 0 ? box.x : column == 1 ? box.x + (box.w - blockW) / 2 : box.x + box.w - blockW;
    float top = row == 0 ? box.y + box.h : row == 1 ? box.y + (box.h + blockH) / 2 : box.y + blockH;
    Rect dest{left - pad, top + pad - ph, pw, ph};
    Rect whole{0, 0, static_cast<float>(any->width), static_cast<float>(any->height)};
    if (picture.plain) list.DrawTexture(picture.plain, whole, whole, world, dest, Color{color.r, color.g, color.b, a});
    if (picture.coloured) list.DrawTexture(picture.coloured, whole, whole, world, dest, Color{1, 1, 1, a});
}

}  // namespace mossle
