#pragma once
// The four acorn slots of the main screen and the authored acorn kinds with their rewards.
//
// Rules: AcornStoreData is a plain saved record held by the state root under "acornStoreData"; its
// fields are the save keys, declared once in Visit. Hatching is read against the running game's unbiased
// clock and random draws come from its generator (records/running_game.h). Operations that need the
// authored acorn kinds or the clock take them as arguments (`unbiasedNow`); the overloads without them
// read the running game's content and clock once. Nothing runs while the game is closed: a
// recalculation compares the stored end times with the clock and catches up. Main thread only.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/date_time.h"
#include "platform/random.h"
#include "records/enum_info.h"
#include "records/shared_records.h"

namespace mossle {

enum class AcornStatus { Empty = 0, NewAcorn = 1, Hatching = 2, Hatched = 3 };
enum class AcornType { Common = 0, Rare = 1, Golden = 2 };

template <>
struct EnumInfo<AcornStatus> {
    static constexpr std::pair<AcornStatus, std::string_view> members[] = {
        {AcornStatus::Empty, "Empty"},
        {AcornStatus::NewAcorn, "NewAcorn"},
        {AcornStatus::Hatching, "Hatching"},
        {AcornStatus::Hatched, "Hatched"}};
};
template <>
struct EnumInfo<AcornType> {
    static constexpr std::pair<AcornType, std::string_view> members[] = {
        {AcornType::Common, "Common"}, {AcornType::Rare, "Rare"}, {AcornType::Golden, "Golden"}};
};

// ---- authored ----------------------------------------------------------------------------------

// One possible reward of an opened acorn; the amount is one of `quantities`, drawn uniformly.
struct AcornReward : Weightable {
    ItemType itemType = ItemType::Bean;
    std::vector<int> quantities;

    template <class V>
    void Visit(V& v) {
        Weightable::Visit(v);
        v("itemType", itemType);
        v("quantities", quantities);
    }
};

// One acorn kind; its weight is its chance of being carried by the acorn bee.
struct AcornInfo : Weightable {
    AcornType acornType = AcornType::Common;
    int timeToHatch = 0;  // seconds
    std::vector<AcornReward> rewards;
    std::string icon;   // the oak in the detail popup, two layers
    std::string icon1;
    std::string iconOnMainScreen;

    // Opening it: a reward by weight, then one of that reward's amounts uniformly (in that order of
    // draws); none when the kind has no reward or the reward no amount.
    std::optional<ItemData> DrawReward(Random& random) const;
    // The chance (0..1) of each thing opening it gives, a kind and an amount, in the order they first
    // come in the rewards (the same kind and amount from two rewards is one entry).
    std::vector<std::pair<ItemData, double>> RewardOdds() const;

    template <class V>
    void Visit(V& v) {
        Weightable::Visit(v);
        v("acornType", acornType);
        v("timeToHatch", timeToHatch);
        v("rewards", rewards);
        v("icon", icon);
        v("icon1", icon1);
        v("iconOnMainScreen", iconOnMainScreen);
    }
};

struct AcornInfos {
    std::vector<AcornInfo> acornInfos;     // one per acorn kind
    std::vector<int> priceToUnlockSlot;    // gold fish, indexed by the number of open slots minus 1
    int priceOpenPer90Second = 2;          // beans per started 90 s of hatching left
    int limitWatchVideoToOpenPerDay = 3;
    int delayWatchVideoToOpen = 1800;      // seconds between two video marks

    template <class V>
    void Visit(V& v) {
        v("acornInfos", acornInfos);
        v("priceToUnlockSlot", priceToUnlockSlot);
        v("priceOpenPer90Second", priceOpenPer90Second);
        v("limitWatchVideoToOpenPerDay", limitWatchVideoToOpenPerDay);
        v("delayWatchVideoToOpen", delayWatchVideoToOpen);
    }

    // The first kind of this type, or none.
    const AcornInfo* Find(AcornType type) const;
    // Beans to open an acorn now with `secondsLeft` of hatching left: priceOpenPer90Second per started
    // 90 s (1 to 90 s one step, 91 to 180 s two). Never below 0, and capped instead of overflowing.
    int OpenNowPrice(int secondsLeft) const;
};

// ---- saved -------------------------------------------------------------------------------------

struct AcornSlotData {
    bool isUnlocked = false;
    bool canSpeedUpWithVideo = false;  // this acorn is the one a video may open early
    AcornStatus status = AcornStatus::Empty;
    AcornType acorn = AcornType::Common;
    DateTime endTime;  // unbiased time at which hatching ends

    template <class V>
    void Visit(V& v) {
        v("isUnlocked", isUnlocked);
        v("canSpeedUpWithVideo", canSpeedUpWithVideo);
        v("status", status);
        v("acorn", acorn);
        v("endTime", endTime);
    }

    const AcornInfo* info(const AcornInfos& kinds) const { return kinds.Find(acorn); }
    const AcornInfo* info() const;  // from the game's content
    // Empties the slot after its acorn was opened or thrown away; the type and the lock stay.
    void ResetData(DateTime unbiasedNow);
    void ResetData();

    // Whole seconds from `unbiasedNow` to endTime (below 0 once it has passed), as the countdowns
    // show them: rounded up on their first pass, down on later ones; held within the int range.
    enum class Rounding { Up, Down };
    int SecondsToHatch(DateTime unbiasedNow, Rounding rounding) const;
};

struct AcornStoreData {
    static constexpr int maxNumberOfHatchingOak = 40;

    AcornSlotData slot1;
    AcornSlotData slot2;
    AcornSlotData slot3;
    AcornSlotData slot4;
    DateTime nextWatchVideoToOpenAcornTime;
    DateTime currentDate;  // the unbiased day the video counter belongs to
    int countWatchVideoToOpenAcorn = 0;

    template <class V>
    void Visit(V& v) {
        v("slot1", slot1);
        v("slot2", slot2);
        v("slot3", slot3);
        v("slot4", slot4);
        v("nextWatchVideoToOpenAcornTime", nextWatchVideoToOpenAcornTime);
        v("currentDate", currentDate);
        v("countWatchVideoToOpenAcorn", countWatchVideoToOpenAcorn);
    }

    // A new game: four empty slots, the first open.
    void Init();
    // After a load: the first slot is always open (a save without its acorn record, or a damaged
    // one, would otherwise leave four slots that never open).
    void RepairAfterLoad();
    // The four slots in screen order; pointers into this record.
    std::array<AcornSlotData*, 4> slots();
    std::array<const AcornSlotData*, 4> slots() const;

    bool canAdd() const;
    // Puts the acorn in the first open empty slot and starts hatching it; returns the slot index (0 to
    // 3), or 0 without change when no slot has room (so callers ask canAdd first).
    int AddAcorn(AcornType acornType, const AcornInfos& kinds, DateTime unbiasedNow);
    int AddAcorn(AcornType acornType);
    // A new acorn starts hatching; any other status is left alone.
    void HatchAcorn(int index, const AcornInfos& kinds, DateTime unbiasedNow);
    void HatchAcorn(int index);
    // Acorns whose hatching ended strictly before now are hatched.
    void ReCalculateHatchTime(DateTime unbiasedNow);
    void ReCalculateHatchTime();
    // The daily mark of one hatching common acorn that a video may open early: only while no open slot
    // is empty, one at a time, once per delayWatchVideoToOpen and below the day's video limit.
    void RefreshWatchVideoToOpenAcornTime(const AcornInfos& kinds, DateTime unbiasedNow, Random& random);
    void RefreshWatchVideoToOpenAcornTime();

    // The acorn the acorn bee brings when no open slot has room: hatching from now, in no slot (locked,
    // so it reads as having none), kept by nobody once its popup closes.
    static AcornSlotData TemporaryAcorn(AcornType acornType, const AcornInfos& kinds, DateTime unbiasedNow);

    int numberOfHatchingAcorn() const { return CountStatus(AcornStatus::Hatching); }
    int numberOfNewAcorn() const { return CountStatus(AcornStatus::NewAcorn); }
    bool canHatch() const { return numberOfHatchingAcorn() < maxNumberOfHatchingOak && numberOfNewAcorn() > 0; }

private:
    int CountStatus(AcornStatus status) const;
};

}  // namespace mossle
