#pragma once
// Fixed colours of the game and the names of its scenes.

#include "platform/math.h"

namespace mossle {

struct Constants {
    static constexpr Color normalColor{91 / 255.0f, 88 / 255.0f, 87 / 255.0f, 1};  // a price one can pay
    static constexpr Color notEnoughMoneyTextColor{1, 95 / 255.0f, 0, 1};         // a price one cannot pay
    static constexpr Color commonColor{222 / 255.0f, 172 / 255.0f, 139 / 255.0f, 1};
    static constexpr Color rareColor{1, 233 / 255.0f, 128 / 255.0f, 1};
    static constexpr Color epicColor{236 / 255.0f, 165 / 255.0f, 203 / 255.0f, 1};
    static constexpr Color legendaryColor{247 / 255.0f, 169 / 255.0f, 169 / 255.0f, 1};
    // The rarity colours in rarity order, so a rarity's value picks its colour.
    static constexpr Color rarityColors[4] = {commonColor, rareColor, epicColor, legendaryColor};
};

inline constexpr const char* kSplashScene = "SplashScreen";   // first in the build
inline constexpr const char* kGamePlayScene = "PlayScreen";   // the main scene, second in the build

}  // namespace mossle
