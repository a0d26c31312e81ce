/*
 * Resolves an item's authored entry and its translated name through RunningGame at each call,
 * caching neither.
 */
#include "records/shared_records.h"

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

const ItemInfo* ItemData::info() const {
    return RunningGame::Content().FindItemInfo(type);
}

std::string ItemInfo::itemName() const {
    return RunningGame::Translate(itemNameTerm);
}

}  // namespace mossle
