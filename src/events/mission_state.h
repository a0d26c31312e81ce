#pragma once
// Daily missions: the authored missions and rewards, the saved list of the day and its rules: drawing a
// fresh list after local midnight, counting the progress that play reports, and claiming.
//
// Rules: a mission moves from open (below its target) to completed (at its target) to claimed, never
// back. AddValueToMission counts on the first unclaimed mission of a type, capped at its target; the
// report that makes a mission reach its target first counts one for FinishAllMission (unless it is that
// mission), then fires onMissionCompleted once, so a completion that also completes FinishAllMission
// fires twice, the inner one first. Listeners run on the main thread after the list has changed and may
// change it again (a listener must not expect the mission it heard about to be where it was).
// onMissionCompleted belongs to the running game (an engine service), so each game has its own
// listeners and a screen that is gone is never called. Operations that need "now", the content or
// randomness take them as arguments; the overloads without them use the running game's content and
// random source.

#include <optional>
#include <string>
#include <vector>

#include <cstdint>

#include "platform/date_time.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/ui/ui_event.h"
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
    // At its target: the claim button shows until it is claimed.
    bool isCompleted() const { return currentValue >= valueTarget; }
    bool CanClaim() const { return isCompleted() && !isReceived; }
};

// A set of mission kinds: the kinds the day's draw may take.
struct MissionKinds {
    // The kinds whose play exists in the game. The gacha machine's and the mini-games' are not among them
    // until those land: a mission nothing can report would keep "complete all missions" from finishing.
    static MissionKinds Playable();
    static MissionKinds All();
    bool Has(MissionType type) const { return (bits & Bit(type)) != 0; }
    void Add(MissionType type) { bits |= Bit(type); }

    uint32_t bits = 0;

private:
    static uint32_t Bit(MissionType type) { return uint32_t{1} << static_cast<int>(type); }
};

// The running game's switch of kinds in play, installed on first use with the playable kinds; a feature
// that reports a kind of its own turns it on when it starts (kinds.Add(MissionType::GachaShop)).
struct MissionKindsInPlay : EngineService {
    MissionKinds kinds = MissionKinds::Playable();
    static MissionKindsInPlay& Of(Engine& engine);
};

// The running game's completion event; the screens that show mission badges listen to it.
struct MissionEvents : EngineService {
    UiEvent<> onMissionCompleted;
};

struct MissionData {
    DateTime timeReset;  // the list is drawn anew after this moment; the smallest date-time draws at once
    std::optional<std::vector<MissionDetail>> missions = std::vector<MissionDetail>{};
    // The local day the list was drawn for (midnight). Older saves lack it and read the smallest
    // date-time, which matches no day.
    DateTime missionsDay;

    template <class V>
    void Visit(V& v) {
        v("timeReset", timeReset);
        v("missions", missions);
        v("missionsDay", missionsDay);
    }

    // Fired once per completing mission: the event of `engine`, installed on first use; the form
    // without it is the current engine's and needs a running game.
    static UiEvent<>& onMissionCompleted(Engine& engine);
    static UiEvent<>& onMissionCompleted();

    // Play reports `value` more of `type`: nothing for 0 or less, or when no unclaimed mission of the
    // day has that type. `completed` (none: no one hears) fires for each mission this completes.
    void AddValueToMission(MissionType type, int value, UiEvent<>* completed);
    // The same, heard by the running game's onMissionCompleted (none when no game runs).
    void AddValueToMission(MissionType type, int value);

    // Draws the day's list from `info` when `now` (the device clock: local midnight as the player's
    // device shows it) is past timeReset and sets timeReset to the next midnight; true when it drew. A
    // reset time beyond the next midnight (the clock went back) is brought back to the next midnight and
    // the list kept, so a clock once set far ahead cannot hold the missions for days. A list is never
    // drawn twice for one day: when the clock comes back to the day the list was drawn for, it is kept
    // (its progress and its claims with it) and only timeReset moves on.
    // Entries of a kind outside `kinds` are left out of the draw, and FinishAllMission counts only the
    // missions drawn before it.
    bool CheckAndGenerateMissions(const MissionInfo& info, DateTime now, Random& random,
                                  MissionKinds kinds = MissionKinds::Playable());
    // The game's content, random source and kinds in play.
    bool CheckAndGenerateMissions(DateTime now);

    // Marks mission `index` claimed and gives its reward to pay, or none when it cannot be claimed
    // (not at its target, already claimed, no such mission): a second tap never pays twice.
    std::optional<ItemData> Claim(size_t index);
    // Some mission is at its target and not claimed: the main screen's mission badge shows.
    bool HasMissionToClaim() const;
};

}  // namespace mossle
