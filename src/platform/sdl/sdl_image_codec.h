#pragma once
// The image codec through SDL_image: PNG and JPEG to and from RGBA8 Textures.
//
// Rules: the codec initialises SDL_image's PNG and JPEG loaders when made; Encode and Decode keep no
// state of their own and may run on a worker thread. PNG is lossless; JPEG takes a quality 1..100.

#include "platform/services/image_codec.h"

namespace mossle {

class SdlImageCodec final : public ImageCodec {
public:
    SdlImageCodec();
    std::optional<std::string> Encode(const Texture& image, ImageFormat format, int jpegQuality = 90,
                                      std::string* error = nullptr) const override;
    std::optional<Texture> Decode(const std::string& bytes, std::string* error = nullptr) const override;
};

}  // namespace mossle
