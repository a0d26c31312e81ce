/*
 * Turns units of water into fractions of a heart, and a full plant into one of its next forms. The
 * conversion functions are plain arithmetic, while pouring and evolving write to the PlantData
 * passed in. AddWaterUnit only reports that an evolution is due; the caller must then call
 * EvolvePlant, which resets the hearts. The candidate filter is shared by the odds and the actual
 * pick, so both work from the same forms and weights.
 */
#include "plants/plant_growth_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>


namespace mossle {

// ---- one watering, everywhere ----------------------------------------------------------------------

int WaterFor1Heart(int numberOfWaterFor1Heart, int outfitHeartBonus) {
    // Subtracted in 64 bits so that extreme saved values cannot overflow. A count of 30 with bonus
    // 5 gives 25; with bonus 40 it gives -10, which the clamp raises to 1.
    const int64_t waterings = static_cast<int64_t>(numberOfWaterFor1Heart) - std::max(0, outfitHeartBonus);
    return static_cast<int>(std::clamp<int64_t>(waterings, 1, std::numeric_limits<int>::max()));
}

float HeartsPerWater(int waterFor1Heart) { return 1.0f / static_cast<float>(std::max(1, waterFor1Heart)); }

int WateringsForHearts(int hearts, int waterFor1Heart) {
    const int64_t waterings = static_cast<int64_t>(hearts) * std::max(1, waterFor1Heart);
    return static_cast<int>(
        std::clamp<int64_t>(waterings, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---- pouring ----------------------------------------------------------------------------------------

void AddWaterPotUsed(PlantData& plant, WaterPot pot) {
    if (pot == WaterPot::None) return;
    if (std::find(plant.waterPotsUsed.begin(), plant.waterPotsUsed.end(), pot) == plant.waterPotsUsed.end())
        plant.waterPotsUsed.push_back(pot);
}

AddWaterResult AddWaterUnit(PlantData& plant, WaterPot curremtPotId, float heartsPerWater) {
    // Whole hearts compared as floats: a damaged save's huge heart count cannot overflow an int.
    const float wholeBefore = std::floor(plant.heart);
    plant.heart += heartsPerWater;
    // Going from 2.99 to 3.02 moves the floor from 2 to 3 and counts; going from 3.02 to 3.05 does
    // not.
    const bool wholeHeartGained = std::floor(plant.heart) > wholeBefore;

    // A form the content lacks has no next forms, as canWatering sees it.
    const PlantInfo* form = plant.info();
    const bool finalForm = !form || form->isFinalForm();

    AddWaterResult result;
    result.springBeans = finalForm && wholeHeartGained;
    // MaxHeart is 0 when no evolution row matches, so any plant with non-negative hearts then
    // counts as full.
    result.full = plant.heart >= static_cast<float>(plant.MaxHeart(curremtPotId));
    result.evolves = result.full && !finalForm;
    // A final form still below its maximum can set this together with springBeans.
    result.heartUp = !result.full && wholeHeartGained;
    // Must follow the addition, since canWatering compares the updated hearts. It stays false for
    // a growing form, even a full one.
    result.readyToHarvest = !plant.canWatering(curremtPotId);
    return result;
}

// ---- evolving ---------------------------------------------------------------------------------------

float RarityWeight(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return 55;
        case Rarity::Rare: return 34;
        case Rarity::Epic: return 5;
        default: return 1;
    }
}

namespace {
bool Contains(const std::vector<WaterPot>& pots, WaterPot pot) {
    return std::find(pots.begin(), pots.end(), pot) != pots.end();
}

// A next form with its rarity's weight, for the shared weighted pick.
struct WeightedForm : Weightable {
    const PlantInfo* form = nullptr;
    // Reads the rarity through `f`, so the form must not be null; NextFormCandidates never yields
    // a null one.
    explicit WeightedForm(const PlantInfo* f) : Weightable(RarityWeight(f->rarity)), form(f) {}
};
}  // namespace

std::vector<const PlantInfo*> NextFormCandidates(const PlantData& plant, WaterPot curremtPotId,
                                                 const PlantInfos& plantInfos) {
    const PlantInfo* current = plantInfos.Find(plant.plantId);
    if (!current) return {};
    std::vector<const PlantInfo*> all;
    for (int id : current->nextEvolutionForms)
        if (const PlantInfo* next = plantInfos.Find(id)) all.push_back(next);

    // Works on a copy, so counting the pot in use does not write it into the saved record.
    std::vector<WaterPot> used = plant.waterPotsUsed;
    if (used.empty() && curremtPotId != WaterPot::None) used.push_back(curremtPotId);

    std::vector<const PlantInfo*> fitting;
    for (const PlantInfo* next : all) {
        // With only Grass used, a form listing Grass fits and one listing Grass and Fruit does
        // not.
        const bool fits = std::all_of(next->waterPots.begin(), next->waterPots.end(),
                                      [&](WaterPot pot) { return Contains(used, pot); });
        if (fits) fitting.push_back(next);
    }
    return fitting.empty() ? all : fitting;
}

namespace {
std::vector<WeightedForm> Weighted(const std::vector<const PlantInfo*>& candidates) {
    std::vector<WeightedForm> weighted;
    for (const PlantInfo* form : candidates) weighted.emplace_back(form);
    return weighted;
}
}  // namespace

std::vector<std::pair<const PlantInfo*, double>> NextFormOdds(const PlantData& plant, WaterPot curremtPotId,
                                                              const PlantInfos& plantInfos) {
    const std::vector<WeightedForm> weighted = Weighted(NextFormCandidates(plant, curremtPotId, plantInfos));
    const std::vector<double> chances = Weightable::Chances(weighted);
    std::vector<std::pair<const PlantInfo*, double>> odds;
    // Weighted keeps the candidates' order, so index i names the same form in both lists.
    for (size_t i = 0; i < weighted.size(); ++i) odds.emplace_back(weighted[i].form, chances[i]);
    return odds;
}

EvolveResult EvolvePlant(PlantData& plant, WaterPot curremtPotId, const PlantInfos& plantInfos, Random& random) {
    const std::vector<const PlantInfo*> candidates = NextFormCandidates(plant, curremtPotId, plantInfos);
    // Leaves before anything is changed, and keeps an empty list from reaching the pick.
    if (candidates.empty()) return {};
    const std::vector<WeightedForm> weighted = Weighted(candidates);
    // `picked` is used as a pointer to an element of `weighted`, which therefore has to stay alive
    // until the end.
    const WeightedForm* picked = Weightable::Randomize(weighted, random);

    EvolveResult result;
    result.form = picked->form;
    result.finalForm = picked->form->isFinalForm();
    // Hearts beyond the threshold are not carried over. waterPotsUsed is kept, so pots used on
    // earlier forms still count at the next evolution.
    plant.heart = 0;
    plant.plantId = picked->form->id;
    if (result.finalForm) {
        // Checked after plantId changes, because it looks for the new form, and before the entry
        // is added, which would make every form known.
        const bool known = std::any_of(plant.plantCollectedDatas.begin(), plant.plantCollectedDatas.end(),
                                       [&](const PlantCollectedData& entry) { return entry.id == plant.plantId; });
        if (!known) plant.AddPlantCollected(plant.plantId, 0);
        result.newPlant = !known;
    }
    return result;
}

}  // namespace mossle
