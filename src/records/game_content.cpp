/*
 * Answers lookups in the loaded content tables and derives the plant id lists from the plant
 * forms. The lookups share one linear search.
 */
#include "records/game_content.h"

namespace mossle {

namespace {
// Returns a pointer into the list itself, valid only while the list is not changed, or null when
// no entry matches. Among duplicates the first wins.
template <class List, class Key, class Field>
auto FindFirst(const List& list, Key key, Field field) -> decltype(&*list.begin()) {
    for (auto& entry : list)
        if (entry.*field == key) return &entry;
    return nullptr;
}
}  // namespace

// Run again after plantInfos changes. Clearing first keeps repeated runs from doubling ids; a form
// with both pots lands in both lists.
void GameContent::DerivePlantLists() {
    allGrassPlantIds.clear();
    allFruitPlantIds.clear();
    for (auto& form : plantInfos.plantInfos) {
        if (form.HasWaterPot(WaterPot::Grass)) allGrassPlantIds.push_back(form.id);
        if (form.HasWaterPot(WaterPot::Fruit)) allFruitPlantIds.push_back(form.id);
    }
}

const ItemInfo* GameContent::FindItemInfo(ItemType type) const { return FindFirst(itemInfos, type, &ItemInfo::type); }
const RankInfo* GameContent::FindRankInfo(RandomOakRarity type) const {
    return FindFirst(rankInfos, type, &RankInfo::type);
}
const RarityColor* GameContent::FindRarityColor(Rarity rarity) const {
    return FindFirst(rarityColors, rarity, &RarityColor::rarity);
}
const HouseInfo* GameContent::FindHouseInfo(HouseType id) const { return FindFirst(houseInfos, id, &HouseInfo::id); }
const WaterPotInfo* GameContent::FindPotInfo(WaterPot id) const { return FindFirst(potInfos, id, &WaterPotInfo::id); }
const StickerInfo* GameContent::FindStickerInfo(int id) const { return FindFirst(stickerInfos, id, &StickerInfo::id); }

const std::vector<int>& GameContent::PlantIdsOf(WaterPot family) const {
    // Any family other than Grass gets the fruit list.
    return family == WaterPot::Grass ? allGrassPlantIds : allFruitPlantIds;
}

}  // namespace mossle
