#include "oaks/acorn_state.h"

#include <vector>

#include "records/game_content.h"
#include "records/running_game.h"

namespace mossle {

namespace {

const AcornInfos& Kinds() { return RunningGame::Content().acornInfos; }

}  // namespace

const AcornInfo* AcornSlotData::info() const { return info(Kinds()); }
int AcornStoreData::AddAcorn(AcornType acornType) { return AddAcorn(acornType, Kinds()); }
void AcornStoreData::HatchAcorn(int index) { HatchAcorn(index, Kinds()); }
void AcornStoreData::RefreshWatchVideoToOpenAcornTime() { RefreshWatchVideoToOpenAcornTime(Kinds()); }

const AcornInfo* AcornInfos::Find(AcornType type) const {
    for (auto& kind : acornInfos)
        if (kind.acornType == type) return &kind;
    return nullptr;
}

void AcornSlotData::ResetData() {
    endTime = RunningGame::UnbiasedNow();
    status = AcornStatus::Empty;
    canSpeedUpWithVideo = false;
}

void AcornStoreData::Init() {
    slot1 = {};
    slot2 = {};
    slot3 = {};
    slot4 = {};
    slot1.isUnlocked = true;
}

std::array<AcornSlotData*, 4> AcornStoreData::slots() { return {&slot1, &slot2, &slot3, &slot4}; }
std::array<const AcornSlotData*, 4> AcornStoreData::slots() const { return {&slot1, &slot2, &slot3, &slot4}; }

int AcornStoreData::CountStatus(AcornStatus status) const {
    int count = 0;
    for (auto* slot : slots())
        if (slot->status == status) ++count;
    return count;
}

bool AcornStoreData::canAdd() const {
    for (auto* slot : slots())
        if (slot->isUnlocked && slot->status == AcornStatus::Empty) return true;
    return false;
}

int AcornStoreData::AddAcorn(AcornType acornType, const AcornInfos& kinds) {
    auto all = slots();
    for (int index = 0; index < static_cast<int>(all.size()); ++index) {
        AcornSlotData& slot = *all[static_cast<size_t>(index)];
        if (!slot.isUnlocked || slot.status != AcornStatus::Empty) continue;
        slot.acorn = acornType;
        slot.status = AcornStatus::NewAcorn;
        HatchAcorn(index, kinds);
        return index;
    }
    return 0;
}

void AcornStoreData::HatchAcorn(int index, const AcornInfos& kinds) {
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
    slot.endTime = RunningGame::UnbiasedNow().AddSeconds(kind->timeToHatch);
}

void AcornStoreData::ReCalculateHatchTime() {
    DateTime now = RunningGame::UnbiasedNow();
    for (auto* slot : slots())
        if (slot->status == AcornStatus::Hatching && slot->endTime < now) slot->status = AcornStatus::Hatched;
}

void AcornStoreData::RefreshWatchVideoToOpenAcornTime(const AcornInfos& kinds) {
    DateTime now = RunningGame::UnbiasedNow();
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
    if (countWatchVideoToOpenAcorn >= kinds.limitWatchVideoToOpenPerDay) return;
    for (auto* slot : slots())
        if (slot->status == AcornStatus::Hatching && slot->acorn == AcornType::Common) candidates.push_back(slot);
    if (candidates.empty()) return;
    int pick = RunningGame::Draws().Range(0, static_cast<int>(candidates.size()));
    candidates[static_cast<size_t>(pick)]->canSpeedUpWithVideo = true;
    nextWatchVideoToOpenAcornTime = now.AddSeconds(kinds.delayWatchVideoToOpen);
}

}  // namespace mossle
