#pragma once
// The order in which the fashion popup lists the owned pots, hats, skins and tails, and the list of a tab.
//
// Rules: SortFashionLists re-sorts the four stored lists in place (the order is saved): the worn item
// first, then by rank S, A, B, C, D (a pot's rank is its kind's), then by id. The All tab lists every
// family, each item marked with its family, ordered: any worn item first, then by rank, then, within one
// family, by id, else by family in the order Pot, Hat, Skin, Tail. Entries name items by family and id,
// never by position, so a list built before a change still names the right items. Main thread.

#include <vector>

#include "fashion/fashion_state.h"

namespace mossle {

class DataManager;

// One listed item: its family and its id within the family.
struct FashionEntry {
    FashionTabType type = FashionTabType::Pot;
    int id = 0;
    friend bool operator==(const FashionEntry&, const FashionEntry&) = default;
};

void SortFashionLists(DataManager& state, const std::vector<FashionPotInfo>& potKinds);
// The items of a tab, in the order shown (the families sorted first).
std::vector<FashionEntry> FashionListOf(FashionTabType tab, DataManager& state, const std::vector<FashionPotInfo>& potKinds);
// The item an entry names and whether it is worn (a hat: only when one is worn); none once it is gone.
const FashionItemData* FindFashionItem(const FashionEntry& entry, DataManager& state);
bool IsWorn(const FashionEntry& entry, const DataManager& state);
// The capacity a tab's count is shown against.
int FashionCapacity(FashionTabType tab, int potCapacity, int accessoryCapacity);

}  // namespace mossle
