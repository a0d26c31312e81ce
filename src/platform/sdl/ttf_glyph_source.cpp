/*
 * Measures text runs and draws runs and emoji into RGBA textures, with SDL_ttf fonts opened on
 * demand. Metrics, MeasureWidth and RenderRun take their font from Font, which caches one per face
 * and size; RenderEmoji and HasEmoji share the single font of EmojiFont. Both remember a failure,
 * so a font that will not open is not tried again on every call, and the callers then return an
 * empty result.
 */
#include "platform/sdl/ttf_glyph_source.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/ui/rich_text.h"

namespace mossle {

namespace {

// Font clamps to this, so sizes 1024 and 2000 share one cached font.
constexpr int kMaxPixelSize = 1024;

// Copies an SDL surface into an RGBA texture.
std::optional<Texture> ToTexture(SDL_Surface* surface) {
    // Takes over the surface and frees it on every path. Null is accepted, so the result of a
    // failed render can be passed straight in.
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return std::nullopt;
    Texture t(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row, because a surface row may be padded beyond width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(t.Pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

// Box-filtered shrink (alpha-weighted), for emoji pictures far smaller than their 109 px source.
Texture Shrink(const Texture& src, int w, int h) {
    Texture out(w, h);
    for (int y = 0; y < h; ++y) {
        // The source rows this output row covers, at least one, so n is never 0 below. From 109
        // rows to 40, row 0 takes 0 and 1, and row 1 takes 2 to 4.
        int sy0 = y * src.height / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height / h);
        for (int x = 0; x < w; ++x) {
            int sx0 = x * src.width / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width / w);
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const uint8_t* p = src.Pixel(sx, sy);
                    // Colour is weighted by alpha so that transparent pixels do not tint the
                    // edges: one opaque red and one clear pixel average to full red at alpha 127.
                    r += p[0] * p[3]; g += p[1] * p[3]; b += p[2] * p[3]; a += p[3];
                }
            uint8_t* d = out.Pixel(x, y);
            if (a > 0) {
                d[0] = static_cast<uint8_t>(r / a); d[1] = static_cast<uint8_t>(g / a); d[2] = static_cast<uint8_t>(b / a);
            }
            d[3] = static_cast<uint8_t>(a / n);
        }
    }
    return out;
}

// The whole file, or nothing with the reason in `problem`.
std::string ReadFontFile(const std::string& path, std::string* problem) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        *problem = SDL_GetError();
        return {};
    }
    std::string bytes;
    const Sint64 size = SDL_RWsize(file);
    // Refuses an unknown or zero size and anything from 1 GiB up, which also keeps the length
    // within the int that SDL_RWFromConstMem takes.
    if (size > 0 && size < (Sint64{1} << 30)) {
        bytes.resize(static_cast<size_t>(size));
        // A short read is dropped whole, so a truncated font is never opened.
        if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(file);
    if (bytes.empty()) *problem = "the file cannot be read";
    return bytes;
}

}  // namespace

// If SDL_ttf does not start, the object can still be called: the font getters return null.
TtfGlyphSource::TtfGlyphSource(Logger& log, TtfFontFiles files) : log_(log), files_(std::move(files)) {
    if (TTF_Init() != 0) {
        log_.Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    initialised_ = true;
}

TtfGlyphSource::~TtfGlyphSource() {
    // Fonts close before TTF_Quit, and while the byte strings they read from still exist, since
    // members are destroyed after this body.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (emoji_) TTF_CloseFont(emoji_);
    if (initialised_) TTF_Quit();
}

// The font returned belongs to this object and stays open until it is destroyed; callers must not
// close it.
TTF_Font* TtfGlyphSource::Font(FontFace face, int pixelSize) {
    if (!initialised_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(static_cast<int>(face), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The flag is per face, not per size: after one failure no new size of that face is tried,
    // while sizes already cached keep working.
    bool& failed = face == FontFace::Bold ? failedBold_ : failedRegular_;
    if (failed) return nullptr;
    const std::string& path = face == FontFace::Bold ? files_.bold : files_.regular;
    // The face's file is read once and every size opened over its bytes: FreeType then reads each glyph
    // from memory, where a font opened on the file seeks and reads the file for every glyph it loads.
    std::string& bytes = face == FontFace::Bold ? boldBytes_ : regularBytes_;
    std::string problem;
    if (bytes.empty()) bytes = ReadFontFile(path, &problem);
    SDL_RWops* source = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_ttf close the SDL_RWops itself. The bytes stay ours and must not change
    // while a font is open over them.
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!font) {
        failed = true;
        log_.Error("text: cannot open font " + path + ": " + (problem.empty() ? TTF_GetError() : problem));
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

TTF_Font* TtfGlyphSource::EmojiFont() {
    if (!initialised_ || emojiTried_) return emoji_;
    // Set before opening, so a failure is remembered too and later calls return null without a
    // second try.
    emojiTried_ = true;
    emoji_ = TTF_OpenFont(files_.emoji.c_str(), kEmojiNativeSize);
    if (!emoji_) log_.Error("text: cannot open emoji font " + files_.emoji + ": " + TTF_GetError());
    return emoji_;
}

FontMetrics TtfGlyphSource::Metrics(FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize);
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; it is returned positive,
    // so -4 becomes 4.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int TtfGlyphSource::MeasureWidth(std::string_view run, FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize);
    if (!font || run.empty()) return 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    std::string text(run);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

std::optional<Texture> TtfGlyphSource::RenderRun(std::string_view run, FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize);
    if (!font || run.empty()) return std::nullopt;
    std::string text(run);
    return ToTexture(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
}

std::optional<Texture> TtfGlyphSource::RenderEmoji(std::string_view emoji, int pixelSize) {
    TTF_Font* font = EmojiFont();
    if (!font || emoji.empty() || pixelSize <= 0) return std::nullopt;
    std::string text(emoji);
    auto picture = ToTexture(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!picture || picture->height <= 0) return std::nullopt;
    // Pictures are never enlarged, so a large request may get one smaller than asked for.
    if (pixelSize >= picture->height) return picture;
    // Keeps the aspect: 136 x 128 asked for at 32 becomes 34 x 32. A very narrow picture still
    // gets one column.
    int w = std::max(1, picture->width * pixelSize / picture->height);
    return Shrink(*picture, w, pixelSize);
}

bool TtfGlyphSource::HasEmoji(std::string_view emoji) {
    TTF_Font* font = EmojiFont();
    if (!font || emoji.empty()) return false;
    size_t i = 0;
    // Asks about one code point only, read from the start; the rest of a longer sequence is not
    // checked.
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(NextCodePoint(emoji, i))) != 0;
}

}  // namespace mossle
