#pragma once
// The cell of an owned pot, hat, skin or tail in the fashion popup's grid and in the sell popup's.
//
// Rules: a cell names its item by family and id (FashionEntry) and reads it afresh when filled; it shows
// only its family's picture (a skin: its happy picture), the rank picture (a pot: its kind's; the others:
// the rank's), the heart bonus, and the garbage bonus only when above 0. A tap calls onClicked with the
// cell. Parts under the cell: imgPot, imgHat, imgSkin, imgTail, imgRarity, rarityBadge, heartReduceBonus,
// garbageBonus, and the variant's mark (equiped and imgNew, or selected). Main thread.

#include "fashion/fashion_list.h"
#include "kit/image_and_text_view.h"
#include "platform/behaviour.h"
#include "platform/callback.h"

namespace mossle {

class RarityBadge;

class Button;
class CanvasGroup;
class Image;
class Node;

class FashionCellView : public Behaviour {
public:
    static constexpr float kSize = 200;

    Ref<CanvasGroup> canvasGroup;
    Ref<Image> imgPot, imgHat, imgSkin, imgTail, imgRarity;
    Ref<RarityBadge> rarityBadge;  // beside imgRarity: the rank by letter and shape too
    ImageAndTextView heartReduceBonus, garbageBonus;
    FashionTabType fashionType = FashionTabType::Pot;
    FashionEntry entry;

    // Shows the item; false (the cell blank) when it is gone.
    bool Fill(const FashionEntry& shown, DataManager& state);

protected:
    // Makes the parts under `cell`; the variant adds its marks after.
    void BuildParts(Node& cell);
};

// A cell of the fashion popup: the worn mark and the new mark.
class PopupPotsCellController final : public FashionCellView {
public:
    Action<PopupPotsCellController&> onClicked;
    Ref<Image> equiped, imgNew;

    static PopupPotsCellController& Create(Node& container, int index);
    void SetData(const FashionEntry& shown, bool isEquiped, DataManager& state);
    void OnClicked();
};

// A cell of the sell popup: the selection mark.
class PopupPotsSellCellController final : public FashionCellView {
public:
    Action<PopupPotsSellCellController&> onClicked;
    Ref<Image> selected;

    static PopupPotsSellCellController& Create(Node& container, int index);
    void SetData(const FashionEntry& shown, bool isSelected, DataManager& state);
    void OnClicked();
};

// The pictures the game shows for an item: its family's picture, its rank and the bonus icons.
std::string FashionPicture(const FashionEntry& entry, DataManager& state);
std::string FashionRankIcon(const FashionEntry& entry, DataManager& state);
std::string FashionRankBackground(RandomOakRarity rarity);
std::string HeartIcon();
std::string GarbageIcon(GarbageType type);

}  // namespace mossle
