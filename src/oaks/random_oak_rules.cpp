/*
 * Holds the rank weights of the draw and derives from them the chances the odds views show. The
 * draw picks directly from the two weight tables, and RandomOakRankOdds combines the same tables
 * into chances, so a changed weight reaches both. RandomOakBeeBonusOdds goes one step further and
 * spreads each rank's chance over the bonuses of a new bee.
 */
#include "oaks/random_oak_rules.h"

#include <algorithm>
#include <array>

namespace mossle {

std::vector<RandomOakRarityAndWeight> RandomOakRarityTable(const PotRandomOakInfo& table, OpenOakType type) {
    std::vector<RandomOakRarityAndWeight> ranks;
    for (const PotRandomInfo& row : table.potRandomInfos) {
        // Every type other than Fish uses the bean weight. Ranks without a positive weight are
        // left out, so the table can come back empty.
        const int weight = type == OpenOakType::Fish ? row.weightFish : row.weightBean;
        if (weight > 0) ranks.emplace_back(row.rarity, static_cast<float>(weight));
    }
    return ranks;
}

std::vector<RandomOakRarityAndWeight> RandomOakSkinRarityTable(OpenOakType type) {
    std::vector<RandomOakRarityAndWeight> ranks;
    if (type == OpenOakType::Fish) ranks.emplace_back(RandomOakRarity::S, 1.0f);
    ranks.emplace_back(RandomOakRarity::A, 15.0f);
    ranks.emplace_back(RandomOakRarity::B, 85.0f);
    return ranks;
}

namespace {
// Ranks are used as indexes into arrays of this length, so it has to grow with RandomOakRarity.
constexpr int kRanks = 5;

// Adds `share` of the table's chances to `chances`, by rank.
void AddShares(std::array<double, kRanks>& chances, const std::vector<RandomOakRarityAndWeight>& table, double share) {
    double total = 0;
    for (const auto& row : table) total += row.weight;
    // An empty table adds nothing, which also avoids a division by zero.
    if (total <= 0) return;
    for (const auto& row : table) chances[static_cast<size_t>(row.rarity)] += share * row.weight / total;
}
}  // namespace

// The weights returned are fractions of 1, in enum order. For accessories with pot table weights S
// 10 and B 90 paid with Fish, S gets 2/3 of 0.1 plus 1/3 of 1/101, about 0.07.
std::vector<RandomOakRarityAndWeight> RandomOakRankOdds(RandomOakTab tab, OpenOakType type, const PotRandomOakInfo& table) {
    std::array<double, kRanks> chances{};
    const auto ranks = RandomOakRarityTable(table, type);
    if (tab == RandomOakTab::Accessory) {
        constexpr double kThird = 1.0 / kRandomOakAccessoryKinds;
        AddShares(chances, ranks, 2 * kThird);  // hats and tails
        AddShares(chances, RandomOakSkinRarityTable(type), kThird);
    } else {
        AddShares(chances, ranks, 1.0);
    }
    std::vector<RandomOakRarityAndWeight> odds;
    for (int rank = 0; rank < kRanks; ++rank)
        if (chances[static_cast<size_t>(rank)] > 0)
            odds.emplace_back(static_cast<RandomOakRarity>(rank), static_cast<float>(chances[static_cast<size_t>(rank)]));
    return odds;
}

std::vector<std::pair<ItemType, double>> RandomOakBeeBonusOdds(OpenOakType type, const PotRandomOakInfo& table,
                                                               const BeeRandomOakInfo& bees) {
    // None is entered first with 0, so it heads the list even when no rank gives it a chance.
    std::vector<std::pair<ItemType, double>> odds{{ItemType::None, 0.0}};
    for (const RandomOakRarityAndWeight& rank : RandomOakRankOdds(RandomOakTab::Bee, type, table)) {
        const BeeRandomInfo* row = bees.Find(rank.rarity);
        if (!row) continue;  // a content fault the checks reject
        // A rank's chance times the bonus's chance within that rank is added up per bonus: a rank
        // at 0.2 with a bonus at 0.5 adds 0.1.
        for (const auto& [lost, chance] : NewBeeBonusOdds(*row)) {
            auto same = std::find_if(odds.begin(), odds.end(), [lost](const auto& o) { return o.first == lost; });
            if (same == odds.end()) odds.emplace_back(lost, rank.weight * chance);
            else same->second += rank.weight * chance;
        }
    }
    return odds;
}

}  // namespace mossle
