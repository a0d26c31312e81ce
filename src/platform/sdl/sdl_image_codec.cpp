/*
 * Turns Textures into PNG or JPEG bytes and back through SDL_image. Encode wraps the texture's
 * pixels in a surface without copying them and saves it into a StringSink, through the callbacks
 * that OpenSink installs. Decode has DeclaredSize parse the header, so type and size are checked
 * before SDL_image sees the bytes, then converts the picture to RGBA8 and copies it out. Failures
 * return nullopt, with a message if the caller gave a place for it.
 */
#include "platform/sdl/sdl_image_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

namespace mossle {

namespace {
// An SDL_RWops that appends whatever is written to a string (SDL has no growing memory stream).
struct StringSink {
    std::string bytes;
    Sint64 pos = 0;
};

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<StringSink*>(rw->hidden.unknown.data1)->bytes.size()); }
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<StringSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : static_cast<Sint64>(s->bytes.size());
    if (base + offset < 0) return -1;
    s->pos = base + offset;
    return s->pos;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<StringSink*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    // Overwrites what lies at pos and grows the string only past its end: with 10 bytes held, pos
    // 4 and 8 bytes to write, end is 12. After a seek beyond the end, the resize fills the gap
    // with zeros.
    size_t end = static_cast<size_t>(s->pos) + n;
    if (end > s->bytes.size()) s->bytes.resize(end);
    std::memcpy(s->bytes.data() + s->pos, data, n);
    s->pos = static_cast<Sint64>(end);
    return count;
}
int SinkClose(SDL_RWops* rw) {
    // Frees only the stream object; the string belongs to Encode, which reads it after the save
    // has closed the stream.
    SDL_FreeRW(rw);
    return 0;
}

// No picture of the game comes near this; a file declaring more (damaged or foreign) is refused
// before its pixels are allocated.
constexpr uint64_t kMaxPixels = uint64_t{4096} * 4096;

uint32_t BigEndian(const std::string& b, size_t at, int count) {
    uint32_t v = 0;
    // The cast stops a char of 0x80 or above from sign-extending over the higher bytes. Bytes 0x01
    // 0x2C give 300.
    for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// The width and height a PNG or JPEG declares, read from its header; none for anything else.
std::optional<std::pair<uint32_t, uint32_t>> DeclaredSize(const std::string& b) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // IHDR comes first in a PNG, with the width at byte 16 and the height at byte 20, so 24 bytes
    // are enough for both.
    if (b.size() >= 24 && b.compare(0, 8, kPng, 8) == 0 && b.compare(12, 4, "IHDR") == 0)
        return std::pair{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8) return std::nullopt;
    // JPEG: walk the marker segments to the first start of frame.
    for (size_t at = 2; at + 9 <= b.size();) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) { ++at; continue; }  // fill byte
        // C4, C8 and CC lie within the start-of-frame range but mark other things, so no picture
        // size is read from them.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The frame stores height before width, at offsets 5 and 7. The last byte read is at + 8,
        // which the loop condition covers.
        if (frame) return std::pair{BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
        // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
        at += 2 + BigEndian(b, at + 2, 2);
    }
    return std::nullopt;
}

SDL_RWops* OpenSink(StringSink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    return rw;
}

void Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}
}  // namespace

SdlImageCodec::SdlImageCodec() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

std::optional<std::string> SdlImageCodec::Encode(const Texture& image, ImageFormat format, int jpegQuality,
                                                 std::string* error) const {
    // SDL gets a bare pointer and derives the extent from width and height, so a short rgba would
    // be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "image codec: the picture has no pixels or the wrong number of them";
        return std::nullopt;
    }
    // SDL only reads through this pointer while saving.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Fail(error, "image codec: cannot wrap the picture");
        return std::nullopt;
    }
    StringSink sink;
    SDL_RWops* rw = OpenSink(sink);
    int rc = -1;
    if (rw) {
        // The 1 makes the save close rw, which ends in SinkClose. Without an rw, rc stays -1 and
        // leads to the failure branch below.
        if (format == ImageFormat::Png) rc = IMG_SavePNG_RW(surface, rw, 1);
        else rc = IMG_SaveJPG_RW(surface, rw, 1, std::clamp(jpegQuality, 1, 100));
    }
    SDL_FreeSurface(surface);
    if (rc != 0 || sink.bytes.empty()) {
        Fail(error, format == ImageFormat::Png ? "image codec: PNG encoding failed" : "image codec: JPEG encoding failed");
        return std::nullopt;
    }
    return std::move(sink.bytes);
}

std::optional<Texture> SdlImageCodec::Decode(const std::string& bytes, std::string* error) const {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "image codec: no picture of a size it can decode";
        return std::nullopt;
    }
    auto size = DeclaredSize(bytes);
    if (!size) {
        if (error) *error = "image codec: not a PNG or JPEG picture";
        return std::nullopt;
    }
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32 bits and pass. 4096 x 4096
    // is still accepted.
    if (size->first == 0 || size->second == 0 || uint64_t{size->first} * size->second > kMaxPixels) {
        if (error) *error = "image codec: the picture declares " + std::to_string(size->first) + " x " +
                            std::to_string(size->second) + " pixels, more than a game picture has";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Fail(error, "image codec: cannot decode the picture");
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Fail(error, "image codec: cannot convert the picture");
        return std::nullopt;
    }
    Texture out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because pitch can exceed width * 4, while Texture rows have no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.Pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace mossle
