#include "plants/plant_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {
int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Row `level` of `rows`, or the nearest end when the level lies outside; none for an empty list.
template <class Row>
const Row* RowAtLevel(const std::vector<Row>& rows, int level) {
    if (rows.empty()) return nullptr;
    return &rows[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(rows.size()) - 1))];
}

// Seconds until the next unit. A refill time of 0 would divide by zero in the catch-up and a negative
// one would take water away: below one second it counts as one.
int RefillSeconds(const WaterData& water) { return std::max(1, water.timeFor1Water()); }
}  // namespace

// ---- PlantInfo -----------------------------------------------------------------------------------------

bool PlantInfo::HasWaterPot(WaterPot pot) const {
    return std::find(waterPots.begin(), waterPots.end(), pot) != waterPots.end();
}

std::string PlantInfo::plantName() const { return RunningGame::Translate("Plant/" + plantNameTerm); }
std::string PlantInfo::note() const { return RunningGame::Translate("Plant/" + noteTerm); }

int PlantInfo::levelEvolution() const {
    int level = 0;
    // The content keeps the links acyclic; the bound only stops a faulty file from hanging the game.
    size_t bound = RunningGame::Content().plantInfos.plantInfos.size();
    for (const PlantInfo* form = PreviousEvolutionForm(); form && static_cast<size_t>(level) < bound;
         form = form->PreviousEvolutionForm())
        ++level;
    return level;
}

std::vector<const PlantInfo*> PlantInfo::GetNextEvolutionOfPlant() const {
    std::vector<const PlantInfo*> forms;
    for (auto& form : RunningGame::Content().plantInfos.plantInfos)
        if (form.previousId == id) forms.push_back(&form);
    return forms;
}

std::vector<const PlantInfo*> PlantInfo::NextEvolutionForms() const {
    std::vector<const PlantInfo*> forms;
    for (int next : nextEvolutionForms)
        if (const PlantInfo* form = RunningGame::Content().plantInfos.Find(next)) forms.push_back(form);
    return forms;
}

const PlantInfo* PlantInfo::PreviousEvolutionForm() const {
    return previousEvolutionForm ? RunningGame::Content().plantInfos.Find(*previousEvolutionForm) : nullptr;
}

const PlantInfo* PlantInfos::Find(int id) const {
    for (auto& form : plantInfos)
        if (form.id == id) return &form;
    return nullptr;
}

// ---- PlantData -----------------------------------------------------------------------------------------

const PlantInfo* PlantCollectedData::info() const { return RunningGame::Content().plantInfos.Find(id); }

const PlantInfo* PlantData::info() const { return RunningGame::Content().plantInfos.Find(plantId); }

int PlantData::MaxHeart(WaterPot curremtPotId) const {
    const GameContent& content = RunningGame::Content();
    if (curremtPotId == WaterPot::None) {
        for (auto& row : content.evolveInfos)
            if (row.minHarvestCount == 0) return row.requireHeart1;
        return 0;
    }
    const std::vector<int>& family = content.PlantIdsOf(curremtPotId);
    int harvested = 0;
    for (auto& entry : plantCollectedDatas)
        if (entry.harvest > 0 && std::find(family.begin(), family.end(), entry.id) != family.end()) ++harvested;

    const EvolveInfo* row = nullptr;
    for (auto& candidate : content.evolveInfos) {
        if (candidate.potType == static_cast<int>(curremtPotId) && candidate.minHarvestCount <= harvested &&
            harvested <= candidate.maxHarvestCount) {
            row = &candidate;
            break;
        }
    }
    if (!row) return 0;

    int depth = 0;
    size_t bound = content.plantInfos.plantInfos.size();
    for (const PlantInfo* form = content.plantInfos.Find(plantId);
         form && form->previousId != 0 && static_cast<size_t>(depth) <= bound;
         form = content.plantInfos.Find(form->previousId))
        ++depth;
    if (depth == 0) return row->requireHeart1;
    if (depth == 1) return row->requireHeart2;
    return 1;
}



bool PlantData::canWatering(WaterPot curremtPotId) const {
    const PlantInfo* form = info();
    if (form && !form->nextEvolutionForms.empty()) return true;
    return heart < static_cast<float>(MaxHeart(curremtPotId));
}

int PlantData::HarvestCount() const {
    int64_t total = 0;
    for (auto& entry : plantCollectedDatas) total += entry.harvest;
    return ClampToInt(total);
}

void PlantData::AddPlantCollected(int id, int harvest) {
    auto it = std::find_if(plantCollectedDatas.begin(), plantCollectedDatas.end(),
                           [id](const PlantCollectedData& entry) { return entry.id == id; });
    if (it == plantCollectedDatas.end()) {
        PlantCollectedData entry;
        entry.id = id;
        plantCollectedDatas.push_back(entry);
        it = plantCollectedDatas.end() - 1;
    }
    it->harvest = ClampToInt(static_cast<int64_t>(it->harvest) + harvest);
}

void PlantData::Reset() {
    plantId = 1;
    heart = 0;
    waterPotsUsed.clear();
}

// ---- pots and houses -----------------------------------------------------------------------------------

const WaterPotInfo* PotData::info() const { return RunningGame::Content().FindPotInfo(potId); }

void PotDatas::Init() {
    curremtPotId = WaterPot::None;
    unlockedPots = {PotData{WaterPot::Grass, true}, PotData{WaterPot::Fruit, false}};
}

const WaterPotInfo* PotDatas::CurrentWaterPotInfo() const {
    return curremtPotId == WaterPot::None ? nullptr : RunningGame::Content().FindPotInfo(curremtPotId);
}

const HouseInfo* HouseData::info() const { return RunningGame::Content().FindHouseInfo(houseType); }

void HouseDatas::Init() {
    curremtHouseId = HouseType::House1;
    houses = {HouseData{HouseType::House1, true, 0}, HouseData{HouseType::House2, false, 0}};
}

// ---- water ---------------------------------------------------------------------------------------------

DateTime WaterData::zeroTime() { return *DateTime::FromParts(1970, 1, 1); }

const WaterInfo& WaterData::info() const { return RunningGame::Content().waterInfo; }

int WaterData::maxWater() const {
    const WaterMaxInfo* row = RowAtLevel(info().waterMaxInfos, maxWaterLevel);
    return row ? row->maxWater : 0;
}

int WaterData::timeFor1Water() const {
    const WaterRefillInfo* row = RowAtLevel(info().waterRefillInfos, refillSpeedLevel);
    return row ? row->refillTime : 0;
}

void WaterData::ReCaculateWater(DateTime now) {
    const int cap = maxWater();
    const int interval = RefillSeconds(*this);
    const int64_t intervalTicks = interval * DateTime::kTicksPerSecond;
    // Each pass either stops or catches up the units due (at most a million, so the stock cannot
    // overflow), and a pass that does not reach the cap leaves the next unit ahead of now.
    for (;;) {
        if (water >= cap) {
            timeToRegainWater = zeroTime();  // water above the cap is never taken away
            return;
        }
        if (timeToRegainWater == zeroTime()) {
            timeToRegainWater = now.AddSeconds(interval);
            return;
        }
        if (timeToRegainWater - now > TimeSpan{intervalTicks}) {  // more than one interval ahead
            timeToRegainWater = now.AddSeconds(interval);
            return;
        }
        if (now <= timeToRegainWater) return;
        // The unit due at timeToRegainWater itself and one per whole interval after it. Counted in
        // ticks, so k × interval never exceeds the time elapsed plus one interval.
        const int64_t elapsedTicks = (now - timeToRegainWater).ticks;
        const int64_t k = std::min<int64_t>(elapsedTicks / intervalTicks, 1'000'000) + 1;
        water = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(water) + k, cap));
        timeToRegainWater = timeToRegainWater.AddTicks(k * intervalTicks);
    }
}

void WaterData::ReCaculateWater() { ReCaculateWater(RunningGame::UnbiasedNow()); }

bool WaterData::NextUnitWithinAnInterval(DateTime now) const {
    return timeToRegainWater > now && timeToRegainWater - now <= TimeSpan{RefillSeconds(*this) * DateTime::kTicksPerSecond};
}

void WaterData::ConsumeStamina(int quantity, DateTime now) {
    if (quantity <= 0) return;
    // Callers pour only while there is water; a stock that cannot go negative keeps it that way.
    water = static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(water) - quantity));
    if (timeToRegainWater == zeroTime()) timeToRegainWater = now.AddSeconds(RefillSeconds(*this));
}

void WaterData::ConsumeStamina(int quantity) { ConsumeStamina(quantity, RunningGame::UnbiasedNow()); }

}  // namespace mossle
