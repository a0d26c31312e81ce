#pragma once
// Records and enumerations shared by every feature: item kinds and quantities, rarities, ranks, the
// watering-can family, the fashion families, the sound set and the base of weighted picks. Enumeration
// values are the numbers the save file stores.
//
// Every record, saved or authored, declares its fields once in file order through Visit; the save
// writer and reader, the content loader, the checks and the tests all walk that one declaration.
// Authored records are read-only once the content is loaded. Pictures and sounds are written as text
// names ("emoji:🌻", "shape:...", a sound name) that the views resolve.

#include <algorithm>
#include <concepts>
#include <string>
#include <vector>

#include "platform/random.h"
#include "records/enum_info.h"
#include "records/running_game.h"

namespace mossle {

enum class ItemType { Bean = 0, GoldFish = 1, Star = 2, Water = 4, Ticket = 5, Heart = 6, None = 10000 };
enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
enum class RandomOakRarity { S = 0, A = 1, B = 2, C = 3, D = 4 };
// The watering can in use and the families of plants (not the fashion pot).
enum class WaterPot { None = 0, Grass = 1, Fruit = 2 };
enum class FashionTabType { Pot = 0, Hat = 1, Skin = 2, Tail = 3, All = 4 };

template <>
struct EnumInfo<ItemType> {
    static constexpr std::pair<ItemType, std::string_view> members[] = {
        {ItemType::Bean, "Bean"},     {ItemType::GoldFish, "GoldFish"}, {ItemType::Star, "Star"},
        {ItemType::Water, "Water"},   {ItemType::Ticket, "Ticket"},     {ItemType::Heart, "Heart"},
        {ItemType::None, "None"}};
};
template <>
struct EnumInfo<Rarity> {
    static constexpr std::pair<Rarity, std::string_view> members[] = {
        {Rarity::Common, "Common"}, {Rarity::Rare, "Rare"}, {Rarity::Epic, "Epic"}, {Rarity::Legendary, "Legendary"}};
};
template <>
struct EnumInfo<RandomOakRarity> {
    static constexpr std::pair<RandomOakRarity, std::string_view> members[] = {
        {RandomOakRarity::S, "S"}, {RandomOakRarity::A, "A"}, {RandomOakRarity::B, "B"},
        {RandomOakRarity::C, "C"}, {RandomOakRarity::D, "D"}};
};
template <>
struct EnumInfo<WaterPot> {
    static constexpr std::pair<WaterPot, std::string_view> members[] = {
        {WaterPot::None, "None"}, {WaterPot::Grass, "Grass"}, {WaterPot::Fruit, "Fruit"}};
};
template <>
struct EnumInfo<FashionTabType> {
    static constexpr std::pair<FashionTabType, std::string_view> members[] = {
        {FashionTabType::Pot, "Pot"}, {FashionTabType::Hat, "Hat"}, {FashionTabType::Skin, "Skin"},
        {FashionTabType::Tail, "Tail"}, {FashionTabType::All, "All"}};
};

struct ItemInfo;

// A reward or a cost: a kind with a quantity. Saved inside other records.
struct ItemData {
    ItemType type = ItemType::Bean;
    int quantity = 0;

    ItemData() = default;
    ItemData(ItemType t, int q) : type(t), quantity(q) {}

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("quantity", quantity);
    }

    // The first authored ItemInfo of this kind, or none.
    const ItemInfo* info() const;
    friend bool operator==(const ItemData&, const ItemData&) = default;
};

// The picture and name of an item kind (one per kind).
struct ItemInfo {
    ItemType type = ItemType::Bean;
    std::string icon;
    std::string itemNameTerm;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("icon", icon);
        v("itemNameTerm", itemNameTerm);
    }

    // The translation of itemNameTerm in the current language.
    std::string itemName() const;
};

// The letter picture and background of a rank.
struct RankInfo {
    RandomOakRarity type = RandomOakRarity::S;
    std::string icon;
    std::string spriteBG;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("icon", icon);
        v("spriteBG", spriteBG);
    }
};

// The text colour of a plant rarity: six hexadecimal digits, no "#".
struct RarityColor {
    Rarity rarity = Rarity::Common;
    std::string colorStr;

    template <class V>
    void Visit(V& v) {
        v("rarity", rarity);
        v("colorStr", colorStr);
    }
};

// Two whole numbers, such as a reward range from x to y.
struct Vector2Int {
    int x = 0;
    int y = 0;

    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
    }
    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

// The named sounds of the game; each entry is a sound name of the sound set.
struct SoundCollection {
    std::string popupOpen;
    std::string popupClose;
    std::string buttonClick;
    std::string receiveCoin;
    std::string receiveGem;
    std::string petReceiveStar;
    std::string BGMusicDay;
    std::string BGMusicNight;
    std::string congrats;
    std::string tapOnEgg;
    std::string watering;
    std::string plantEvolve;
    std::string ruradSad;
    std::string ruradSad2;
    std::string ruradTap;
    std::string ruradTap2;
    std::vector<std::string> zezBGMusics;  // its length is the length of the saved Zez volumes
    std::vector<std::string> zezTaps;
    std::vector<std::string> zezByes;

    template <class V>
    void Visit(V& v) {
        v("popupOpen", popupOpen);
        v("popupClose", popupClose);
        v("buttonClick", buttonClick);
        v("receiveCoin", receiveCoin);
        v("receiveGem", receiveGem);
        v("petReceiveStar", petReceiveStar);
        v("BGMusicDay", BGMusicDay);
        v("BGMusicNight", BGMusicNight);
        v("congrats", congrats);
        v("tapOnEgg", tapOnEgg);
        v("watering", watering);
        v("plantEvolve", plantEvolve);
        v("ruradSad", ruradSad);
        v("ruradSad2", ruradSad2);
        v("ruradTap", ruradTap);
        v("ruradTap2", ruradTap2);
        v("zezBGMusics", zezBGMusics);
        v("zezTaps", zezTaps);
        v("zezByes", zezByes);
    }
};

// Base of every authored record that takes part in a weighted pick.
struct Weightable {
    float weight = 0;

    Weightable() = default;
    explicit Weightable(float w) : weight(w) {}

    template <class V>
    void Visit(V& v) {
        v("weight", weight);
    }

    // One element chosen in proportion to the weights: r is drawn from 0 to the total (both ends), and
    // the first element at which the running remainder reaches zero or below is taken (PickAt). An empty
    // list gives none.
    template <std::derived_from<Weightable> T>
    static T* Randomize(std::vector<T>& items, Random& random) {
        return PickAt(items, random.Range(0.0f, TotalWeight(items)));
    }
    template <std::derived_from<Weightable> T>
    static const T* Randomize(const std::vector<T>& items, Random& random) {
        return PickAt(items, random.Range(0.0f, TotalWeight(items)));
    }
    // Over a list of chosen records (the available balls of the gacha machine, for instance).
    template <std::derived_from<Weightable> T>
    static T* Randomize(const std::vector<T*>& items, Random& random) {
        return PickAt(items, random.Range(0.0f, TotalWeight(items)));
    }
    // The same, drawing from the current game's random source.
    template <class List>
    static auto Randomize(List& items) {
        return Randomize(items, RunningGame::Draws());
    }

    // The sum of the weights, added in list order in single precision.
    template <class List>
    static float TotalWeight(const List& items) {
        float total = 0;
        for (auto& item : items) total += WeightOf(item);
        return total;
    }

    // The chance (0..1) that Randomize returns each element, in list order: its weight over the total;
    // with no positive total the first element (r is 0). The odds views read their chances here.
    template <class List>
    static std::vector<double> Chances(const List& items) {
        std::vector<double> chances;
        const float total = TotalWeight(items);
        for (auto& item : items) chances.push_back(total > 0 ? std::max(0.0, static_cast<double>(WeightOf(item)) / total) : 0.0);
        if (total <= 0 && !chances.empty()) chances.front() = 1;
        return chances;
    }

    // The walk for a given r. When rounding leaves a tiny remainder at r = total, the last element of
    // positive weight is taken, so a non-empty list always gives an element.
    template <std::derived_from<Weightable> T>
    static T* PickAt(std::vector<T>& items, float r) { return Walk(items, r, [](T& item) { return &item; }); }
    template <std::derived_from<Weightable> T>
    static const T* PickAt(const std::vector<T>& items, float r) {
        return Walk(items, r, [](const T& item) { return &item; });
    }
    template <std::derived_from<Weightable> T>
    static T* PickAt(const std::vector<T*>& items, float r) { return Walk(items, r, [](T* item) { return item; }); }

private:
    static float WeightOf(const Weightable& item) { return item.weight; }
    static float WeightOf(const Weightable* item) { return item->weight; }

    template <class List, class Deref>
    static auto Walk(List& items, float r, Deref deref) -> decltype(deref(*items.begin())) {
        decltype(deref(*items.begin())) lastPositive = nullptr;
        for (auto& item : items) {
            auto* picked = deref(item);
            r -= picked->weight;
            if (r <= 0) return picked;
            if (picked->weight > 0) lastPositive = picked;
        }
        if (lastPositive) return lastPositive;
        return items.empty() ? nullptr : deref(*items.begin());
    }
};

}  // namespace mossle
