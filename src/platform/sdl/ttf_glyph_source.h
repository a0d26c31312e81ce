#pragma once
// TtfGlyphSource: letters from DejaVu Sans (regular and bold) and emoji from Noto Color Emoji through
// SDL_ttf.
//
// Rules: main thread only. Fonts are opened lazily, once per face and pixel size, over the face's file
// read into memory at its first use, and closed with the source. The colour emoji font has one bitmap size (109 px): it is opened at that size and its
// pictures are scaled down to the size asked for. A font file that cannot be opened is logged once
// through the engine's log; its runs then measure zero and render nothing.

#include <map>
#include <string>
#include <utility>

#include "platform/render/glyph_source.h"

struct _TTF_Font;

namespace mossle {

struct TtfFontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

class TtfGlyphSource : public GlyphSource {
public:
    explicit TtfGlyphSource(Logger& log, TtfFontFiles files = {});
    ~TtfGlyphSource() override;
    TtfGlyphSource(const TtfGlyphSource&) = delete;
    TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

    bool ready() const { return initialised_; }

    FontMetrics Metrics(FontFace face, int pixelSize) override;
    int MeasureWidth(std::string_view run, FontFace face, int pixelSize) override;
    std::optional<Texture> RenderRun(std::string_view run, FontFace face, int pixelSize) override;
    std::optional<Texture> RenderEmoji(std::string_view emoji, int pixelSize) override;
    bool HasEmoji(std::string_view emoji) override;

private:
    _TTF_Font* Font(FontFace face, int pixelSize);
    _TTF_Font* EmojiFont();

    Logger& log_;
    TtfFontFiles files_;
    bool initialised_ = false;
    std::map<std::pair<int, int>, _TTF_Font*> fonts_;
    std::string regularBytes_, boldBytes_;  // the faces' files, read once; their fonts are opened over them
    _TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool failedRegular_ = false, failedBold_ = false;
};

}  // namespace mossle
