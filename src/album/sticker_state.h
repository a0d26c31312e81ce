#pragma once
// The sticker book (90 saved slots) and the authored sticker kinds, grouped by id for the gacha machine.

#include <string>
#include <vector>

#include "records/enum_info.h"

namespace mossle {

enum class StickerType { Type_1_8 = 0, Type_9_16 = 1, Type_17_20 = 2 };
template <>
struct EnumInfo<StickerType> {
    static constexpr std::pair<StickerType, std::string_view> members[] = {{StickerType::Type_1_8, "Type_1_8"},
                                                                           {StickerType::Type_9_16, "Type_9_16"},
                                                                           {StickerType::Type_17_20, "Type_17_20"}};
};

struct StickerInfo {
    int id = 0;  // from 1
    std::string icon;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("icon", icon);
    }
    // Ids up to 8, 9 to 16, and above.
    StickerType stickerType() const;
};

// One slot of the book.
struct StickerData {
    static constexpr int kNeverFilled = -1;
    static constexpr int kRemoved = 0;  // deleted or redeemed: shown empty, not refilled
    int slotId = 0;
    int stickerId = kNeverFilled;

    template <class V>
    void Visit(V& v) {
        v("slotId", slotId);
        v("stickerId", stickerId);
    }
    bool holdsSticker() const { return stickerId > 0; }
    const StickerInfo* info() const;
};

}  // namespace mossle
