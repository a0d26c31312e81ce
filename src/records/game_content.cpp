/*
 * Keeps all authored records in one heap block and gives the rest of the game named references
 * into it. A constructor allocates the block first and then binds each reference to its part; the
 * bindings last as long as the object, so copies, moves and assignments transfer the block's
 * contents and never the block itself. DerivePlantLists must run after the plant forms are filled,
 * because PlantIdsOf only hands out the lists it built. The Find lookups scan their list from the
 * front and return pointers into the block.
 */
#include "records/game_content.h"

#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/daily_gift_state.h"
#include "events/gacha_info.h"
#include "events/mission_state.h"
#include "events/redeem_state.h"
#include "fashion/fashion_state.h"
#include "oaks/acorn_state.h"
#include "oaks/random_oak_info.h"
#include "plants/plant_state.h"
#include "rurad/garbage_state.h"

namespace mossle {

// A new field needs a member here, a reference in GameContent and a binding in the constructor
// below; an authored one also needs its key in Visit.
struct GameContent::Records {
    std::vector<std::string> allLanguageCodes;
    std::vector<ItemInfo> itemInfos;
    std::vector<RankInfo> rankInfos;
    PlantInfos plantInfos;
    std::vector<HouseInfo> houseInfos;
    std::vector<WaterPotInfo> potInfos;
    std::vector<EvolveInfo> evolveInfos;
    WaterInfo waterInfo;
    BeeInfos beeInfos;
    AcornInfos acornInfos;
    DailyGiftInfo dailyGiftInfo;
    RedeemRewardInfo redeemRewardInfo;
    std::vector<MissionReward> miniGameRewards;
    std::vector<int> miniGameDelays;
    std::string ituneId;
    std::string fanpageLink;
    std::string fbGroupLink;
    MissionInfo missionInfo;
    RandomOakInfo randomOakInfo;
    std::vector<FashionPotInfo> fashionPotInfos;
    std::vector<FashionHatInfo> fashionHatInfos;
    std::vector<FashionSkinInfo> fashionSkinInfos;
    std::vector<FashionTailInfo> fashionTailInfos;
    std::vector<StickerInfo> stickerInfos;
    GarbageInfos garbageInfos;
    SoundCollection soundCollection;
    std::vector<RarityColor> rarityColors;
    // Kept in the block, so a copied or assigned content brings its derived lists along without
    // another DerivePlantLists.
    std::vector<int> allFruitPlantIds;
    std::vector<int> allGrassPlantIds;
    GachaInfo gachaInfo;
    std::string storeDetailsScheme;
    std::string applicationIdentifier;
    std::string feedbackMailAddress;
};

// records_ is declared before the references and so is initialised first. The bindings must read
// records_, since the parameter is already null after the move.
GameContent::GameContent(std::unique_ptr<Records> records)
    : records_(std::move(records)),
      allLanguageCodes(records_->allLanguageCodes),
      itemInfos(records_->itemInfos),
      rankInfos(records_->rankInfos),
      plantInfos(records_->plantInfos),
      houseInfos(records_->houseInfos),
      potInfos(records_->potInfos),
      evolveInfos(records_->evolveInfos),
      waterInfo(records_->waterInfo),
      beeInfos(records_->beeInfos),
      acornInfos(records_->acornInfos),
      dailyGiftInfo(records_->dailyGiftInfo),
      redeemRewardInfo(records_->redeemRewardInfo),
      miniGameRewards(records_->miniGameRewards),
      miniGameDelays(records_->miniGameDelays),
      ituneId(records_->ituneId),
      fanpageLink(records_->fanpageLink),
      fbGroupLink(records_->fbGroupLink),
      missionInfo(records_->missionInfo),
      randomOakInfo(records_->randomOakInfo),
      fashionPotInfos(records_->fashionPotInfos),
      fashionHatInfos(records_->fashionHatInfos),
      fashionSkinInfos(records_->fashionSkinInfos),
      fashionTailInfos(records_->fashionTailInfos),
      stickerInfos(records_->stickerInfos),
      garbageInfos(records_->garbageInfos),
      soundCollection(records_->soundCollection),
      rarityColors(records_->rarityColors),
      allFruitPlantIds(records_->allFruitPlantIds),
      allGrassPlantIds(records_->allGrassPlantIds),
      gachaInfo(records_->gachaInfo),
      storeDetailsScheme(records_->storeDetailsScheme),
      applicationIdentifier(records_->applicationIdentifier),
      feedbackMailAddress(records_->feedbackMailAddress) {}

GameContent::GameContent() : GameContent(std::make_unique<Records>()) {}
// Defined here because unique_ptr can delete Records only where the type is complete.
GameContent::~GameContent() = default;
GameContent::GameContent(const GameContent& other) : GameContent(std::make_unique<Records>(*other.records_)) {}
// Moves the contents into a new block and leaves the source its own, so the source's references
// still point at live, though emptied, records.
GameContent::GameContent(GameContent&& other) : GameContent(std::make_unique<Records>(std::move(*other.records_))) {}
// References cannot be rebound, so the contents are overwritten in place. References to the fields
// stay good, but pointers to list elements, such as Find results, may not survive.
GameContent& GameContent::operator=(const GameContent& other) {
    *records_ = *other.records_;
    return *this;
}
GameContent& GameContent::operator=(GameContent&& other) {
    *records_ = std::move(*other.records_);
    return *this;
}

namespace {
// Field is a pointer to member, such as &ItemInfo::type. The result points into the list itself
// and holds only until that list changes.
template <class List, class Key, class Field>
auto FindFirst(const List& list, Key key, Field field) -> decltype(&*list.begin()) {
    for (auto& entry : list)
        if (entry.*field == key) return &entry;
    return nullptr;
}
}  // namespace

// Clearing first makes a repeated call rebuild rather than append. Forms 3 (Grass), 5 (both) and 8
// (Fruit) give grass 3, 5 and fruit 5, 8.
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
    return family == WaterPot::Grass ? allGrassPlantIds : allFruitPlantIds;
}

}  // namespace mossle
