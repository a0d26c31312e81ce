#pragma once
// Daily missions: the authored missions and rewards, and the saved list of the day. Data only here; the
// drawing of the list and the progress reports live with the mission feature.

#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "records/shared_records.h"

namespace mossle {

enum class MissionType {
    UseWater = 0,
    HeartUp = 1,
    EvolvePlant = 2,
    OpenAcorn = 3,
    CatchBee = 4,
    CleanRurad = 5,
    HavestPlant = 6,
    GachaShop = 7,
    PlayMiniGame1 = 8,
    PlayMiniGame2 = 9,
    PlayMiniGame3 = 10,
    FinishAllMission = 11,
};
template <>
struct EnumInfo<MissionType> {
    static constexpr std::pair<MissionType, std::string_view> members[] = {
        {MissionType::UseWater, "UseWater"},           {MissionType::HeartUp, "HeartUp"},
        {MissionType::EvolvePlant, "EvolvePlant"},     {MissionType::OpenAcorn, "OpenAcorn"},
        {MissionType::CatchBee, "CatchBee"},           {MissionType::CleanRurad, "CleanRurad"},
        {MissionType::HavestPlant, "HavestPlant"},     {MissionType::GachaShop, "GachaShop"},
        {MissionType::PlayMiniGame1, "PlayMiniGame1"}, {MissionType::PlayMiniGame2, "PlayMiniGame2"},
        {MissionType::PlayMiniGame3, "PlayMiniGame3"}, {MissionType::FinishAllMission, "FinishAllMission"}};
};

// A possible reward: an item kind with an amount from valueRange.x to valueRange.y. Missions include y;
// the mini-games, which share this record, stop below it.
struct MissionReward : Weightable {
    ItemType itemType = ItemType::Bean;
    Vector2Int valueRange;

    template <class V>
    void Visit(V& v) {
        Weightable::Visit(v);
        v("itemType", itemType);
        v("valueRange", valueRange);
    }
};

struct MissionItemInfo {
    MissionType type = MissionType::UseWater;
    std::string icon;
    std::string missionName;         // nothing reads it
    std::string missionDescription;  // nothing reads it
    std::vector<int> valueTargets;   // the possible target counts

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("icon", icon);
        v("missionName", missionName);
        v("missionDescription", missionDescription);
        v("valueTargets", valueTargets);
    }
    // "Mission/" + the type's name + "Info", the term of the row's description.
    std::string descriptionTerm() const;
};

struct MissionInfo {
    using MissionType = mossle::MissionType;
    std::vector<MissionItemInfo> missions;  // in display order
    std::vector<MissionReward> rewards;
    int finishAllMissionReward = 0;         // beans

    template <class V>
    void Visit(V& v) {
        v("missions", missions);
        v("rewards", rewards);
        v("finishAllMissionReward", finishAllMissionReward);
    }
    const MissionItemInfo* Find(MissionType type) const;
};

// One mission of the day.
struct MissionDetail {
    MissionType type = MissionType::UseWater;
    ItemData reward;
    int currentValue = 0;  // never above valueTarget
    int valueTarget = 0;
    bool isReceived = false;
    int difficult = 0;     // always 0

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("reward", reward);
        v("currentValue", currentValue);
        v("valueTarget", valueTarget);
        v("isReceived", isReceived);
        v("difficult", difficult);
    }
    const MissionItemInfo* myInfo() const;
};

struct MissionData {
    DateTime timeReset;  // the list is drawn anew after this moment; the smallest date-time draws at once
    std::optional<std::vector<MissionDetail>> missions = std::vector<MissionDetail>{};

    template <class V>
    void Visit(V& v) {
        v("timeReset", timeReset);
        v("missions", missions);
    }
};

}  // namespace mossle
