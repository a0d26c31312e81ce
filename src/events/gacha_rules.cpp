/*
 * Works out what the gacha machine can give now, the chance of each reward type, and the result of
 * one draw. GachaPool is the base: a reward type counts when its pool has something in it, and a
 * ball counts when one of its reward types does. GachaOdds and DrawGacha narrow balls and types
 * through the same functions, so the chances shown match the draw. Nothing here changes the
 * collections, so granting the prize is left to the caller.
 */
#include "events/gacha_rules.h"

#include <algorithm>

#include "fashion/fashion_state.h"
#include "records/game_content.h"

namespace mossle {

namespace {
// The last range has no upper bound, so a sticker with id 21 is won through Sticker_17_20. A type
// that is not a sticker range matches no id.
bool InRange(GachaRewardType type, int id) {
    switch (type) {
        case GachaRewardType::Sticker_1_8: return id >= 1 && id <= 8;
        case GachaRewardType::Sticker_9_16: return id >= 9 && id <= 16;
        case GachaRewardType::Sticker_17_20: return id >= 17;
        default: return false;
    }
}

// Only the first bee of the kind in list order is looked at: with a top level of 3, a first bee at
// 3 closes the kind even if a later one is at 1.
bool StillToWin(const BeeInfo& kind, const std::vector<BeeData>& bees) {
    auto first = std::find_if(bees.begin(), bees.end(), [&](const BeeData& b) { return b.infoId == kind.id; });
    return first == bees.end() || first->level < kind.maxLevel;
}

}  // namespace

std::vector<GachaPrize> GachaPool(GachaRewardType type, const GameContent& content, const GachaCollections& owned) {
    std::vector<GachaPrize> pool;
    switch (type) {
        case GachaRewardType::FashionPot:
            for (const FashionPotInfo& kind : content.fashionPotInfos)
                if (std::find(owned.collectedFashionPots.begin(), owned.collectedFashionPots.end(), kind.id) ==
                    owned.collectedFashionPots.end())
                    pool.push_back({type, kind.id, kind.icon});
            break;
        case GachaRewardType::Bee:
            for (const BeeInfo& kind : content.beeInfos.beeInfos)
                if (kind.id != 0 && StillToWin(kind, owned.bees)) pool.push_back({type, kind.id, kind.icon1});
            break;
        default:
            // Stickers already owned stay in the pool; the free slot is the only condition on the
            // player's side.
            if (!owned.stickerSlotFree) break;
            for (const StickerInfo& kind : content.stickerInfos)
                if (InRange(type, kind.id)) pool.push_back({type, kind.id, kind.icon});
            break;
    }
    return pool;
}

std::vector<std::string> GachaBallIcons(const GachaBallInfo& ball, const GameContent& content, const GachaCollections& owned) {
    std::vector<std::string> icons;
    for (const GachaRewardInfo& reward : ball.rewardInfos)
        for (const GachaPrize& prize : GachaPool(reward.rewardType, content, owned)) icons.push_back(prize.icon);
    return icons;
}

bool GachaBallAvailable(const GachaBallInfo& ball, const GameContent& content, const GachaCollections& owned) {
    return std::any_of(ball.rewardInfos.begin(), ball.rewardInfos.end(), [&](const GachaRewardInfo& reward) {
        return !GachaPool(reward.rewardType, content, owned).empty();
    });
}

// The pointers lead into `content`, so its ball list must stay in place while they are used.
std::vector<const GachaBallInfo*> GachaAvailableBalls(const GameContent& content, const GachaCollections& owned) {
    std::vector<const GachaBallInfo*> balls;
    for (const GachaBallInfo& ball : content.gachaInfo.ballInfos)
        if (GachaBallAvailable(ball, content, owned)) balls.push_back(&ball);
    return balls;
}

std::vector<const GachaRewardInfo*> GachaAvailableRewards(const GachaBallInfo& ball, const GameContent& content,
                                                          const GachaCollections& owned) {
    std::vector<const GachaRewardInfo*> types;
    for (const GachaRewardInfo& reward : ball.rewardInfos)
        if (!GachaPool(reward.rewardType, content, owned).empty()) types.push_back(&reward);
    return types;
}

std::vector<GachaRewardOdds> GachaOdds(const GameContent& content, const GachaCollections& owned) {
    std::vector<GachaRewardOdds> odds;
    const std::vector<const GachaBallInfo*> balls = GachaAvailableBalls(content, owned);
    // Chances are matched to balls by position, so the two lists must keep the same order; the
    // same holds for the types below.
    const std::vector<double> ballChances = Weightable::Chances(balls);
    for (size_t b = 0; b < balls.size(); ++b) {
        const std::vector<const GachaRewardInfo*> types = GachaAvailableRewards(*balls[b], content, owned);
        const std::vector<double> typeChances = Weightable::Chances(types);
        for (size_t t = 0; t < types.size(); ++t) {
            const GachaRewardInfo* type = types[t];
            auto same = std::find_if(odds.begin(), odds.end(), [&](const GachaRewardOdds& o) { return o.type == type->rewardType; });
            if (same == odds.end()) {
                odds.push_back({type->rewardType, 0, static_cast<int>(GachaPool(type->rewardType, content, owned).size())});
                // Adding an element can move the vector's storage, so the iterator is taken again
                // before it is used.
                same = odds.end() - 1;
            }
            // A type found in several balls adds up. With ball chances 0.75 and 0.25, the first
            // split evenly between pots and bees and the second only bees, pots get 0.375 and bees
            // 0.375 + 0.25 = 0.625.
            same->chance += ballChances[b] * typeChances[t];
        }
    }
    return odds;
}

std::optional<GachaDraw> DrawGacha(const GameContent& content, const GachaCollections& owned, Random& random) {
    const std::vector<const GachaBallInfo*> balls = GachaAvailableBalls(content, owned);
    const GachaBallInfo* ball = Weightable::Randomize(balls, random);
    if (!ball) return std::nullopt;
    const std::vector<const GachaRewardInfo*> types = GachaAvailableRewards(*ball, content, owned);
    const GachaRewardInfo* type = Weightable::Randomize(types, random);
    if (!type) return std::nullopt;
    const std::vector<GachaPrize> pool = GachaPool(type->rewardType, content, owned);
    GachaDraw draw;
    draw.ball = ball;
    // The type passed the same pool test just above, so the pool has at least one element and the
    // index is valid.
    draw.prize = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
    return draw;
}

}  // namespace mossle
