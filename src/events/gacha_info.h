/*
 * Authored data for a draw, nested in three levels: a price with its balls, each ball with its own
 * weighted list of rewards, and each reward as a type with a weight. The Visit methods name the
 * fields for whatever visitor is passed in, and the two weighted types visit their base first so
 * that its fields sit beside their own. The EnumInfo tables pair the enum values with their names.
 */
#pragma once
// The gacha machine's authored price, balls and reward types. The machine keeps no state of its own.

#include <string>
#include <vector>

#include "records/shared_records.h"

namespace mossle {

enum class GachaBallType { Red = 0, Yellow = 1, Blue = 2, Green = 3, White = 4 };
template <>
struct EnumInfo<GachaBallType> {
    static constexpr std::pair<GachaBallType, std::string_view> members[] = {
        {GachaBallType::Red, "Red"},     {GachaBallType::Yellow, "Yellow"}, {GachaBallType::Blue, "Blue"},
        {GachaBallType::Green, "Green"}, {GachaBallType::White, "White"}};
};

// The values skip 4, so a value is not a position in the table below: Sticker_17_20 is 5 but
// stands at index 4.
enum class GachaRewardType { FashionPot = 0, Bee = 1, Sticker_1_8 = 2, Sticker_9_16 = 3, Sticker_17_20 = 5 };
template <>
struct EnumInfo<GachaRewardType> {
    static constexpr std::pair<GachaRewardType, std::string_view> members[] = {
        {GachaRewardType::FashionPot, "FashionPot"},
        {GachaRewardType::Bee, "Bee"},
        {GachaRewardType::Sticker_1_8, "Sticker_1_8"},
        {GachaRewardType::Sticker_9_16, "Sticker_9_16"},
        {GachaRewardType::Sticker_17_20, "Sticker_17_20"}};
};

struct GachaRewardInfo : Weightable {
    GachaRewardType rewardType = GachaRewardType::FashionPot;

    template <class V>
    void Visit(V& v) {
        // This Visit hides the inherited one, so without the explicit call a visitor would miss
        // the base's fields.
        Weightable::Visit(v);
        v("rewardType", rewardType);
    }
};

struct GachaBallInfo : Weightable {
    GachaBallType ballType = GachaBallType::Red;
    std::string ballName;  // shown as it stands
    std::string icon;
    std::string bg;        // row background; may be empty
    std::vector<GachaRewardInfo> rewardInfos;

    template <class V>
    void Visit(V& v) {
        // The base goes first here too, for the same reason as in GachaRewardInfo.
        Weightable::Visit(v);
        v("ballType", ballType);
        v("ballName", ballName);
        v("icon", icon);
        v("bg", bg);
        v("rewardInfos", rewardInfos);
    }
};

struct GachaInfo {
    int ticketRequired = 0;  // gold fish per draw
    std::vector<GachaBallInfo> ballInfos;

    template <class V>
    void Visit(V& v) {
        v("ticketRequired", ticketRequired);
        v("ballInfos", ballInfos);
    }
};

}  // namespace mossle
