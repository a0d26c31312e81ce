#include "events/mission_state.h"

#include "state/game_information.h"

namespace mossle {

std::string MissionItemInfo::descriptionTerm() const {
    return "Mission/" + std::string(EnumName(type)) + "Info";
}

const MissionItemInfo* MissionInfo::Find(MissionType type) const {
    for (auto& mission : missions)
        if (mission.type == type) return &mission;
    return nullptr;
}

const MissionItemInfo* MissionDetail::myInfo() const { return GameInformation::Instance()->missionInfo.Find(type); }

}  // namespace mossle
