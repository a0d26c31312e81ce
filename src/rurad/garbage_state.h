#pragma once
// The garbage the cat leaves around himself (saved until cleaned) and its authored timing and pictures.

#include <string>
#include <vector>

#include "records/shared_records.h"

namespace mossle {

enum class GarbageType { Caterpillar = 0, Leaf = 1 };
template <>
struct EnumInfo<GarbageType> {
    static constexpr std::pair<GarbageType, std::string_view> members[] = {
        {GarbageType::Caterpillar, "Caterpillar"}, {GarbageType::Leaf, "Leaf"}};
};

struct GarbageInfo {
    GarbageType type = GarbageType::Caterpillar;
    std::string icon;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("icon", icon);
    }
};

struct GarbageInfos {
    float timeGarbageAppear = 30;              // seconds between two chances of new garbage
    float garbageAppearChanceInPercent = 30;
    int maxGarbage = 5;                        // at most 18, the slots of the garbage field
    std::vector<GarbageInfo> garbageInfos;

    template <class V>
    void Visit(V& v) {
        v("timeGarbageAppear", timeGarbageAppear);
        v("garbageAppearChanceInPercent", garbageAppearChanceInPercent);
        v("maxGarbage", maxGarbage);
        v("garbageInfos", garbageInfos);
    }
    const GarbageInfo* Find(GarbageType type) const;
};

// One piece of garbage lying around the cat.
struct GarbageData {
    GarbageType garbageType = GarbageType::Caterpillar;
    bool isFliped = false;  // the picture is mirrored

    template <class V>
    void Visit(V& v) {
        v("garbageType", garbageType);
        v("isFliped", isFliped);
    }
    const GarbageInfo* info() const;
    bool operator==(const GarbageData&) const = default;
};

}  // namespace mossle
