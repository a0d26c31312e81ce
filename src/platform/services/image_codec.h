#pragma once
// Image codec: JPEG and PNG to and from Textures. The photo store writes JPEG at quality 90; the
// gallery and share copies are PNG.
//
// Rules: encoding and decoding are pure functions of their input, safe to call from a worker thread.
// Failures return nullopt with a message in `error`.

#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/render/texture.h"

namespace mossle {

enum class ImageFormat { Png, Jpeg };

class ImageCodec : public EngineService {
public:
    virtual std::optional<std::string> Encode(const Texture& image, ImageFormat format, int jpegQuality = 90,
                                              std::string* error = nullptr) const = 0;
    virtual std::optional<Texture> Decode(const std::string& bytes, std::string* error = nullptr) const = 0;
};

}  // namespace mossle
