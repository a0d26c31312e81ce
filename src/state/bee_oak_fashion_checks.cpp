/*
 * Checks the bee, acorn, random oak and fashion parts of the game content and reports each broken
 * rule as a file, a path and a message. CheckBeeOakFashionContent makes one Checker, runs the
 * rules group by group through it and ends with the picture names; a failed rule does not stop the
 * ones after it, so one run can list many problems. Problems are added to the caller's list, which
 * is not cleared. BeeOakFashionTerms is separate: it judges nothing and pairs content paths with
 * the text terms built from names.
 */
#include "state/bee_oak_fashion_checks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "bees/bee_state.h"
#include "fashion/fashion_state.h"
#include "oaks/acorn_state.h"
#include "oaks/random_oak_info.h"
#include "state/content_check.h"
#include "records/enum_info.h"

namespace mossle {

namespace {

// The ranks that must be covered, both by the roll rows and by the pot kinds. A rank added to the
// enum is not demanded until it is added here too.
constexpr RandomOakRarity kRanks[] = {RandomOakRarity::S, RandomOakRarity::A, RandomOakRarity::B, RandomOakRarity::C,
                                      RandomOakRarity::D};

// Indexes count from 0, as in the content's lists. Calls nest for lists inside lists:
// At(At("rows", 1) + ".bonusTypes", 0) gives "rows[1].bonusTypes[0]".
std::string At(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Carries the content, the file name and the problem list, so that a rule needs only a condition,
// a path and a message. All three are held by reference and must outlive the checker.
class Checker {
public:
    Checker(const GameContent& content, const std::string& file, std::vector<ContentProblem>& problems)
        : content_(content), file_(file), problems_(problems) {}

    void Fail(const std::string& path, const std::string& message) { problems_.push_back({file_, path, message}); }
    void Require(bool ok, const std::string& path, const std::string& message) {
        if (!ok) Fail(path, message);
    }

    // Exactly one row per rank S to D.
    template <class Row>
    void OneRowPerRank(const std::vector<Row>& rows, const std::string& path) {
        // Both a missing rank (count 0) and a doubled one (count 2) fail, and the message carries
        // the count. Rows S, A, A, C, D give two problems: A has 2 and B has 0.
        for (RandomOakRarity rank : kRanks) {
            int count = 0;
            for (auto& row : rows) count += row.rarity == rank;
            if (count != 1)
                Fail(path, "needs exactly one row of rank " + std::string(EnumName(rank)) + ", has " +
                               std::to_string(count));
        }
    }

    void Sprite(const std::string& path, const std::string& name) {
        if (!IsValidSpriteName(name)) Fail(path, "not a picture name: \"" + name + "\"");
    }

    // A kind that is shown as a reward or a bonus needs an item info, or its icon could not be shown.
    void Item(const std::string& path, ItemType type) {
        // The message is built before Require tests anything, so EnumName runs for a valid kind
        // too.
        Require(content_.FindItemInfo(type) != nullptr, path,
                "no item info for " + std::string(EnumName(type)) + " (its icon could not be shown)");
    }

    void Price(const std::string& path, int price) { Require(price >= 0, path, "price below zero"); }

    // Ids unique, and `required` (when given) among them.
    template <class Kind>
    void Ids(const std::vector<Kind>& kinds, const std::string& path, std::optional<int> required) {
        std::set<int> seen;
        // insert refuses an id already in the set, so the later entry is the one reported: ids 1,
        // 2, 1 give a problem at index 2. An empty list passes this loop but still fails below
        // when an id is required.
        for (size_t i = 0; i < kinds.size(); ++i)
            if (!seen.insert(kinds[i].id).second) Fail(At(path, i) + ".id", "id used twice");
        if (required && !seen.count(*required)) Fail(path, "needs a kind with id " + std::to_string(*required));
    }

    // A list that a weighted pick walks: not empty, no negative weight, some weight above zero.
    template <class Weighted>
    void WeightedList(const std::vector<Weighted>& items, const std::string& path) {
        float total = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            Require(items[i].weight >= 0, At(path, i) + ".weight", "weight below zero");
            // Negative weights go into the total as they are. Weights 0, 3, -1 report the third
            // entry, but the total of 2 still passes; weights 0, 0 have no bad entry and fail on
            // the total.
            total += items[i].weight;
        }
        Require(!items.empty() && total > 0, path, "a weighted pick needs an entry of positive weight");
    }

    template <class Row>
    void RollRows(const std::vector<Row>& rows, const std::string& path) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            Require(!row.garbageType.empty(), At(path, i) + ".garbageType", "needs at least one garbage kind");
            // Equal bounds pass and make a fixed amount. As the minimum must be at least 0 and the
            // maximum not below it, a row without problems has no negative bound. The misspelt
            // field name hearBonusMax appears in the path too, so that the path matches the field.
            Require(row.minHeart <= row.maxHeart, At(path, i) + ".maxHeart", "below minHeart");
            Require(row.heartBonusMin <= row.hearBonusMax, At(path, i) + ".hearBonusMax", "below heartBonusMin");
            Require(row.minHeart >= 0 && row.heartBonusMin >= 0, At(path, i), "bonuses below zero");
        }
    }

private:
    const GameContent& content_;
    const std::string& file_;
    std::vector<ContentProblem>& problems_;
};

// Runs over the picture names of all the kinds above and tests the form of each name; whether a
// picture of that name exists is not asked here. The tail position of each skin is checked on the
// way.
void CheckSprites(Checker& check, const GameContent& content) {
    // Shared because the acorn bee is a single BeeInfo outside the list of kinds, yet needs the
    // same two pictures.
    auto bee = [&](const BeeInfo& kind, const std::string& path) {
        check.Sprite(path + ".icon1", kind.icon1);
        check.Sprite(path + ".icon2", kind.icon2);
    };
    for (size_t i = 0; i < content.beeInfos.beeInfos.size(); ++i) bee(content.beeInfos.beeInfos[i], At("beeInfos.beeInfos", i));
    bee(content.beeInfos.beeWithOakInfo, "beeInfos.beeWithOakInfo");
    // The three lists have one type, so the loop walks pointers to them and picks the path by
    // comparing addresses. A list added here needs its own branch in the choice of name, or it
    // would be reported as zezButtonSkins.
    for (auto* list : {&content.beeInfos.zezSkins, &content.beeInfos.beeAutoInfoZezSkins, &content.beeInfos.zezButtonSkins}) {
        const char* name = list == &content.beeInfos.zezSkins              ? "beeInfos.zezSkins"
                           : list == &content.beeInfos.beeAutoInfoZezSkins ? "beeInfos.beeAutoInfoZezSkins"
                                                                           : "beeInfos.zezButtonSkins";
        for (size_t i = 0; i < list->size(); ++i) check.Sprite(At(name, i), (*list)[i]);
    }
    for (size_t i = 0; i < content.acornInfos.acornInfos.size(); ++i) {
        const auto& kind = content.acornInfos.acornInfos[i];
        const std::string path = At("acornInfos.acornInfos", i);
        check.Sprite(path + ".icon", kind.icon);
        check.Sprite(path + ".icon1", kind.icon1);
        check.Sprite(path + ".iconOnMainScreen", kind.iconOnMainScreen);
    }
    const auto& oak = content.randomOakInfo;
    for (size_t i = 0; i < oak.beeRandomOakInfo.beeRandomInfo.size(); ++i)
        check.Sprite(At("randomOakInfo.beeRandomOakInfo.beeRandomInfo", i) + ".rarityIcon",
                     oak.beeRandomOakInfo.beeRandomInfo[i].rarityIcon);
    for (size_t i = 0; i < oak.potRandomOakInfo.potRandomInfos.size(); ++i)
        check.Sprite(At("randomOakInfo.potRandomOakInfo.potRandomInfos", i) + ".rarityIcon",
                     oak.potRandomOakInfo.potRandomInfos[i].rarityIcon);
    for (size_t i = 0; i < oak.accessoriesRandomOakInfo.accessoriesRandomInfos.size(); ++i)
        check.Sprite(At("randomOakInfo.accessoriesRandomOakInfo.accessoriesRandomInfos", i) + ".rarityIcon",
                     oak.accessoriesRandomOakInfo.accessoriesRandomInfos[i].rarityIcon);
    for (size_t i = 0; i < content.fashionPotInfos.size(); ++i) {
        check.Sprite(At("fashionPotInfos", i) + ".icon", content.fashionPotInfos[i].icon);
        check.Sprite(At("fashionPotInfos", i) + ".rarityIcon", content.fashionPotInfos[i].rarityIcon);
    }
    for (size_t i = 0; i < content.fashionHatInfos.size(); ++i) {
        check.Sprite(At("fashionHatInfos", i) + ".wearSprite", content.fashionHatInfos[i].wearSprite);
        check.Sprite(At("fashionHatInfos", i) + ".icon", content.fashionHatInfos[i].icon);
    }
    for (size_t i = 0; i < content.fashionSkinInfos.size(); ++i) {
        check.Sprite(At("fashionSkinInfos", i) + ".happyIcon", content.fashionSkinInfos[i].happyIcon);
        check.Sprite(At("fashionSkinInfos", i) + ".sadIcon", content.fashionSkinInfos[i].sadIcon);
        check.Sprite(At("fashionSkinInfos", i) + ".handIcon", content.fashionSkinInfos[i].handIcon);
        const std::vector<float>& tail = content.fashionSkinInfos[i].tailBase;
        // {0.5, -1.5} passes and so does an empty list; {0.5} fails on its size and {0, 2.5} on
        // its range. NaN and infinity fail as well. The size is tested before the values, and the
        // whole pair gives one problem at most.
        check.Require(tail.empty() || (tail.size() == 2 && std::all_of(tail.begin(), tail.end(), [](float v) {
                          return std::isfinite(v) && std::fabs(v) <= 2;
                      })),
                      At("fashionSkinInfos", i) + ".tailBase", "needs two numbers from -2 to 2 (x, y on the body), or none");
    }
    for (size_t i = 0; i < content.fashionTailInfos.size(); ++i)
        check.Sprite(At("fashionTailInfos", i) + ".icon", content.fashionTailInfos[i].icon);
}

}  // namespace

void CheckBeeOakFashionContent(const GameContent& content, const std::string& file,
                               std::vector<ContentProblem>& problems) {
    // All rules below report through this one checker, so problems stand in the order of the
    // checks, with the picture names last.
    Checker check(content, file, problems);

    // Bees: the starting kind, a cap, the acorn bee's wait, Zez's skins, one roll row per rank.
    const BeeInfos& bees = content.beeInfos;
    check.Require(!bees.beeInfos.empty(), "beeInfos.beeInfos", "needs at least one bee kind");
    // An empty list gives two problems, one from the line above and one here for the missing
    // default bee.
    check.Ids(bees.beeInfos, "beeInfos.beeInfos", BeeDatas::defaultBeeId);
    check.Require(bees.maxBee >= 1, "beeInfos.maxBee", "a slot must hold at least one flying bee");
    // The starting bee's bonus types are fixed by BeeDatas::Init, not by its row.
    for (ItemType type : {ItemType::Heart, ItemType::Water}) check.Item("beeInfos (the starting bee's bonus)", type);
    check.Require(bees.timeToSummonBeeWithOak > 0, "beeInfos.timeToSummonBeeWithOak", "must be above zero");
    check.Require(!bees.zezSkins.empty(), "beeInfos.zezSkins", "Zez needs at least one skin");
    // Only the lengths are compared: two skins with three pictures pass, three skins with two
    // fail. The names in both lists are tested in CheckSprites.
    check.Require(bees.beeAutoInfoZezSkins.size() >= bees.zezSkins.size(), "beeInfos.beeAutoInfoZezSkins",
                  "needs a picture for every skin of zezSkins");
    const auto& beeRows = content.randomOakInfo.beeRandomOakInfo.beeRandomInfo;
    const std::string beeRowsPath = "randomOakInfo.beeRandomOakInfo.beeRandomInfo";
    check.OneRowPerRank(beeRows, beeRowsPath);
    for (size_t i = 0; i < beeRows.size(); ++i) {
        // A delay of 0 would summon without pause and, on the first bee, reset the hive at the next start.
        check.Require(beeRows[i].timeMin >= 1, At(beeRowsPath, i) + ".timeMin", "must be at least 1 second");
        // Together with the rule above, a row that passes has both ends of its delay at 1 second
        // or more; equal ends are allowed and give a fixed delay.
        check.Require(beeRows[i].timeMin <= beeRows[i].timeMax, At(beeRowsPath, i) + ".timeMax", "below timeMin");
        check.Require(beeRows[i].bonusTypes.size() >= 2, At(beeRowsPath, i) + ".bonusTypes",
                      "needs at least two bonus types, so a new bee keeps one");
        // Every listed type is looked up, since any of them may become a new bee's bonus and then
        // needs an icon.
        for (size_t k = 0; k < beeRows[i].bonusTypes.size(); ++k)
            check.Item(At(At(beeRowsPath, i) + ".bonusTypes", k), beeRows[i].bonusTypes[k]);
    }
    const BeeRandomOakInfo& hive = content.randomOakInfo.beeRandomOakInfo;
    check.Price("randomOakInfo.beeRandomOakInfo.sellPrice", hive.sellPrice);
    check.Price("randomOakInfo.beeRandomOakInfo.priceUnlockSlot1Bean", hive.priceUnlockSlot1Bean);
    check.Price("randomOakInfo.beeRandomOakInfo.priceUnlockSlot2Fish", hive.priceUnlockSlot2Fish);
    check.Require(content.randomOakInfo.beeRandomOakInfo.maxSlotInInventory >= 1,
                  "randomOakInfo.beeRandomOakInfo.maxSlotInInventory", "must be at least 1");

    // Acorns: one kind per acorn type, weighted kinds and rewards, an unlock price for slots 2 to 4.
    const AcornInfos& acorns = content.acornInfos;
    for (AcornType type : {AcornType::Common, AcornType::Rare, AcornType::Golden}) {
        // Each comparison adds 0 or 1, so a missing type and a doubled one both fail. A kind of
        // some other type would not be counted here.
        int count = 0;
        for (auto& kind : acorns.acornInfos) count += kind.acornType == type;
        check.Require(count == 1, "acornInfos.acornInfos",
                      "needs exactly one kind of acorn type " + std::string(EnumName(type)));
    }
    // The kinds are themselves a weighted list, and each kind holds another one for its rewards,
    // checked inside the loop. A kind of weight 0 is allowed as long as some other has more.
    check.WeightedList(acorns.acornInfos, "acornInfos.acornInfos");
    for (size_t i = 0; i < acorns.acornInfos.size(); ++i) {
        const std::string path = At("acornInfos.acornInfos", i);
        // 0 passes: such an acorn has no wait at all.
        check.Require(acorns.acornInfos[i].timeToHatch >= 0, path + ".timeToHatch", "below zero");
        // One kind, one picture: the acorn in its slot is the acorn beside the oak in its popup.
        check.Require(acorns.acornInfos[i].icon1 == acorns.acornInfos[i].iconOnMainScreen, path + ".iconOnMainScreen",
                      "differs from the acorn's picture in its popup (icon1)");
        check.WeightedList(acorns.acornInfos[i].rewards, path + ".rewards");
        for (size_t r = 0; r < acorns.acornInfos[i].rewards.size(); ++r) {
            const AcornReward& reward = acorns.acornInfos[i].rewards[r];
            const std::string rewardPath = At(path + ".rewards", r);
            check.Item(rewardPath + ".itemType", reward.itemType);
            check.Require(!reward.quantities.empty(), rewardPath + ".quantities", "needs at least one amount");
            for (size_t q = 0; q < reward.quantities.size(); ++q)
                check.Require(reward.quantities[q] >= 1, At(rewardPath + ".quantities", q), "a reward must give at least 1");
            // Opening the acorn at once, as soon as it is caught, must cost fewer beans than it can pay,
            // or the button is a trap.
            if (reward.itemType == ItemType::Bean && !reward.quantities.empty()) {
                // The smallest amount is compared, as the reward may turn out to be that one. With
                // amounts 30 and 50, a price of 29 passes and 30 fails, since an even trade is
                // refused too. The test for an empty list above is needed because min_element
                // would then return the end, which must not be read.
                const int least = *std::min_element(reward.quantities.begin(), reward.quantities.end());
                const int openNow = acorns.OpenNowPrice(acorns.acornInfos[i].timeToHatch);
                check.Require(openNow < least, rewardPath + ".quantities",
                              "opening it at once costs " + std::to_string(openNow) + " beans, not below the " +
                                  std::to_string(least) + " it may pay");
            }
        }
    }
    // Extra prices are allowed, and the loop below checks them as well; a price of 0 is valid and
    // makes a slot free.
    check.Require(acorns.priceToUnlockSlot.size() >= 3, "acornInfos.priceToUnlockSlot",
                  "needs a price for each of the three slots that are bought");
    for (size_t i = 0; i < acorns.priceToUnlockSlot.size(); ++i)
        check.Price(At("acornInfos.priceToUnlockSlot", i), acorns.priceToUnlockSlot[i]);
    check.Price("acornInfos.priceOpenPer90Second", acorns.priceOpenPer90Second);
    check.Require(acorns.limitWatchVideoToOpenPerDay >= 0, "acornInfos.limitWatchVideoToOpenPerDay", "below zero");
    check.Require(acorns.delayWatchVideoToOpen >= 0, "acornInfos.delayWatchVideoToOpen", "below zero");

    // Random oak: one roll row per rank with usable ranges, draw weights for both currencies.
    const RandomOakInfo& oak = content.randomOakInfo;
    const std::string potRows = "randomOakInfo.potRandomOakInfo.potRandomInfos";
    const std::string accessoryRows = "randomOakInfo.accessoriesRandomOakInfo.accessoriesRandomInfos";
    check.OneRowPerRank(oak.potRandomOakInfo.potRandomInfos, potRows);
    check.OneRowPerRank(oak.accessoriesRandomOakInfo.accessoriesRandomInfos, accessoryRows);
    check.RollRows(oak.potRandomOakInfo.potRandomInfos, potRows);
    check.RollRows(oak.accessoriesRandomOakInfo.accessoriesRandomInfos, accessoryRows);
    int fishTotal = 0, beanTotal = 0;
    for (size_t i = 0; i < oak.potRandomOakInfo.potRandomInfos.size(); ++i) {
        const auto& row = oak.potRandomOakInfo.potRandomInfos[i];
        check.Require(row.weightFish >= 0 && row.weightBean >= 0, At(potRows, i), "weight below zero");
        // A negative weight is counted as 0, so it cannot cancel a good one. Fish weights 5 and -5
        // give a total of 5: the bad row is reported, without a second, misleading problem that no
        // rank can be drawn.
        fishTotal += std::max(row.weightFish, 0);
        beanTotal += std::max(row.weightBean, 0);
    }
    // The two currencies are tested apart, because a rank may have weight for one and none for the
    // other: a table drawn only with beans would still fail for fish.
    check.Require(fishTotal > 0, potRows, "no rank can be drawn with gold fish");
    check.Require(beanTotal > 0, potRows, "no rank can be drawn with beans");
    check.Require(!oak.videoDelays.empty(), "randomOakInfo.videoDelays", "needs at least one wait");
    check.Require(oak.beanPrice > 0, "randomOakInfo.beanPrice", "a draw must cost at least 1");
    check.Require(oak.goldFishPrice > 0, "randomOakInfo.goldFishPrice", "a draw must cost at least 1");
    check.Price("randomOakInfo.potRandomOakInfo.potSellPrice", oak.potRandomOakInfo.potSellPrice);
    check.Price("randomOakInfo.accessoriesRandomOakInfo.accessoriesSellPrice",
                oak.accessoriesRandomOakInfo.accessoriesSellPrice);
    check.Require(oak.potRandomOakInfo.maxSlotInInventory >= 1, "randomOakInfo.potRandomOakInfo.maxSlotInInventory",
                  "must be at least 1");
    check.Require(oak.accessoriesRandomOakInfo.maxSlotInInventory >= 1,
                  "randomOakInfo.accessoriesRandomOakInfo.maxSlotInInventory", "must be at least 1");

    // Fashion: the starting kinds, unique ids, a pot kind of every rank that can be rolled.
    check.Ids(content.fashionPotInfos, "fashionPotInfos", 1);
    check.Ids(content.fashionHatInfos, "fashionHatInfos", std::nullopt);
    check.Require(!content.fashionHatInfos.empty(), "fashionHatInfos", "needs at least one hat kind");
    check.Ids(content.fashionSkinInfos, "fashionSkinInfos", 1);
    check.Ids(content.fashionTailInfos, "fashionTailInfos", 1);
    for (RandomOakRarity rank : kRanks) {
        // One kind per rank is enough and more are welcome, unlike the roll rows, where a second
        // row of a rank is a problem.
        bool found = false;
        for (auto& kind : content.fashionPotInfos) found = found || kind.rarity == rank;
        check.Require(found, "fashionPotInfos", "needs a pot kind of rank " + std::string(EnumName(rank)));
    }
    // The main screen shows the worn pot by position: kind n is the n-th pot view.
    for (size_t i = 0; i < content.fashionPotInfos.size(); ++i) {
        // With the uniqueness checked earlier, this range means that n kinds use each id from 1 to
        // n exactly once. Ids 3, 1, 2 pass in that order; ids 1, 2, 4 fail at the third entry, as
        // there is no fourth view. A pot kind can therefore be removed from the middle only by
        // renumbering those after it.
        int id = content.fashionPotInfos[i].id;
        check.Require(id >= 1 && id <= static_cast<int>(content.fashionPotInfos.size()), At("fashionPotInfos", i) + ".id",
                      "pot ids run from 1 to the number of pot kinds, one pot view each");
    }

    CheckSprites(check, content);
}

// Each pair holds the content path first and the term second. A third bee kind named "Moss" gives
// "beeInfos.beeInfos[2].beeName" and "Bee/Moss". Repeated names are kept, so each place that uses
// a term has its own entry.
std::vector<std::pair<std::string, std::string>> BeeOakFashionTerms(const GameContent& content) {
    std::vector<std::pair<std::string, std::string>> terms;
    // `name` is a pointer to the member that holds the text, which lets one body serve lists of
    // different types. `field` is only the wording of the path and is not tied to that member by
    // the compiler, so the two must be kept in step by hand.
    auto add = [&](const auto& kinds, const std::string& path, const char* field, const std::string& prefix, auto name) {
        for (size_t i = 0; i < kinds.size(); ++i) terms.push_back({At(path, i) + "." + field, prefix + kinds[i].*name});
    };
    add(content.beeInfos.beeInfos, "beeInfos.beeInfos", "beeName", "Bee/", &BeeInfo::beeName);
    // Added by hand because the acorn bee is not in the list of kinds and so has no index in its
    // path.
    terms.push_back({"beeInfos.beeWithOakInfo.beeName", "Bee/" + content.beeInfos.beeWithOakInfo.beeName});
    add(content.fashionPotInfos, "fashionPotInfos", "fashionPotName", "Fashion/", &FashionPotInfo::fashionPotName);
    add(content.fashionHatInfos, "fashionHatInfos", "fashionHatName", "Fashion/", &FashionHatInfo::fashionHatName);
    add(content.fashionSkinInfos, "fashionSkinInfos", "fashionSkinName", "Fashion/", &FashionSkinInfo::fashionSkinName);
    add(content.fashionTailInfos, "fashionTailInfos", "fashionTailName", "Fashion/", &FashionTailInfo::fashionTailName);
    // These terms are fixed in the code and not read from a name in the content, so they share the
    // plain path of the whole random oak section.
    for (const char* tab : {"UI/Bee", "UI/Pot", "UI/Accessory"}) terms.push_back({"randomOakInfo", tab});
    return terms;
}

}  // namespace mossle
