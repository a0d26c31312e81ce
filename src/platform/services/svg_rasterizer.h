#pragma once
// SvgRasterizer: draws a vector picture (an SVG document) into pixels of the size asked for. The desktop
// build uses SDL_image's SVG loader; tests of the engine use a fake.
//
// Rules: Rasterise is a pure function of its input and may run on several worker threads at once. The
// picture's view box is scaled to fit width x height keeping its aspect and centred; what it leaves
// uncovered is transparent. The result is RGBA8, straight alpha, exactly width x height. Failures return
// nullopt with a message in `error`; nothing throws.

#include <optional>
#include <string>

#include "platform/render/texture.h"

namespace mossle {

class SvgRasterizer {
public:
    virtual ~SvgRasterizer() = default;
    virtual std::optional<Texture> Rasterise(const std::string& svg, int width, int height,
                                             std::string* error = nullptr) const = 0;
};

}  // namespace mossle
