#pragma once
// The plant on the sill, the water pots, the houses and the water stock (saved), and the authored plant
// forms, evolution thresholds, water pots, houses and water levels they are measured against.
//
// Saved records list their keys in file order through Visit and keep the defaults a new game starts
// with; Init adds what a new game needs beyond them. Authored records are read from the running game's
// content (records/running_game.h) and every lookup takes the first match in list order, or none.
// Current times come from the running game's unbiased clock; the overloads taking `now` let callers and
// tests pass it in. MaxHeart and canWatering depend on the water pot in use, which lives beside the
// plant in the state root: they take it, and the state root offers the forms that read it there.

#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "records/shared_records.h"

namespace mossle {

enum class HouseType { House1 = 0, House2 = 1 };
template <>
struct EnumInfo<HouseType> {
    static constexpr std::pair<HouseType, std::string_view> members[] = {{HouseType::House1, "House1"},
                                                                         {HouseType::House2, "House2"}};
};

// ---- authored ----------------------------------------------------------------------------------------

// One plant form. Evolution links are written as plant ids.
struct PlantInfo {
    std::vector<WaterPot> waterPots;  // the pots that must all have poured on a plant to reach this form
    int id = 0;                       // 1 is the seed
    std::string plantNameTerm;
    Rarity rarity = Rarity::Common;
    int previousId = 0;               // 0 for the seed
    std::string cat;
    std::string catVisitInfor;
    std::string noteTerm;
    std::string icon1;
    std::optional<std::string> icon2;
    std::vector<int> nextEvolutionForms;         // ids of the forms it can become; empty for a final form
    std::optional<int> previousEvolutionForm;    // id of the form it grows from; none for the seed
    std::optional<std::string> source;           // web address opened from the dex note

    template <class V>
    void Visit(V& v) {
        v("waterPots", waterPots);
        v("id", id);
        v("plantNameTerm", plantNameTerm);
        v("rarity", rarity);
        v("previousId", previousId);
        v("cat", cat);
        v("catVisitInfor", catVisitInfor);
        v("noteTerm", noteTerm);
        v("icon1", icon1);
        v("icon2", icon2);
        v("nextEvolutionForms", nextEvolutionForms);
        v("previousEvolutionForm", previousEvolutionForm);
        v("source", source);
    }

    bool isFinalForm() const { return nextEvolutionForms.empty(); }
    bool HasWaterPot(WaterPot pot) const;
    std::string plantName() const;  // "Plant/" + plantNameTerm, translated
    std::string note() const;       // "Plant/" + noteTerm, translated
    // Steps through previousEvolutionForm back to a form without one (seed 0).
    int levelEvolution() const;
    // Every authored form whose previousId is this id, in list order.
    std::vector<const PlantInfo*> GetNextEvolutionOfPlant() const;
    std::vector<const PlantInfo*> NextEvolutionForms() const;
    const PlantInfo* PreviousEvolutionForm() const;
};

struct PlantInfos {
    std::vector<PlantInfo> plantInfos;

    template <class V>
    void Visit(V& v) {
        v("plantInfos", plantInfos);
    }
    const PlantInfo* Find(int id) const;
};

// Hearts forms need with one water pot while that family's harvested plants number from
// minHarvestCount to maxHarvestCount (inclusive).
struct EvolveInfo {
    int potType = 0;  // a WaterPot value
    int requireHeart1 = 0;
    int requireHeart2 = 0;
    int minHarvestCount = 0;
    int maxHarvestCount = 0;

    template <class V>
    void Visit(V& v) {
        v("potType", potType);
        v("requireHeart1", requireHeart1);
        v("requireHeart2", requireHeart2);
        v("minHarvestCount", minHarvestCount);
        v("maxHarvestCount", maxHarvestCount);
    }
};

struct WaterPotInfo {
    WaterPot id = WaterPot::None;
    std::string icon;
    int plantNeeded = 0;  // collection size that unlocks it for free
    int price = 0;        // gold fish
    std::string waterMaterial;  // colour of its water stream, six hexadecimal digits

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("icon", icon);
        v("plantNeeded", plantNeeded);
        v("price", price);
        v("waterMaterial", waterMaterial);
    }
};

struct HouseInfo {
    HouseType id = HouseType::House1;
    std::string icon;
    int price = 500;  // beans

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("icon", icon);
        v("price", price);
    }
};

struct WaterMaxInfo {
    int maxWater = 0;
    int price = 0;  // beans for upgrading to this level

    template <class V>
    void Visit(V& v) {
        v("maxWater", maxWater);
        v("price", price);
    }
};

struct WaterRefillInfo {
    int refillTime = 0;  // seconds per unit of water
    int price = 0;       // beans for upgrading to this level

    template <class V>
    void Visit(V& v) {
        v("refillTime", refillTime);
        v("price", price);
    }
};

struct WaterInfo {
    std::vector<WaterMaxInfo> waterMaxInfos;
    std::vector<WaterRefillInfo> waterRefillInfos;
    int numberOfWaterFor1Heart = 30;

    template <class V>
    void Visit(V& v) {
        v("waterMaxInfos", waterMaxInfos);
        v("waterRefillInfos", waterRefillInfos);
        v("numberOfWaterFor1Heart", numberOfWaterFor1Heart);
    }
};

// ---- saved ---------------------------------------------------------------------------------------------

// One entry of the plant collection: a form ever reached as a final form.
struct PlantCollectedData {
    int id = 0;
    std::optional<std::string> imageUrl;  // full path of its photo, none without one
    int harvest = 0;
    bool didReceiveRewardForSharing = false;
    bool isNew = true;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("imageUrl", imageUrl);
        v("harvest", harvest);
        v("didReceiveRewardForSharing", didReceiveRewardForSharing);
        v("isNew", isNew);
    }
    const PlantInfo* info() const;
};

// Hearts, form and collection of the plant on the sill.
struct PlantData {
    int plantId = 1;
    float heart = 0;
    std::vector<WaterPot> waterPotsUsed;  // without repeats, in order of first use
    std::vector<PlantCollectedData> plantCollectedDatas;
    // Waterings a reward gave that have not reached the plant yet (they pour one at a time, through its
    // evolutions): a game closed meanwhile pours them when it opens again. Older saves lack it: none owed.
    int wateringsOwed = 0;

    template <class V>
    void Visit(V& v) {
        v("plantId", plantId);
        v("heart", heart);
        v("waterPotsUsed", waterPotsUsed);
        v("plantCollectedDatas", plantCollectedDatas);
        v("wateringsOwed", wateringsOwed);
    }

    void Init() {}  // a new plant is the seed with no hearts: the defaults
    const PlantInfo* info() const;
    // Hearts the current form needs: by its depth from the seed, on the evolution row of the water pot
    // in use for the number of that family's plants harvested at least once.
    int MaxHeart(WaterPot curremtPotId) const;
    // A growing form can always be watered; a final form until it is full.
    bool canWatering(WaterPot curremtPotId) const;
    // Harvests of every collected plant together (saturating: a damaged file cannot overflow it).
    int HarvestCount() const;
    // Adds `harvest` to the entry of `id`, creating the entry (new, no photo) when there is none.
    void AddPlantCollected(int id, int harvest);
    // A new seed; the collection stays.
    void Reset();
};

struct PotData {
    WaterPot potId = WaterPot::None;
    bool isUnlocked = false;

    template <class V>
    void Visit(V& v) {
        v("potId", potId);
        v("isUnlocked", isUnlocked);
    }
    const WaterPotInfo* info() const;
};

// The water pots: the one in use and every pot with its lock.
struct PotDatas {
    WaterPot curremtPotId = WaterPot::None;
    std::vector<PotData> unlockedPots;

    template <class V>
    void Visit(V& v) {
        v("curremtPotId", curremtPotId);
        v("unlockedPots", unlockedPots);
    }

    // Grass unlocked, Fruit locked, none in use (the tutorial has the player equip the first).
    void Init();
    const WaterPotInfo* CurrentWaterPotInfo() const;
};

struct HouseData {
    HouseType houseType = HouseType::House1;
    bool isUnlocked = false;
    int piece = 0;  // kept in the file; nothing reads it

    template <class V>
    void Visit(V& v) {
        v("houseType", houseType);
        v("isUnlocked", isUnlocked);
        v("piece", piece);
    }
    const HouseInfo* info() const;
};

struct HouseDatas {
    HouseType curremtHouseId = HouseType::House1;
    std::vector<HouseData> houses;

    template <class V>
    void Visit(V& v) {
        v("curremtHouseId", curremtHouseId);
        v("houses", houses);
    }

    // House1 unlocked and in use, House2 locked.
    void Init();
};

// The water stock and its refill on the clock.
struct WaterData {
    int maxWaterLevel = 0;     // index into waterMaxInfos
    int refillSpeedLevel = 0;  // index into waterRefillInfos
    int water = 0;             // may exceed the cap after a reward
    DateTime timeToRegainWater;  // when the next unit comes; zeroTime while none is counted down

    template <class V>
    void Visit(V& v) {
        v("maxWaterLevel", maxWaterLevel);
        v("refillSpeedLevel", refillSpeedLevel);
        v("water", water);
        v("timeToRegainWater", timeToRegainWater);
    }

    // "No unit is being counted down": 1970-01-01 00:00:00.
    static DateTime zeroTime();

    const WaterInfo& info() const;
    // The cap on refilled water and the seconds per unit at the current levels. A level past either
    // end of its list (a damaged file, a level the content no longer has) reads the nearest row.
    int maxWater() const;
    int timeFor1Water() const;
    // Brings the stock and the next refill time up to `now`: every unit earned since, up to the cap,
    // keeping the schedule that was running; a time more than one interval ahead (the clock went
    // back) restarts it, and water above the cap stays. A refill time below one second counts as one.
    void ReCaculateWater(DateTime now);
    void ReCaculateWater();
    // The next unit is counted down and due within one interval of `now`: the countdown may simply show
    // it. False when it is due already or lies further ahead (the clock went back): recalculate first.
    bool NextUnitWithinAnInterval(DateTime now) const;
    // Takes `quantity` units (never below an empty stock) and starts the refill countdown if none runs.
    void ConsumeStamina(int quantity, DateTime now);
    void ConsumeStamina(int quantity);
};

}  // namespace mossle
