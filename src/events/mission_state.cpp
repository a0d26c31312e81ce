#include "events/mission_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {

// An amount from x to y, both included (the mini-games, which share the record, stop below y).
int AmountInRange(const Vector2Int& range, Random& random) {
    // Accepts a range authored in either order. Range leaves out its upper bound, hence the + 1
    // below: (5, 2) becomes Range(2, 6) and yields 2 to 5.
    int low = std::min(range.x, range.y);
    int high = std::max(range.x, range.y);
    if (high == std::numeric_limits<int>::max()) return random.Range(low, high);  // y + 1 would overflow
    return random.Range(low, high + 1);
}

std::optional<MissionDetail> DrawMission(const MissionItemInfo& entry, const MissionInfo& info, int missionsBefore,
                                         Random& random) {
    MissionDetail mission;
    mission.type = entry.type;
    if (!entry.valueTargets.empty()) {
        mission.valueTarget = entry.valueTargets[static_cast<size_t>(random.Range(0, static_cast<int>(entry.valueTargets.size())))];
    } else if (entry.type != MissionType::FinishAllMission) {
        return std::nullopt;  // nothing to aim at (the check reports it): no mission rather than a free reward
    }
    if (entry.type == MissionType::FinishAllMission) {
        mission.reward = ItemData(ItemType::Bean, info.finishAllMissionReward);
        // Replaces any target drawn above. Only missions already drawn ahead of this entry count,
        // so the entry's place in the content matters, and skipped entries do not raise the
        // target: after 5 drawn missions it is 5.
        mission.valueTarget = missionsBefore;
    } else if (const MissionReward* reward = Weightable::Randomize(info.rewards, random)) {
        mission.reward = ItemData(reward->itemType, AmountInRange(reward->valueRange, random));
    } else {
        mission.reward = ItemData(ItemType::None, 0);  // content without rewards; the check reports it
    }
    return mission;
}

}  // namespace

std::string MissionItemInfo::descriptionTerm() const {
    return "Mission/" + std::string(EnumName(type)) + "Info";
}

const MissionItemInfo* MissionInfo::Find(MissionType type) const {
    for (auto& mission : missions)
        if (mission.type == type) return &mission;
    return nullptr;
}

// Looked up in the content on each call; null when the content has no entry of this type, so
// callers must check.
const MissionItemInfo* MissionDetail::myInfo() const { return RunningGame::Content().missionInfo.Find(type); }

UiEvent<>& MissionData::onMissionCompleted(Engine& engine) {
    auto* events = engine.TryGet<MissionEvents>();
    if (!events) events = &engine.Add<MissionEvents>();
    return events->onMissionCompleted;
}

UiEvent<>& MissionData::onMissionCompleted() { return onMissionCompleted(*Engine::Current()); }

void MissionData::AddValueToMission(MissionType type, int value, UiEvent<>* completed) {
    // A report never takes progress away: the features only ever report 1.
    if (value <= 0 || !missions) return;
    // With two missions of one type, the first unclaimed one takes the report, even when it is
    // already at its target; the second starts counting after the first is claimed.
    auto it = std::find_if(missions->begin(), missions->end(),
                           [type](const MissionDetail& mission) { return mission.type == type && !mission.isReceived; });
    if (it == missions->end()) return;
    const int before = it->currentValue;
    // The sum is made in 64 bits so that a large report cannot overflow before the cap. At 8 of
    // 10, a report of 5 gives min(10, 13) = 10.
    const int after = static_cast<int>(std::min<int64_t>(it->valueTarget, static_cast<int64_t>(before) + value));
    it->currentValue = after;
    // The second test keeps a mission already at its target from completing again: at 10 of 10,
    // after equals before and no event fires.
    if (after != it->valueTarget || after <= before) return;
    // The mission is reached. Listeners may redraw or even replace the list, so nothing here reads the
    // mission after this point.
    if (type != MissionType::FinishAllMission) AddValueToMission(MissionType::FinishAllMission, 1, completed);
    if (completed) completed->Invoke();
}

void MissionData::AddValueToMission(MissionType type, int value) {
    Engine* engine = Engine::Current();
    // Without an engine the progress is still counted; only the event is left out.
    AddValueToMission(type, value, engine ? &onMissionCompleted(*engine) : nullptr);
}

MissionKinds MissionKinds::All() {
    MissionKinds all;
    for (const auto& [type, name] : EnumInfo<MissionType>::members) all.Add(type);
    return all;
}

MissionKinds MissionKinds::Playable() {
    MissionKinds playable = All();
    playable.bits &= ~(Bit(MissionType::GachaShop) | Bit(MissionType::PlayMiniGame1) |
                       Bit(MissionType::PlayMiniGame2) | Bit(MissionType::PlayMiniGame3));
    return playable;
}

MissionKindsInPlay& MissionKindsInPlay::Of(Engine& engine) {
    auto* inPlay = engine.TryGet<MissionKindsInPlay>();
    return inPlay ? *inPlay : engine.Add<MissionKindsInPlay>();
}

bool MissionData::CheckAndGenerateMissions(const MissionInfo& info, DateTime now, Random& random,
                                           MissionKinds kinds) {
    if (!missions) missions.emplace();
    const DateTime nextMidnight = now.Date().AddDays(1);
    if (now <= timeReset) {
        if (timeReset > nextMidnight) timeReset = nextMidnight;
        return false;
    }
    timeReset = nextMidnight;
    // Back on the list's own day, or on the day before it, after the clock went back (a day, or an hour
    // over midnight): the list stays until the clock passes its day, so moving the clock back draws no
    // fresh missions. A clock further behind was wrong ahead and is put right: the day draws its own.
    if (now.Date() <= missionsDay && missionsDay <= now.Date().AddDays(1)) return false;
    missionsDay = now.Date();
    std::vector<MissionDetail> drawn;
    drawn.reserve(info.missions.size());
    for (const MissionItemInfo& entry : info.missions) {
        if (!kinds.Has(entry.type)) continue;
        if (auto mission = DrawMission(entry, info, static_cast<int>(drawn.size()), random)) drawn.push_back(*mission);
    }
    missions = std::move(drawn);
    return true;
}

bool MissionData::CheckAndGenerateMissions(DateTime now) {
    Engine* engine = Engine::Current();
    const MissionKinds kinds = engine ? MissionKindsInPlay::Of(*engine).kinds : MissionKinds::Playable();
    return CheckAndGenerateMissions(RunningGame::Content().missionInfo, now, RunningGame::Draws(), kinds);
}

std::optional<ItemData> MissionData::Claim(size_t index) {
    if (!missions || index >= missions->size()) return std::nullopt;
    MissionDetail& mission = (*missions)[index];
    if (!mission.CanClaim()) return std::nullopt;
    // Marked before the reward is returned. The caller gets a copy and does the paying; nothing is
    // added to the player's items here.
    mission.isReceived = true;
    return mission.reward;
}

bool MissionData::HasMissionToClaim() const {
    return missions && std::any_of(missions->begin(), missions->end(),
                                   [](const MissionDetail& mission) { return mission.CanClaim(); });
}

}  // namespace mossle
