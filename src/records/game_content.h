#pragma once
// Every authored configuration record of the game, in the order the configuration declares them, as
// read from content/game_information.json. Plain data: GameInformation carries it at run time, and the
// content checks load it on their own. Nothing changes it after loading except the two plant-id lists
// derived once from the plant forms.

#include <memory>
#include <string>
#include <vector>

#include "records/shared_records.h"

namespace mossle {

// The feature records the content holds: a file that reads one includes its header (plants/plant_state.h
// for the plant forms, pots, houses and water), so an edit of a record rebuilds only its users.
struct PlantInfos;
struct HouseInfo;
struct WaterPotInfo;
struct EvolveInfo;
struct WaterInfo;
struct BeeInfos;
struct AcornInfos;
struct DailyGiftInfo;
struct RedeemRewardInfo;
struct MissionReward;
struct MissionInfo;
struct RandomOakInfo;
struct FashionPotInfo;
struct FashionHatInfo;
struct FashionSkinInfo;
struct FashionTailInfo;
struct StickerInfo;
struct GarbageInfos;
struct GachaInfo;
enum class HouseType;

struct GameContent {
    GameContent();
    ~GameContent();
    GameContent(const GameContent& other);
    GameContent(GameContent&& other);
    GameContent& operator=(const GameContent& other);
    GameContent& operator=(GameContent&& other);

private:
    // The records live in one block the content owns (game_content.cpp); the fields below are names for
    // its parts, so readers and the content file keep the same keys and shapes.
    struct Records;
    explicit GameContent(std::unique_ptr<Records> records);
    std::unique_ptr<Records> records_;

public:
    std::vector<std::string>& allLanguageCodes;  // the languages the settings cycle through
    std::vector<ItemInfo>& itemInfos;
    std::vector<RankInfo>& rankInfos;
    PlantInfos& plantInfos;
    std::vector<HouseInfo>& houseInfos;
    std::vector<WaterPotInfo>& potInfos;
    std::vector<EvolveInfo>& evolveInfos;
    WaterInfo& waterInfo;
    BeeInfos& beeInfos;
    AcornInfos& acornInfos;
    DailyGiftInfo& dailyGiftInfo;
    RedeemRewardInfo& redeemRewardInfo;
    std::vector<MissionReward>& miniGameRewards;
    std::vector<int>& miniGameDelays;  // seconds; entry n applies after n plays today
    std::string& ituneId;              // the store identifier on another platform; unused
    std::string& fanpageLink;
    std::string& fbGroupLink;          // unused
    MissionInfo& missionInfo;
    RandomOakInfo& randomOakInfo;
    std::vector<FashionPotInfo>& fashionPotInfos;
    std::vector<FashionHatInfo>& fashionHatInfos;
    std::vector<FashionSkinInfo>& fashionSkinInfos;
    std::vector<FashionTailInfo>& fashionTailInfos;
    std::vector<StickerInfo>& stickerInfos;
    GarbageInfos& garbageInfos;
    SoundCollection& soundCollection;
    std::vector<RarityColor>& rarityColors;
    std::vector<int>& allFruitPlantIds;  // derived, not authored
    std::vector<int>& allGrassPlantIds;  // derived, not authored
    GachaInfo& gachaInfo;
    // Settings of our store's details page: GetRatingURL is the scheme followed by the identifier. On the
    // desktop the "scheme" is the start of an http(s) address ("https://mossle.example/store/").
    std::string& storeDetailsScheme;
    std::string& applicationIdentifier;
    // Where the rating popup's mail offer writes to.
    std::string& feedbackMailAddress;

    template <class V>
    void Visit(V& v) {
        v("allLanguageCodes", allLanguageCodes);
        v("itemInfos", itemInfos);
        v("rankInfos", rankInfos);
        v("plantInfos", plantInfos);
        v("houseInfos", houseInfos);
        v("potInfos", potInfos);
        v("evolveInfos", evolveInfos);
        v("waterInfo", waterInfo);
        v("beeInfos", beeInfos);
        v("acornInfos", acornInfos);
        v("dailyGiftInfo", dailyGiftInfo);
        v("redeemRewardInfo", redeemRewardInfo);
        v("miniGameRewards", miniGameRewards);
        v("miniGameDelays", miniGameDelays);
        v("ituneId", ituneId);
        v("fanpageLink", fanpageLink);
        v("fbGroupLink", fbGroupLink);
        v("missionInfo", missionInfo);
        v("randomOakInfo", randomOakInfo);
        v("fashionPotInfos", fashionPotInfos);
        v("fashionHatInfos", fashionHatInfos);
        v("fashionSkinInfos", fashionSkinInfos);
        v("fashionTailInfos", fashionTailInfos);
        v("stickerInfos", stickerInfos);
        v("garbageInfos", garbageInfos);
        v("soundCollection", soundCollection);
        v("rarityColors", rarityColors);
        v("gachaInfo", gachaInfo);
        v("storeDetailsScheme", storeDetailsScheme);
        v("applicationIdentifier", applicationIdentifier);
        v("feedbackMailAddress", feedbackMailAddress);
    }

    // Fills allGrassPlantIds and allFruitPlantIds from the plant forms, in list order (a form with both
    // water pots is in both lists).
    void DerivePlantLists();

    // Lookups: the first entry that matches, in list order, or none.
    const ItemInfo* FindItemInfo(ItemType type) const;
    const RankInfo* FindRankInfo(RandomOakRarity type) const;
    const RarityColor* FindRarityColor(Rarity rarity) const;
    const HouseInfo* FindHouseInfo(HouseType id) const;
    const WaterPotInfo* FindPotInfo(WaterPot id) const;
    const StickerInfo* FindStickerInfo(int id) const;
    const std::vector<int>& PlantIdsOf(WaterPot family) const;  // Grass or, for any other pot, Fruit
};

}  // namespace mossle
