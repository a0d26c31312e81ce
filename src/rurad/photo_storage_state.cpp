/*
 * Rebuilds a fixed row of photo slots with ids counting from 0, all without an image, and finds
 * the first such slot, or null when none is left.
 */
#include "rurad/photo_storage_state.h"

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

RuradPhotoSlot* RuradPhotoStorage::FindEmptySlot() {
    for (auto& slot : photoSlots)
        if (!slot.imageUrl) return &slot;
    return nullptr;
}

}  // namespace mossle
