/*
 * Finds the authored entry of a garbage type by scanning the list from the front; an unlisted type
 * gives null.
 */
#include "rurad/garbage_state.h"

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

const GarbageInfo* GarbageInfos::Find(GarbageType type) const {
    for (auto& info : garbageInfos)
        if (info.type == type) return &info;
    return nullptr;
}

const GarbageInfo* GarbageData::info() const { return RunningGame::Content().garbageInfos.Find(garbageType); }

}  // namespace mossle
