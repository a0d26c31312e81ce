/*
 * Turns opened oaks into items in the player's stock and answers two questions around that:
 * whether there is room and how long the next video draw has to wait. OpenOaks calls OpenOne once
 * per oak, which picks a rank by weight, generates an item of that rank and adds it to the
 * matching family in the state. Neither of them checks room or takes payment, so the caller has to
 * do both, with CheckFull coming before OpenOaks.
 */
#include "oaks/random_oak_draw.h"

#include <algorithm>

#include "records/game_content.h"
#include "state/data_manager.h"

namespace mossle {

namespace {

// A list that does not exist yet counts as empty.
template <class Item>
int Count(const std::optional<std::vector<Item>>& items) {
    return items ? static_cast<int>(items->size()) : 0;
}

// Falls back to rank D when no row is picked. The rank is copied out, so the table may be a
// temporary, as it is in OpenOne.
RandomOakRarity Pick(const std::vector<RandomOakRarityAndWeight>& table, Random& random) {
    const RandomOakRarityAndWeight* picked = Weightable::Randomize(table, random);
    return picked ? picked->rarity : RandomOakRarity::D;
}

// A fashion family is absent until it is first needed; it is then created and initialised in the
// state itself, so the returned reference adds to the player's real stock.
template <class Family>
Family& FamilyOf(std::optional<Family>& family) {
    if (!family) {
        family.emplace();
        family->Init();
    }
    return *family;
}

// One oak of the tab, added to the stock; none when the content cannot roll that rank.
std::optional<RandomOakItem> OpenOne(RandomOakTab tab, OpenOakType type, DataManager& state,
                                     const GameContent& content, Random& random) {
    const RandomOakInfo& info = content.randomOakInfo;
    // The pot table's weights decide the rank for bees and accessories too. Only skins replace
    // this rank, with a second pick from their own table.
    const RandomOakRarity rarity = Pick(RandomOakRarityTable(info.potRandomOakInfo, type), random);
    switch (tab) {
        case RandomOakTab::Bee:
            return state.beeDatas.AddBee(
                BeeDatas::GenerateNewBee(rarity, content.beeInfos, info.beeRandomOakInfo, random));
        case RandomOakTab::Pot:
            if (auto pot = FashionPotDatas::GenerateNewFashionPot(rarity, content.fashionPotInfos,
                                                                  info.potRandomOakInfo, random))
                return FamilyOf(state.fashionPotDatas).AddNewFashionPot(*pot);
            return std::nullopt;
        case RandomOakTab::Accessory: break;
    }
    const AccessoriesRandomOakInfo& accessories = info.accessoriesRandomOakInfo;
    // 0 gives a hat, 1 a skin and the rest a tail. RandomOakRankOdds counts each kind as an equal
    // share, so a change to this split has to be made there as well.
    switch (random.Range(0, kRandomOakAccessoryKinds)) {
        case 0:
            if (auto hat = FashionHatDatas::GenerateNewFashionHat(rarity, content.fashionHatInfos, accessories, random))
                return FamilyOf(state.fashionHatDatas).AddNewFashionHat(*hat);
            return std::nullopt;
        case 1: {
            const RandomOakRarity skinRarity = Pick(RandomOakSkinRarityTable(type), random);
            if (auto skin = FashionSkinDatas::GenerateNewFashionSkin(skinRarity, content.fashionSkinInfos,
                                                                     accessories, random))
                return FamilyOf(state.fashionSkinDatas).AddNewFashionSkin(*skin);
            return std::nullopt;
        }
        default:
            if (auto tail = FashionTailDatas::GenerateNewFashionTail(rarity, content.fashionTailInfos, accessories, random))
                return FamilyOf(state.fashionTailDatas).AddNewFashionTail(*tail);
            return std::nullopt;
    }
}

}  // namespace

// Filling the last slot is allowed. With a limit of 99, 89 pots and 10 new ones make 99 and fit,
// while 90 and 10 make 100 and raise the notice.
RandomOakFull CheckFull(RandomOakTab tab, int newItemCount, const DataManager& state, const RandomOakInfo& info) {
    switch (tab) {
        case RandomOakTab::Bee: {
            const int owned = static_cast<int>(state.beeDatas.beeDatas.size());
            return owned + newItemCount > info.beeRandomOakInfo.maxSlotInInventory ? RandomOakFull::Bees
                                                                                    : RandomOakFull::None;
        }
        case RandomOakTab::Pot:
            return (state.fashionPotDatas ? Count(state.fashionPotDatas->fashionPotDatas) : 0) + newItemCount > info.potRandomOakInfo.maxSlotInInventory
                       ? RandomOakFull::Pots
                       : RandomOakFull::None;
        // The three kinds share one pooled limit: at 99 per kind, 297 items in all, so hats alone
        // may pass 99 while there are few skins and tails.
        case RandomOakTab::Accessory: {
            const int owned = (state.fashionHatDatas ? Count(state.fashionHatDatas->fashionHatDatas) : 0) +
                              (state.fashionSkinDatas ? Count(state.fashionSkinDatas->fashionSkinDatas) : 0) +
                              (state.fashionTailDatas ? Count(state.fashionTailDatas->fashionTailDatas) : 0);
            return owned + newItemCount > kRandomOakAccessoryKinds * info.accessoriesRandomOakInfo.maxSlotInInventory
                       ? RandomOakFull::Accessories
                       : RandomOakFull::None;
        }
    }
    return RandomOakFull::None;
}

// The result can be shorter than count, as an oak whose rank yields no item is skipped; callers
// should go by the size of the list.
std::vector<RandomOakItem> OpenOaks(RandomOakTab tab, OpenOakType type, int count, DataManager& state,
                                    const GameContent& content, Random& random) {
    std::vector<RandomOakItem> items;
    for (int i = 0; i < count; ++i)
        if (auto item = OpenOne(tab, type, state, content, random)) items.push_back(std::move(*item));
    return items;
}

int RandomOakVideoDelay(const DataManager& state, const std::vector<int>& videoDelays) {
    // Has to come before the clamp, whose upper bound would be -1 for an empty table, below its
    // lower bound of 0.
    if (videoDelays.empty()) return 0;
    const int last = static_cast<int>(videoDelays.size()) - 1;
    // With the default delays a count of 0 gives 900 seconds, 4 gives 86400, and any higher count
    // stays at 86400.
    return videoDelays[static_cast<size_t>(std::clamp(state.numberOfRandomOakByVideo, 0, last))];
}

void ClampRandomOakVideoTime(DataManager& state, DateTime unbiasedNow) {
    if (state.lastWatchVideoForRandomOakTime > unbiasedNow) state.lastWatchVideoForRandomOakTime = unbiasedNow;
}

// Not a pure query: it may rewrite the stored time. With a delay of 1800, a video 600 seconds ago
// leaves 1200 and one 2000 seconds ago gives -200. A stored time an hour ahead would give 5400
// without the clamp, and gives 1800 with it.
double RandomOakVideoWaitLeft(DataManager& state, const std::vector<int>& videoDelays, DateTime unbiasedNow) {
    ClampRandomOakVideoTime(state, unbiasedNow);
    const double waited = (unbiasedNow - state.lastWatchVideoForRandomOakTime).TotalSeconds();
    return RandomOakVideoDelay(state, videoDelays) - waited;
}

}  // namespace mossle
