/*
 * Runs the life of the acorns in four saved slots, from empty through new and hatching to hatched,
 * and works out prices, rewards and odds. AddAcorn marks a slot new and hands it to HatchAcorn,
 * which sets an end time; ReCalculateHatchTime later compares that time with the clock, and
 * ResetData frees the slot. The short overloads fetch the content, clock and random source and
 * pass them on, so one call works with a single reading of the time.
 */
#include "oaks/acorn_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {

const AcornInfos& Kinds() { return RunningGame::Content().acornInfos; }

}  // namespace

// The overloads that read the game's content, the unbiased clock and the random source.
const AcornInfo* AcornSlotData::info() const { return info(Kinds()); }
void AcornSlotData::ResetData() { ResetData(RunningGame::UnbiasedNow()); }
int AcornStoreData::AddAcorn(AcornType acornType) { return AddAcorn(acornType, Kinds(), RunningGame::UnbiasedNow()); }
void AcornStoreData::HatchAcorn(int index) { HatchAcorn(index, Kinds(), RunningGame::UnbiasedNow()); }
void AcornStoreData::ReCalculateHatchTime() { ReCalculateHatchTime(RunningGame::UnbiasedNow()); }
void AcornStoreData::RefreshWatchVideoToOpenAcornTime() {
    RefreshWatchVideoToOpenAcornTime(Kinds(), RunningGame::UnbiasedNow(), RunningGame::Draws());
}

const AcornInfo* AcornInfos::Find(AcornType type) const {
    for (auto& kind : acornInfos)
        if (kind.acornType == type) return &kind;
    return nullptr;
}

// Steps are (secondsLeft - 1) / 90 + 1: 90 s gives 89 / 90 + 1 = 1 and 91 s gives 2, while 0 s
// still gives 1 because -1 / 90 truncates to 0. At 2 beans a step, 200 s is 199 / 90 + 1 = 3
// steps, so 6 beans. The 64-bit arithmetic keeps both the subtraction and the product from
// overflowing.
int AcornInfos::OpenNowPrice(int secondsLeft) const {
    // Division toward zero, as the price has always been worked out; below one step it costs nothing.
    const int64_t steps = std::max<int64_t>((int64_t{secondsLeft} - 1) / 90 + 1, 0);
    const int64_t price = steps * std::max(priceOpenPer90Second, 0);
    return static_cast<int>(std::min<int64_t>(price, std::numeric_limits<int>::max()));
}

int AcornSlotData::SecondsToHatch(DateTime unbiasedNow, Rounding rounding) const {
    const double seconds = (endTime - unbiasedNow).TotalSeconds();
    // With 0.4 s left, Up gives 1 and Down gives 0; 0.4 s after the end, Up gives 0 and Down gives
    // -1.
    const double whole = rounding == Rounding::Up ? std::ceil(seconds) : std::floor(seconds);
    // Converting a double outside the int range is undefined, so the clamp has to come before the
    // cast.
    return static_cast<int>(std::clamp<double>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<ItemData> AcornInfo::DrawReward(Random& random) const {
    const AcornReward* reward = rewards.empty() ? nullptr : Weightable::Randomize(rewards, random);
    if (!reward || reward->quantities.empty()) return std::nullopt;
    const int quantity = reward->quantities[static_cast<size_t>(random.Range(0, static_cast<int>(reward->quantities.size())))];
    return ItemData(reward->itemType, quantity);
}

std::vector<std::pair<ItemData, double>> AcornInfo::RewardOdds() const {
    std::vector<std::pair<ItemData, double>> odds;
    const std::vector<double> chances = Weightable::Chances(rewards);
    for (size_t r = 0; r < rewards.size(); ++r) {
        // A reward's chance is shared evenly by its amounts, repeats included: a chance of 0.6
        // with amounts 10, 10 and 20 adds 0.2 twice to the entry for 10 and once to the entry for
        // 20. A reward without amounts adds no entry, so its chance is then missing from the sum.
        const std::vector<int>& amounts = rewards[r].quantities;
        for (int amount : amounts) {
            const ItemData item(rewards[r].itemType, amount);
            auto same = std::find_if(odds.begin(), odds.end(), [&](const auto& entry) { return entry.first == item; });
            if (same == odds.end()) {
                odds.emplace_back(item, 0.0);
                // emplace_back may move the vector's storage, so the iterator is taken anew.
                same = odds.end() - 1;
            }
            same->second += chances[r] / static_cast<double>(amounts.size());
        }
    }
    return odds;
}

void AcornSlotData::ResetData(DateTime unbiasedNow) {
    endTime = unbiasedNow;
    status = AcornStatus::Empty;
    // Clearing the mark also lets RefreshWatchVideoToOpenAcornTime choose another acorn, since it
    // stops while a slot still holds one.
    canSpeedUpWithVideo = false;
}

void AcornStoreData::Init() {
    slot1 = {};
    slot2 = {};
    slot3 = {};
    slot4 = {};
    slot1.isUnlocked = true;
}

void AcornStoreData::RepairAfterLoad() { slot1.isUnlocked = true; }

std::array<AcornSlotData*, 4> AcornStoreData::slots() { return {&slot1, &slot2, &slot3, &slot4}; }
std::array<const AcornSlotData*, 4> AcornStoreData::slots() const { return {&slot1, &slot2, &slot3, &slot4}; }

int AcornStoreData::CountStatus(AcornStatus status) const {
    int count = 0;
    for (auto* slot : slots())
        if (slot->status == status) ++count;
    return count;
}

// The same test as in AddAcorn, so true here means AddAcorn will find a slot.
bool AcornStoreData::canAdd() const {
    for (auto* slot : slots())
        if (slot->isUnlocked && slot->status == AcornStatus::Empty) return true;
    return false;
}

int AcornStoreData::AddAcorn(AcornType acornType, const AcornInfos& kinds, DateTime unbiasedNow) {
    auto all = slots();
    for (int index = 0; index < static_cast<int>(all.size()); ++index) {
        AcornSlotData& slot = *all[static_cast<size_t>(index)];
        if (!slot.isUnlocked || slot.status != AcornStatus::Empty) continue;
        slot.acorn = acornType;
        // HatchAcorn acts only on a new acorn, so the status is set before the call. If the type
        // has no authored kind, the slot stays new and its index is still returned.
        slot.status = AcornStatus::NewAcorn;
        HatchAcorn(index, kinds, unbiasedNow);
        return index;
    }
    return 0;
}

void AcornStoreData::HatchAcorn(int index, const AcornInfos& kinds, DateTime unbiasedNow) {
    if (index < 0 || index >= 4) return;
    AcornSlotData& slot = *slots()[static_cast<size_t>(index)];
    if (slot.status != AcornStatus::NewAcorn) return;
    const AcornInfo* kind = slot.info(kinds);
    if (!kind) {
        // A content fault the checks reject; leaving it new keeps the acorn instead of losing it.
        RunningGame::LogError("No acorn kind for this acorn type");
        return;
    }
    slot.status = AcornStatus::Hatching;
    slot.endTime = unbiasedNow.AddSeconds(kind->timeToHatch);
}

AcornSlotData AcornStoreData::TemporaryAcorn(AcornType acornType, const AcornInfos& kinds, DateTime unbiasedNow) {
    AcornSlotData acorn;
    acorn.acorn = acornType;
    acorn.status = AcornStatus::Hatching;
    const AcornInfo* kind = acorn.info(kinds);
    acorn.endTime = unbiasedNow.AddSeconds(kind ? kind->timeToHatch : 0);
    return acorn;
}

void AcornStoreData::ReCalculateHatchTime(DateTime unbiasedNow) {
    for (auto* slot : slots())
        if (slot->status == AcornStatus::Hatching && slot->endTime < unbiasedNow) slot->status = AcornStatus::Hatched;
}

void AcornStoreData::RefreshWatchVideoToOpenAcornTime(const AcornInfos& kinds, DateTime unbiasedNow, Random& random) {
    const DateTime now = unbiasedNow;
    // A date that moves backward starts a new count as well. This runs before the exits below, so
    // the counter is reset even when no mark is placed.
    if (now.Date() != currentDate) {
        currentDate = now.Date();
        countWatchVideoToOpenAcorn = 0;
    }
    std::vector<AcornSlotData*> candidates;
    for (auto* slot : slots()) {
        if (slot->isUnlocked && slot->status == AcornStatus::Empty) return;  // an acorn still has room
        if (slot->canSpeedUpWithVideo) return;                                // one mark at a time
    }
    if (!(now > nextWatchVideoToOpenAcornTime)) return;
    // The count is raised when a video is asked for, not here, so placing a mark does not use up
    // the limit.
    if (countWatchVideoToOpenAcorn >= kinds.limitWatchVideoToOpenPerDay) return;
    for (auto* slot : slots())
        if (slot->status == AcornStatus::Hatching && slot->acorn == AcornType::Common) candidates.push_back(slot);
    if (candidates.empty()) return;
    const int pick = random.Range(0, static_cast<int>(candidates.size()));
    candidates[static_cast<size_t>(pick)]->canSpeedUpWithVideo = true;
    // The delay starts only when a mark is placed: with 1800 s, a mark at 12:00:00 allows the next
    // one after 12:30:00, provided this one has been cleared by then.
    nextWatchVideoToOpenAcornTime = now.AddSeconds(kinds.delayWatchVideoToOpen);
}

}  // namespace mossle
