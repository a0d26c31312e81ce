#pragma once
// The gacha machine's rules: what each reward type can still give, which balls can be drawn, and one
// draw. The machine keeps no state of its own; the pools are read from the player's collections.
//
// Rules: a pot kind can be won until it is in the collection; a bee kind (other than the starting
// bee) while the player owns none of it or the first one owned is below the kind's top level; a sticker
// of each of the three id ranges while the book has an empty slot (a full book would take none, so a
// sticker win is never paid for nothing). A reward type is available with a non-empty pool, a ball with an
// available reward type. A draw picks an available ball by weight, then one of its available reward types
// by weight, then an element of the pool uniformly; none when no ball is available.

#include <optional>
#include <string>
#include <vector>

#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/gacha_info.h"
#include "platform/random.h"

namespace mossle {

struct GameContent;

// What the pools are read from.
struct GachaCollections {
    const std::vector<int>& collectedFashionPots;
    const std::vector<BeeData>& bees;
    bool stickerSlotFree = true;
};

// One thing a reward type can give: the kind's id and its picture.
struct GachaPrize {
    GachaRewardType type = GachaRewardType::FashionPot;
    int id = 0;
    std::string icon;
};

std::vector<GachaPrize> GachaPool(GachaRewardType type, const GameContent& content, const GachaCollections& owned);
// The pictures of every available thing of the ball, reward type after reward type.
std::vector<std::string> GachaBallIcons(const GachaBallInfo& ball, const GameContent& content, const GachaCollections& owned);
bool GachaBallAvailable(const GachaBallInfo& ball, const GameContent& content, const GachaCollections& owned);

// The balls that can be drawn, in content order; a ball's reward types that can give something, in its
// order. The draw picks among these by weight, and the odds read the same lists.
std::vector<const GachaBallInfo*> GachaAvailableBalls(const GameContent& content, const GachaCollections& owned);
std::vector<const GachaRewardInfo*> GachaAvailableRewards(const GachaBallInfo& ball, const GameContent& content,
                                                          const GachaCollections& owned);

// The chance (0..1) of winning from each reward type, with how many things its pool holds (each as
// likely as the others), reward types in the order they first come in the balls.
struct GachaRewardOdds {
    GachaRewardType type = GachaRewardType::FashionPot;
    double chance = 0;
    int poolSize = 0;
};
std::vector<GachaRewardOdds> GachaOdds(const GameContent& content, const GachaCollections& owned);

struct GachaDraw {
    const GachaBallInfo* ball = nullptr;
    GachaPrize prize;
};
std::optional<GachaDraw> DrawGacha(const GameContent& content, const GachaCollections& owned, Random& random);

}  // namespace mossle
