#include "events/mission_state.h"

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

std::string MissionItemInfo::descriptionTerm() const {
    return "Mission/" + std::string(EnumName(type)) + "Info";
}

const MissionItemInfo* MissionInfo::Find(MissionType type) const {
    for (auto& mission : missions)
        if (mission.type == type) return &mission;
    return nullptr;
}

const MissionItemInfo* MissionDetail::myInfo() const { return RunningGame::Content().missionInfo.Find(type); }

}  // namespace mossle
