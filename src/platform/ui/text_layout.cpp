/*
 * Breaks a label's text into lines of styled runs, with widths and heights taken from the glyph
 * source. LayOutText cuts the text into pieces and feeds them to a LineBuilder, which holds back
 * the pieces of a word until the word ends, since only then is it known whether the whole word
 * fits the line. A finished line adds its height to the running total, which becomes the next
 * line's top. Finish comes last: it places the word still held and moves the result out.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rich_text.h"

namespace mossle {

namespace {

constexpr float kFitSlack = 0.01f;

struct Styled {
    TextPiece::Kind kind;
    std::string text;
    FontFace face;
    int size;
    std::optional<Color> color;
    float width;
    bool breakAfter = false;  // a line break follows this piece
};

// An emoji takes a square of the regular font's ascent plus descent, at least 1. Text::Picture
// applies the same rule in pixels.
float EmojiSide(GlyphSource& g, int size) {
    FontMetrics m = g.Metrics(FontFace::Regular, size);
    return static_cast<float>(std::max(1, m.ascent + m.descent));
}

class LineBuilder {
public:
    LineBuilder(GlyphSource& g, const TextLayoutInput& in) : g_(g), in_(in), lastSize_(in.fontSize) {}

    void Add(const Styled& piece) {
        if (piece.kind == TextPiece::Kind::Space) {
            if (wrappedHere_ && line_.runs.empty()) return;  // no space at the start of a wrapped line
            Place(piece);
            return;
        }
        // A word may change style midway, so its pieces wait here and wrap together.
        word_.push_back(piece);
    }
    // Ends the word being gathered (at a space, a line break or the end).
    void EndWord() {
        if (word_.empty()) return;
        float w = 0;
        for (auto& p : word_) w += p.width;
        // With a wrap width of 100, a line at 70 (its last 10 a space) and a word of 35 make 105:
        // the word moves down and the line it leaves ends 60 wide.
        if (in_.wrap && !line_.runs.empty() && ContentWidth() + pendingSpace_ + w > in_.wrapWidth + kFitSlack) NewLine(true);
        if (in_.wrap && w > in_.wrapWidth + kFitSlack) {
            for (auto& p : word_) PlaceBreaking(p);
        } else {
            for (auto& p : word_) Place(p);
        }
        word_.clear();
    }
    void NewLine(bool wrapped) {
        FinishLine();
        wrappedHere_ = wrapped;
    }
    TextLayout Finish() {
        EndWord();
        FinishLine();
        return std::move(out_);
    }

private:
    float ContentWidth() const { return line_.width - pendingSpace_; }

    void Place(const Styled& p) {
        // Text::Picture renders one bitmap per run, so neighbours of one style are joined; an
        // emoji keeps its own run.
        bool merge = !line_.runs.empty() && !line_.runs.back().emoji && p.kind != TextPiece::Kind::Emoji &&
                     line_.runs.back().face == p.face && line_.runs.back().size == p.size &&
                     line_.runs.back().color == p.color;
        if (merge) {
            line_.runs.back().text += p.text;
            line_.runs.back().width += p.width;
        } else {
            line_.runs.push_back({p.text, p.kind == TextPiece::Kind::Emoji, p.face, p.size, p.color, line_.width, p.width});
        }
        line_.width += p.width;
        // Trailing spaces do not count when a line wraps.
        pendingSpace_ = p.kind == TextPiece::Kind::Space ? pendingSpace_ + p.width : 0;
        sizes_.push_back(p.size);
    }

    // Places a word piece that may not fit on any line, letter by letter.
    void PlaceBreaking(const Styled& p) {
        if (p.kind == TextPiece::Kind::Emoji) {
            if (!line_.runs.empty() && line_.width + p.width > in_.wrapWidth + kFitSlack) NewLine(true);
            Place(p);
            return;
        }
        std::string_view rest = p.text;
        while (!rest.empty()) {
            size_t fit = 0, i = 0;
            float fitWidth = 0;
            while (i < rest.size()) {
                size_t next = i;
                NextCodePoint(rest, next);
                float w = static_cast<float>(g_.MeasureWidth(rest.substr(0, next), p.face, p.size));
                // An empty line takes its first character even when that is too wide, or the loop
                // would never end. At width 100, letters 30 wide go three to a line, as four make
                // 120.
                if (line_.width + w > in_.wrapWidth + kFitSlack && (fit > 0 || !line_.runs.empty())) break;
                fit = next;
                fitWidth = w;
                i = next;
            }
            if (fit == 0) { NewLine(true); continue; }
            Styled part = p;
            part.text = std::string(rest.substr(0, fit));
            part.width = fitWidth;
            Place(part);
            rest = rest.substr(fit);
            if (!rest.empty()) NewLine(true);
        }
    }

    void FinishLine() {
        line_.width = std::max(0.0f, line_.width - pendingSpace_);
        // Height and baseline come from the largest font on the line (the base size for an empty line).
        int maxSize = sizes_.empty() ? lastSize_ : *std::max_element(sizes_.begin(), sizes_.end());
        FontMetrics m = g_.Metrics(in_.bold ? FontFace::Bold : FontFace::Regular, maxSize);
        line_.ascent = static_cast<float>(m.ascent);
        line_.height = static_cast<float>(m.lineHeight) * in_.lineSpacing;
        line_.top = out_.height;
        out_.height += line_.height;
        out_.width = std::max(out_.width, line_.width);
        lastSize_ = maxSize;
        out_.lines.push_back(std::move(line_));
        line_ = {};
        sizes_.clear();
        pendingSpace_ = 0;
    }

    GlyphSource& g_;
    const TextLayoutInput& in_;
    TextLayout out_;
    LaidLine line_;
    std::vector<Styled> word_;
    std::vector<int> sizes_;
    float pendingSpace_ = 0;
    bool wrappedHere_ = false;
    // Sets the height of a line without pieces: the largest size on the line before, or the
    // input's font size at the start.
    int lastSize_;
};

}  // namespace

TextLayout LayOutText(GlyphSource& glyphs, const TextLayoutInput& in) {
    if (in.text.empty()) return {};
    LineBuilder lines(glyphs, in);
    for (const TextSpan& span : ParseRichText(in.text, in.fontSize, in.bold, in.richText)) {
        FontFace face = span.bold ? FontFace::Bold : FontFace::Regular;
        // The input's font size is already scaled, so only differing sizes are multiplied: at font
        // size 60 and scale 1.5, a tag size of 20 becomes 30.
        const int size = span.size == in.fontSize || in.tagSizeScale == 1
                             ? span.size
                             : std::max(1, static_cast<int>(std::lround(static_cast<float>(span.size) * in.tagSizeScale)));
        for (const TextPiece& piece : SplitPieces(span.text)) {
            Styled s{piece.kind, std::string(piece.text), face, size, span.color, 0};
            // An emoji the source lacks is measured and placed as ordinary text.
            if (piece.kind == TextPiece::Kind::Emoji && !glyphs.HasEmoji(piece.text)) s.kind = TextPiece::Kind::Word;
            s.width = s.kind == TextPiece::Kind::Emoji ? EmojiSide(glyphs, size)
                                                       : static_cast<float>(glyphs.MeasureWidth(s.text, face, size));
            // The held word must be placed first, or the space would land in front of it.
            if (s.kind == TextPiece::Kind::Space) lines.EndWord();
            lines.Add(s);
        }
        if (span.lineBreakAfter) {
            lines.EndWord();
            lines.NewLine(false);
        }
    }
    return lines.Finish();
}

}  // namespace mossle
