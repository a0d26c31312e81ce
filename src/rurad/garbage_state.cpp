#include "rurad/garbage_state.h"

#include "state/game_information.h"

namespace mossle {

const GarbageInfo* GarbageInfos::Find(GarbageType type) const {
    for (auto& info : garbageInfos)
        if (info.type == type) return &info;
    return nullptr;
}

const GarbageInfo* GarbageData::info() const { return GameInformation::Instance()->garbageInfos.Find(garbageType); }

}  // namespace mossle
