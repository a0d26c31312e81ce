#pragma once
// The random oak's rank tables, shared by the draw and by its odds: which rank an oak paid this way
// gives, with what weight, and the chance of each rank for a tab once its families are counted.
//
// Rules: ranks come from the pot table's weights for every tab (gold fish weights for a gold-fish open,
// bean weights for beans and videos), leaving out ranks of weight 0 or less. An accessory oak is a hat,
// a skin or a tail with even chances; a skin's rank comes from its own table (S weight 1, gold fish
// only; A 15; B 85). State-free: the tables are read from the content handed in.

#include <utility>
#include <vector>

#include "oaks/random_oak_info.h"

namespace mossle {

// The random oak's tabs, in button order.
enum class RandomOakTab { Bee = 0, Pot = 1, Accessory = 2 };
// How the current open is paid.
enum class OpenOakType { Video = 0, Bean = 1, Fish = 2 };

// An accessory oak is one of this many families (a hat, a skin or a tail), each as likely.
inline constexpr int kRandomOakAccessoryKinds = 3;

// The ranks an oak paid this way can give, with their weights, in table order; none of weight 0 or less.
std::vector<RandomOakRarityAndWeight> RandomOakRarityTable(const PotRandomOakInfo& table, OpenOakType type);
// A skin's rank: S weight 1 (gold fish only), A 15, B 85.
std::vector<RandomOakRarityAndWeight> RandomOakSkinRarityTable(OpenOakType type);

// The chance (0..1) of each rank an oak of the tab paid this way gives, ranks in S..D order, only those
// that can come. For accessories the hat and tail thirds follow the pot table, the skin third its own.
std::vector<RandomOakRarityAndWeight> RandomOakRankOdds(RandomOakTab tab, OpenOakType type, const PotRandomOakInfo& table);

// What a bee from an oak paid this way loses of its rank's bonus types (ItemType::None: nothing), with
// its chance (0..1) over the ranks the oak gives; in the order the types first come, nothing first.
std::vector<std::pair<ItemType, double>> RandomOakBeeBonusOdds(OpenOakType type, const PotRandomOakInfo& table,
                                                               const BeeRandomOakInfo& bees);

}  // namespace mossle
