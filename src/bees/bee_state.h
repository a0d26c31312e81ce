#pragma once
// The bees the player owns, the three summoning slots, the flying bees they have summoned and not yet
// caught, the acorn-carrying bee's wait and Zez's stored settings; with the authored bee kinds.
//
// Rules: BeeDatas is a plain saved record held by the state root under "beeDatas"; its fields are the
// save keys, declared once in Visit. Operations run on the main thread. Times are local wall-clock
// date-times read from the running game's device clock (Zez's end from its unbiased clock), random draws
// from its generator (records/running_game.h). Operations that need authored values or the clock take
// them as arguments, so tests can hand in any content and any "now"; the overloads without them read the
// running game's content and clock once. The flying-bee timers catch up whenever they are
// recalculated: nothing runs while the game is closed.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/date_time.h"
#include "platform/random.h"
#include "records/shared_records.h"

namespace mossle {

// ---- authored ----------------------------------------------------------------------------------

// One bee kind: its name and its two picture layers.
struct BeeInfo {
    int id = 0;
    std::string beeName;  // shown through the term "Bee/" + beeName
    int maxLevel = 0;     // a bee given by kind is no longer offered from this level on
    std::string icon1;
    std::string icon2;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("beeName", beeName);
        v("maxLevel", maxLevel);
        v("icon1", icon1);
        v("icon2", icon2);
    }
};

struct BeeInfos {
    std::vector<BeeInfo> beeInfos;  // every bee kind; kind 0 is the starting bee
    int maxBee = 5;                 // uncaught summoned bees per slot
    int timeToSummon1Bee = 0;       // nothing reads it
    BeeInfo beeWithOakInfo;         // the looks of the acorn-carrying bee
    int timeToSummonBeeWithOak = 0; // seconds from one acorn-carrying bee to the next
    std::vector<std::string> zezSkins;             // one per skin of Zez, in skin order
    std::vector<std::string> beeAutoInfoZezSkins;  // Zez's skin pictures in its information popup
    std::vector<std::string> zezButtonSkins;       // nothing reads it
    int timeZezAvailable = 600;                    // seconds of Zez that a video gives

    template <class V>
    void Visit(V& v) {
        v("beeInfos", beeInfos);
        v("maxBee", maxBee);
        v("timeToSummon1Bee", timeToSummon1Bee);
        v("beeWithOakInfo", beeWithOakInfo);
        v("timeToSummonBeeWithOak", timeToSummonBeeWithOak);
        v("zezSkins", zezSkins);
        v("beeAutoInfoZezSkins", beeAutoInfoZezSkins);
        v("zezButtonSkins", zezButtonSkins);
        v("timeZezAvailable", timeZezAvailable);
    }

    // The first kind with this id, or none.
    const BeeInfo* Find(int id) const;
};

// What a new bee of one rank may be.
struct BeeRandomInfo {
    RandomOakRarity rarity = RandomOakRarity::S;
    int timeMin = 0;  // inclusive bounds of a new bee's summon period, in seconds
    int timeMax = 0;
    std::vector<ItemType> bonusTypes;  // candidates; a new bee keeps all or all but one
    int weightFish = 0;                // nothing reads it
    int weightBean = 0;                // nothing reads it
    std::string rarityIcon;

    template <class V>
    void Visit(V& v) {
        v("rarity", rarity);
        v("timeMin", timeMin);
        v("timeMax", timeMax);
        v("bonusTypes", bonusTypes);
        v("weightFish", weightFish);
        v("weightBean", weightBean);
        v("rarityIcon", rarityIcon);
    }
};

// The random oak's bee table, with the hive's prices and capacity.
struct BeeRandomOakInfo {
    std::vector<BeeRandomInfo> beeRandomInfo;  // one per rank
    int sellPrice = 0;                         // beans per bee sold
    int priceUnlockSlot1Bean = 0;
    int priceUnlockSlot2Fish = 0;
    int maxSlotInInventory = 99;  // most owned bees

    template <class V>
    void Visit(V& v) {
        v("beeRandomInfo", beeRandomInfo);
        v("sellPrice", sellPrice);
        v("priceUnlockSlot1Bean", priceUnlockSlot1Bean);
        v("priceUnlockSlot2Fish", priceUnlockSlot2Fish);
        v("maxSlotInInventory", maxSlotInInventory);
    }

    // The first row of this rank, or none.
    const BeeRandomInfo* Find(RandomOakRarity rarity) const;
};

// A new bee keeps all of its rank's bonus types, or loses one of them: a draw of kNewBeeBonusDraw
// values of which the first kNewBeeLosesBonus lose one (each entry as likely); a rank with a single type
// keeps it.
inline constexpr int kNewBeeBonusDraw = 3;
inline constexpr int kNewBeeLosesBonus = 2;
// The chance (0..1) of what a new bee of this rank loses: ItemType::None for nothing, else the type lost
// (the same type listed twice is one entry), types in the row's order.
std::vector<std::pair<ItemType, double>> NewBeeBonusOdds(const BeeRandomInfo& row);

// ---- saved -------------------------------------------------------------------------------------

struct BeeDatas;

// What catching a flying bee gives: one of its bonus types by weight, a bean 1 and any other type 5;
// each entry is its own candidate, so a type listed twice has twice the chance.
struct BeeCatchBonus : Weightable {
    ItemType type = ItemType::None;
};
std::vector<BeeCatchBonus> BeeCatchBonuses(const std::vector<ItemType>& bonusTypes);
// The chance (0..1) of each type a catch gives, types in the order they first come.
std::vector<std::pair<ItemType, double>> BeeCatchOdds(const std::vector<ItemType>& bonusTypes);

// An owned bee.
struct BeeData {
    int autoGeneratedId = 0;  // 0 for a bee given by kind
    int infoId = 0;
    int timeDelay = 0;  // seconds between two summons while it sits in a slot
    std::vector<ItemType> bonusTypes;
    RandomOakRarity rarity = RandomOakRarity::S;
    bool isNew = false;
    int level = 0;  // of a bee given by kind
    int exp = 0;

    template <class V>
    void Visit(V& v) {
        v("autoGeneratedId", autoGeneratedId);
        v("infoId", infoId);
        v("timeDelay", timeDelay);
        v("bonusTypes", bonusTypes);
        v("rarity", rarity);
        v("isNew", isNew);
        v("level", level);
        v("exp", exp);
    }

    const BeeInfo* info(const BeeInfos& kinds) const { return kinds.Find(infoId); }
    const BeeInfo* info() const;  // from the game's content
    bool isSelected(const BeeDatas& bees) const;
};

// A flying bee that a slot summoned and the player has not caught yet.
struct BeeSummonedData {
    int autoGeneratedId = 0;
    int infoId = 0;     // looks like the bee that summoned it
    int slotIndex = 0;  // 0, 1 or 2
    std::vector<ItemType> bonusTypes;

    template <class V>
    void Visit(V& v) {
        v("autoGeneratedId", autoGeneratedId);
        v("infoId", infoId);
        v("slotIndex", slotIndex);
        v("bonusTypes", bonusTypes);
    }

    const BeeInfo* info(const BeeInfos& kinds) const { return kinds.Find(infoId); }
    const BeeInfo* info() const;  // from the game's content
};

struct BeeDatas {
    static constexpr int defaultBeeId = 0;  // kind of the starting bee
    // A slot's timer holds this while the slot is stopped at its cap (compared by exact equality).
    static constexpr DateTime zeroTime = DateTime::FromTicks(621'355'968'000'000'000);  // 1970-01-01
    static constexpr int kSlotCount = 3;
    static constexpr int kEmptySlotPeriod = 15;

    int autoGeneratedIdOfBeeData = 0;  // last id handed to an owned bee
    std::vector<BeeData> beeDatas;     // owned bees, in order of acquisition
    std::vector<int> beeCollected;     // kinds ever obtained, each once
    bool isBeeSlot1Unlocked = false;
    bool isBeeSlot2Unlocked = false;
    std::optional<std::vector<int>> equipedBeeIds = std::vector<int>{0, 0, 0};  // per slot; 0 empty
    int autoGeneratedId = 0;  // last id handed to a summoned bee
    std::vector<BeeSummonedData> beeSummonedDatas;
    bool isBeeWithOakAvailable = false;
    DateTime timeToSummonBeeWithOak;
    bool zezAvailable = false;
    DateTime timeToShowBeeAutoPopup;
    DateTime timeZezFinish;
    int currentZezSkin = 0;
    bool zezMusicOn = true;
    std::optional<std::vector<float>> zezMusicVolumes;  // one volume per Zez track
    int currentZezMusic = 0;
    DateTime timeToSummonBee1;
    DateTime timeToSummonBee2;
    DateTime timeToSummonBee3;

    // Summon timers start at now and the Zez offer 3 s from now (device clock; minimum without one).
    BeeDatas();

    template <class V>
    void Visit(V& v) {
        v("autoGeneratedIdOfBeeData", autoGeneratedIdOfBeeData);
        v("beeDatas", beeDatas);
        v("beeCollected", beeCollected);
        v("isBeeSlot1Unlocked", isBeeSlot1Unlocked);
        v("isBeeSlot2Unlocked", isBeeSlot2Unlocked);
        v("equipedBeeIds", equipedBeeIds);
        v("autoGeneratedId", autoGeneratedId);
        v("beeSummonedDatas", beeSummonedDatas);
        v("isBeeWithOakAvailable", isBeeWithOakAvailable);
        v("timeToSummonBeeWithOak", timeToSummonBeeWithOak);
        v("zezAvailable", zezAvailable);
        v("timeToShowBeeAutoPopup", timeToShowBeeAutoPopup);
        v("timeZezFinish", timeZezFinish);
        v("currentZezSkin", currentZezSkin);
        v("zezMusicOn", zezMusicOn);
        v("zezMusicVolumes", zezMusicVolumes);
        v("currentZezMusic", currentZezMusic);
        v("timeToSummonBee1", timeToSummonBee1);
        v("timeToSummonBee2", timeToSummonBee2);
        v("timeToSummonBee3", timeToSummonBee3);
    }

    // A new game (and the repair of a save from before bees had summon delays): the starting bee alone,
    // in slot 0. Collected kinds, uncaught bees, id counters and slot unlocks stay.
    void Init(int zezTrackCount, DateTime now);
    void Init(int zezTrackCount);
    void Init();  // with one Zez volume per track of the game's sound collection
    // The rules applied once after a save is read: repair missing or outdated bees and Zez volumes, and
    // restart the summon timers, so time spent closed earns one bee per occupied slot and no more.
    // Outdated means the first bee with an id above 0 has no summon delay: bees given by kind (id 0,
    // delay 0) can come first once the starting bee is sold and are no sign of an old save.
    void RepairAfterLoad(int zezTrackCount, DateTime now);
    void RepairAfterLoad(int zezTrackCount);
    void RepairAfterLoad();
    bool IsFromBeforeSummonDelays() const;

    // A new bee of a rank, not yet owned.
    static BeeData GenerateNewBee(RandomOakRarity rarity, const BeeInfos& kinds, const BeeRandomOakInfo& table,
                                  Random& random);
    // The same from the game's content and random source.
    static BeeData GenerateNewBee(RandomOakRarity rarity);
    // Owns the bee (new id, kind collected); returns the stored bee, valid until the list changes.
    BeeData& AddBee(BeeData bee);
    // A bee given by kind: the first of that kind gains experience, or a level-1 bee of it is added.
    void AddBee(int beeId);

    // Summon periods of slots 0, 1 and 2 in seconds: the slotted bee's delay, 15 for an empty slot.
    int timeFor1Water1() const { return SlotPeriod(0); }
    int timeFor1Water2() const { return SlotPeriod(1); }
    int timeFor1Water3() const { return SlotPeriod(2); }
    int SlotPeriod(int slot) const;
    DateTime& SlotTimer(int slot);

    // Summons one bee per whole period passed in each occupied slot, up to maxBee uncaught per slot.
    // A timer due exactly at `now` is not due yet; one more than a period ahead (the device clock was
    // set back, a faster bee took the slot) starts again at now + one period without summoning.
    void ReCaculateBee(int maxBee, DateTime now);
    void ReCaculateBee(int maxBee);
    void ReCaculateBee() { ReCaculateBee(maxBee()); }
    int maxBee() const;  // the game's cap of uncaught bees per slot
    void ReCaculateBee1(int maxBee, DateTime now) { ReCaculateSlot(0, maxBee, now); }
    void ReCaculateBee2(int maxBee, DateTime now) { ReCaculateSlot(1, maxBee, now); }
    void ReCaculateBee3(int maxBee, DateTime now) { ReCaculateSlot(2, maxBee, now); }
    // A flying bee was caught; a slot stopped at its cap starts again with a full period.
    void ConsumeSummonedBee(const BeeSummonedData& caught, DateTime now);
    void ConsumeSummonedBee(const BeeSummonedData& caught);
    // The first usable slot without a bee, or -1.
    int GetFreeSelectedBeeIndex() const;
    // Puts an owned bee in a slot; its timer restarts with the new bee's period. Not for emptying a
    // slot: taking a bee out leaves the slot's timer as it stands, which this would restart.
    void PlaceBeeInSlot(int slot, int beeAutoGeneratedId, DateTime now);
    void PlaceBeeInSlot(int slot, int beeAutoGeneratedId);

    // The acorn-carrying bee becomes due once now is strictly later than its time. A time more than
    // `waitSeconds` ahead (the clock went back) is pulled back to now plus that wait.
    void ReCaculateBeeWithAcorn(DateTime now, int waitSeconds);
    void ReCaculateBeeWithAcorn();  // the device clock and the authored wait
    void ConsumeBeeWithAcorn(int timeToSummonBeeWithOakSeconds, DateTime now);
    void ConsumeBeeWithAcorn(int timeToSummonBeeWithOakSeconds);
    void ConsumeBeeWithAcorn();  // waits the game's authored time

    void RefreshZezData(DateTime unbiasedNow);
    void RefreshZezData();
    void ZezAvailableStart(DateTime end);
    void ZezAvailableEnd();
    // A stored end of Zez's time leaves at most `zezSeconds` from now, and the offer waits at most until
    // the next day's start (or `zezSeconds`, when later): times from a clock that was set far ahead.
    void LimitZezTimes(DateTime unbiasedNow, int zezSeconds);
    // The skin shown: none for an index the content has no skin for.
    const std::string* ZezSkin(const std::vector<std::string>& skins) const;

    // The owned bee with this id (ids above 0 only), or none.
    BeeData* FindOwnedBee(int beeAutoGeneratedId);
    const BeeData* FindOwnedBee(int beeAutoGeneratedId) const;
    int equipedBeeId(int slot) const;

private:
    void ReCaculateSlot(int slot, int maxBee, DateTime now);
};

}  // namespace mossle
