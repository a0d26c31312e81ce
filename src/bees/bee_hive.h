#pragma once
// The rules of the hive: which owned bees its lists show, placing a bee in a summoning slot, merging
// three bees of one rank into one of the next better rank, and selling bees.
//
// Rules: bees are named by their place in the owned list, never by id, since every bee given by kind
// has id 0: one tap is one bee. A bee is in a slot when its id is above 0 and a slot holds it; a bee of
// id 0 is never placed (a slot holding 0 is empty). Lists: the hive's, S first; the merge's, without S
// and without the chosen, only the first choice's rank once one is chosen, A first; the sale's, D
// first; none shows a slotted bee. A sale that would leave the player without a single bee is refused
// (the hive must always hold one), and nothing is sold. Content, random and time are arguments.
// Main thread.

#include <array>
#include <optional>
#include <vector>

#include "bees/bee_state.h"
#include "platform/date_time.h"
#include "platform/random.h"

namespace mossle {

using BeeChoices = std::array<int, 3>;  // places in the owned list; -1 empty
inline constexpr BeeChoices kNoBeeChoices{-1, -1, -1};

bool IsInSlot(const BeeData& bee, const BeeDatas& bees);
std::vector<int> HiveList(const BeeDatas& bees);
std::vector<int> MergeCandidates(const BeeDatas& bees, const BeeChoices& chosen);
std::vector<int> SellList(const BeeDatas& bees);

// The bee at `place` taken out of the new marks and put in the first free usable slot; false when it
// stays out (no free slot, or a bee of id 0).
bool PlaceBee(BeeDatas& bees, int place, DateTime now);

// The three chosen bees make one of the next better rank, owned at once; none unless three are chosen.
std::optional<BeeData> MergeBees(BeeDatas& bees, BeeChoices& chosen, const BeeInfos& kinds,
                                 const BeeRandomOakInfo& table, Random& random);

// Removes the bees at `places`; false (nothing removed) when no bee would be left.
bool SellBees(BeeDatas& bees, const std::vector<int>& places);

}  // namespace mossle
