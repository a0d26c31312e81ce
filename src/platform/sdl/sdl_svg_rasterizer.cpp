#include "platform/sdl/sdl_svg_rasterizer.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace mossle {

std::optional<Texture> SdlSvgRasterizer::Rasterise(const std::string& svg, int width, int height,
                                                   std::string* error) const {
    auto fail = [&](const std::string& what) -> std::optional<Texture> {
        if (error) *error = "svg: " + what;
        return std::nullopt;
    };
    if (svg.empty() || svg.size() > kMaxBytes) return fail("no document of a size it can draw");
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return fail("no size it can draw");
    // SDL_image keeps what it parsed of a document that declares no size of its own, so such a
    // document never reaches it.
    if (svg.find("<svg") == std::string::npos ||
        (svg.find("viewBox") == std::string::npos && svg.find("width=") == std::string::npos))
        return fail("not an SVG document with a size");
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // SDL_image keeps the aspect: the picture comes back as large as fits the size asked for.
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return fail(std::string("cannot draw the document: ") + SDL_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(std::string("cannot convert the picture: ") + SDL_GetError());
    Texture out(width, height);
    const int w = std::min(width, rgba->w), h = std::min(height, rgba->h);
    const int left = (width - w) / 2, top = (height - h) / 2;
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.Pixel(left, top + y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace mossle
