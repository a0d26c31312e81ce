#pragma once
// The cat photo album: 90 slots, each holding the full path of its photo file or none.

#include <optional>
#include <string>
#include <vector>

namespace mossle {

struct RuradPhotoSlot {
    int id = 0;  // 0 to 89
    std::optional<std::string> imageUrl;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("imageUrl", imageUrl);
    }
    // The file name of its photo: "Rurad" and the id with at least two digits ("Rurad07").
    std::string imageName() const;
};

struct RuradPhotoStorage {
    static constexpr int kSlotCount = 90;
    std::vector<RuradPhotoSlot> photoSlots;

    template <class V>
    void Visit(V& v) {
        v("photoSlots", photoSlots);
    }

    // 90 empty slots, ids 0 to 89.
    void Init();
    // After a load: every slot id 0 to 89 exists (a list read as null or cut short gets the missing
    // ones, empty), so every photo can be kept again.
    void RepairAfterLoad();
    // The first slot without a photo, or none when the album is full.
    RuradPhotoSlot* FindEmptySlot();
};

}  // namespace mossle
