/*
 * Fills the cat album with empty slots, tops the list up after a load and finds the first slot
 * free for a photo.
 */
#include "album/photo_storage_state.h"

#include <cstdio>

namespace mossle {

std::string RuradPhotoSlot::imageName() const {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", id);
    return std::string("Rurad") + digits;
}

void RuradPhotoStorage::Init() {
    photoSlots.clear();
    for (int id = 0; id < kSlotCount; ++id) photoSlots.push_back(RuradPhotoSlot{id, std::nullopt});
}

// Missing ids go at the end, so a list holding 0 and 2 becomes 0, 2, 1, 3 and on: a slot's place
// need not equal its id.
void RuradPhotoStorage::RepairAfterLoad() {
    std::vector<bool> present(kSlotCount, false);
    for (const RuradPhotoSlot& slot : photoSlots)
        if (slot.id >= 0 && slot.id < kSlotCount) present[static_cast<size_t>(slot.id)] = true;
    for (int id = 0; id < kSlotCount; ++id)
        if (!present[static_cast<size_t>(id)]) photoSlots.push_back(RuradPhotoSlot{id, std::nullopt});
}

RuradPhotoSlot* RuradPhotoStorage::FindEmptySlot() {
    for (auto& slot : photoSlots)
        if (!slot.imageUrl) return &slot;
    return nullptr;
}

}  // namespace mossle
