#pragma once
// SVG pictures drawn through SDL_image's SVG loader (IMG_LoadSizedSVG_RW, SDL_image 2.6 or later).
//
// Rules: keeps no state; safe from any thread. A document over kMaxBytes, one without an <svg> element
// that declares a size (a viewBox or a width), or a size over kMaxSide a side is refused before anything
// is parsed or allocated.

#include "platform/services/svg_rasterizer.h"

namespace mossle {

class SdlSvgRasterizer final : public SvgRasterizer {
public:
    static constexpr size_t kMaxBytes = size_t{4} << 20;
    static constexpr int kMaxSide = 4096;
    std::optional<Texture> Rasterise(const std::string& svg, int width, int height,
                                     std::string* error = nullptr) const override;
};

}  // namespace mossle
