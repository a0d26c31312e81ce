#pragma once
// How water becomes hearts, beans and evolution: what the kit's Watering does to the plant, one unit
// of water at a time.
//
// Rules: these functions change only the plant record (hearts, form, collection) and say what happened;
// Watering reports the missions the result names and tells the screens (heart bar, bursts of beans, the
// cat's laugh, the evolution animation) through its listeners, in the order of its routine. Hearts are
// 32-bit floats added one unit at a time, so the crossings of whole hearts fall where the game counts
// them (the second at unit 61 with 30 waterings per heart). The water pot in use, the authored forms
// and the random source are arguments; MaxHeart and canWatering read the thresholds from the content as
// the plant record always does. Several routines may pour at once (the can, Zez, a reward): each call
// reads the plant afresh. Main thread only.

#include <utility>
#include <vector>

#include "platform/random.h"
#include "plants/plant_state.h"

namespace mossle {

// ---- one watering, everywhere ----------------------------------------------------------------------

// Waterings one heart takes with the outfit worn: the authored count lowered by the outfit's heart
// bonus, never below one. A bonus below 0 (only a hand-edited save holds one) counts as 0, so a worn
// outfit never makes hearts dearer. Pouring, AddItem(Heart) and the acorn's heart reward all use it.
int WaterFor1Heart(int numberOfWaterFor1Heart, int outfitHeartBonus);
// Hearts one unit of water adds: 1 / waterFor1Heart in single precision.
float HeartsPerWater(int waterFor1Heart);
// Waterings that pay `hearts` hearts (the acorn's heart reward): hearts × waterFor1Heart, held within int.
int WateringsForHearts(int hearts, int waterFor1Heart);

// ---- pouring ----------------------------------------------------------------------------------------

// Notes that `pot` poured on the plant: appended to waterPotsUsed on its first unit (None is never noted).
void AddWaterPotUsed(PlantData& plant, WaterPot pot);

// What one unit of water did. The can acts on it in this order:
//   springBeans: five bursts of beans, 0.25 s apart;
//   full:        the cat laughs for long; with evolves, report EvolvePlant, send Zez to rest, run
//                EvolvePlant and go on unless the plant can no longer be watered;
//   heartUp:     (only when not full) report HeartUp, the plant's heart-up effect, a short laugh;
//   readyToHarvest: show the hint that the plant can be dragged up, and stop pouring.
struct AddWaterResult {
    bool heartUp = false;         // a growing form gained a whole heart without filling up
    bool springBeans = false;     // a final form gained a whole heart
    bool full = false;            // the hearts reached MaxHeart
    bool evolves = false;         // full, and the form has next forms: EvolvePlant comes next
    bool readyToHarvest = false;  // a final form that is full: it can no longer be watered
};

// Adds one unit's hearts (`heartsPerWater`) to the plant and says what that did, with `curremtPotId`
// the water pot in use (it sets MaxHeart).
AddWaterResult AddWaterUnit(PlantData& plant, WaterPot curremtPotId, float heartsPerWater);

// ---- evolving ---------------------------------------------------------------------------------------

// The chance of each rarity among the next forms: Common 55, Rare 34, Epic 5, anything rarer 1.
float RarityWeight(Rarity rarity);

// The next forms the plant may become: those whose water pots all poured on it (a form listing none
// always may). Hearts given by a reward before any drop was poured leave waterPotsUsed empty: the pot in
// use then counts as used. When no next form fits, every next form may, so the plant never stalls.
// Ids the content lacks are skipped; list order is kept.
std::vector<const PlantInfo*> NextFormCandidates(const PlantData& plant, WaterPot curremtPotId,
                                                 const PlantInfos& plantInfos);

// The chance (0..1) of each next form EvolvePlant may pick now, in NextFormCandidates order.
std::vector<std::pair<const PlantInfo*, double>> NextFormOdds(const PlantData& plant, WaterPot curremtPotId,
                                                              const PlantInfos& plantInfos);

// What an evolution did. `form` is none only when the content gives the form no next form at all; the
// plant is then left as it was and the can stops pouring.
struct EvolveResult {
    const PlantInfo* form = nullptr;  // the form the plant became
    bool finalForm = false;           // it has no next forms: beans from now on, then harvest
    bool newPlant = false;            // a final form reached for the first time: now in the collection,
                                      // marked new (the new-plant effect and photo offer); else a known one
};

// Turns the plant into one of its next forms, picked by rarity weight among NextFormCandidates; the hearts
// restart at 0. A final form reached for the first time enters the collection with harvest 0.
EvolveResult EvolvePlant(PlantData& plant, WaterPot curremtPotId, const PlantInfos& plantInfos, Random& random);

}  // namespace mossle
