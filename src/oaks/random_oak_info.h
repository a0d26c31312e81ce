#pragma once
// The authored tables of the random oak: prices, video waits, and per rank the roll ranges of new pots
// and accessories with the weights of the draw. Read-only once the content is loaded.

#include <string>
#include <vector>

#include "bees/bee_state.h"
#include "rurad/garbage_state.h"
#include "records/shared_records.h"

namespace mossle {

// What a new pot or accessory of one rank may be. The garbage bonus range is heartBonusMin to
// hearBonusMax, despite the names.
struct PotRandomInfo {
    RandomOakRarity rarity = RandomOakRarity::S;
    int minHeart = 0;  // inclusive range of the heart bonus
    int maxHeart = 0;
    std::vector<GarbageType> garbageType;  // the garbage bonus applies to one of these
    int heartBonusMin = 0;
    int hearBonusMax = 0;
    int appearRate = 0;  // nothing reads it
    int weightFish = 0;  // weight of this rank in a draw paid with gold fish
    int weightBean = 0;  // ... paid with beans or a video
    std::string rarityIcon;

    template <class V>
    void Visit(V& v) {
        v("rarity", rarity);
        v("minHeart", minHeart);
        v("maxHeart", maxHeart);
        v("garbageType", garbageType);
        v("heartBonusMin", heartBonusMin);
        v("hearBonusMax", hearBonusMax);
        v("appearRate", appearRate);
        v("weightFish", weightFish);
        v("weightBean", weightBean);
        v("rarityIcon", rarityIcon);
    }
};

// The same fields for hats, skins and tails; nothing reads the weights of this table.
struct AccessoriesRandomInfo : PotRandomInfo {};

struct PotRandomOakInfo {
    std::vector<PotRandomInfo> potRandomInfos;  // one per rank; its weights drive the draw of every tab
    int potSellPrice = 0;
    int maxSlotInInventory = 99;

    template <class V>
    void Visit(V& v) {
        v("potRandomInfos", potRandomInfos);
        v("potSellPrice", potSellPrice);
        v("maxSlotInInventory", maxSlotInInventory);
    }
};

struct AccessoriesRandomOakInfo {
    std::vector<AccessoriesRandomInfo> accessoriesRandomInfos;  // one per rank
    int accessoriesSellPrice = 0;
    int maxSlotInInventory = 99;  // hats, skins and tails together may number three times this

    template <class V>
    void Visit(V& v) {
        v("accessoriesRandomInfos", accessoriesRandomInfos);
        v("accessoriesSellPrice", accessoriesSellPrice);
        v("maxSlotInInventory", maxSlotInInventory);
    }
};

struct RandomOakInfo {
    PotRandomOakInfo potRandomOakInfo;
    AccessoriesRandomOakInfo accessoriesRandomOakInfo;
    BeeRandomOakInfo beeRandomOakInfo;
    int beanPrice = 150;     // one oak; ten cost ten times as much
    int goldFishPrice = 15;
    std::vector<int> videoDelays = {900, 1800, 3600, 10800, 86400};  // seconds after a video draw

    template <class V>
    void Visit(V& v) {
        v("potRandomOakInfo", potRandomOakInfo);
        v("accessoriesRandomOakInfo", accessoriesRandomOakInfo);
        v("beeRandomOakInfo", beeRandomOakInfo);
        v("beanPrice", beanPrice);
        v("goldFishPrice", goldFishPrice);
        v("videoDelays", videoDelays);
    }
};

// One rank of a draw with its weight, as the random oak builds its table.
struct RandomOakRarityAndWeight : Weightable {
    RandomOakRarity rarity = RandomOakRarity::S;

    RandomOakRarityAndWeight() = default;
    RandomOakRarityAndWeight(RandomOakRarity r, float w) : Weightable(w), rarity(r) {}

    template <class V>
    void Visit(V& v) {
        Weightable::Visit(v);
        v("rarity", rarity);
    }
};

}  // namespace mossle
