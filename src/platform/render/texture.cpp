/*
 * Finds the smallest rect holding every pixel with nonzero alpha and keeps it until the texture's
 * version changes.
 */
#include "platform/render/texture.h"

#include <algorithm>

namespace mossle {

Rect Texture::InkBounds() const {
    if (inkVersion_ == version_) return inkBounds_;
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = Pixel(0, y);
        for (int x = 0; x < width; ++x, p += 4) {
            if (p[3] == 0) continue;
            x0 = std::min(x0, x); x1 = std::max(x1, x);
            y0 = std::min(y0, y); y1 = std::max(y1, y);
        }
    }
    // Both ends count, so ink from column 2 to 5 is 4 wide; a fully transparent texture gives an
    // empty rect.
    inkBounds_ = x1 < 0 ? Rect{} : Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                                        static_cast<float>(y1 - y0 + 1)};
    inkVersion_ = version_;
    return inkBounds_;
}

}  // namespace mossle
