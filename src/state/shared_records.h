#pragma once
// Records and enumerations shared by every feature: item kinds and quantities, rarities, ranks, the
// watering-can family, the fashion families, and the base of weighted picks. Enumeration values are the
// numbers the save file stores.
//
// Every record, saved or authored, declares its fields once in file order through Visit; the save
// writer and reader, the content loader, the checks and the tests all walk that one declaration.

namespace mossle {

enum class ItemType { Bean = 0, GoldFish = 1, Star = 2, Water = 4, Ticket = 5, Heart = 6, None = 10000 };
enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
enum class RandomOakRarity { S = 0, A = 1, B = 2, C = 3, D = 4 };
// The watering can in use and the families of plants (not the fashion pot).
enum class WaterPot { None = 0, Grass = 1, Fruit = 2 };
enum class FashionTabType { Pot = 0, Hat = 1, Skin = 2, Tail = 3, All = 4 };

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
};

}  // namespace mossle
