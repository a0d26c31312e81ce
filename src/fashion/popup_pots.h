#pragma once
// PopupPotsController: the fashion popup. It shows what the cat and the pot wear (a preview, the four
// worn items and the bonus totals), lists the owned pots, hats, skins and tails by tab, equips the one
// tapped, switches the hat's visibility, renames the cat and opens the sell popup and a help page.
//
// Rules: everything is redrawn from the state at each refresh, in this order: the name and the tabs
// (a tab's new mark shows while one of its items is new; All: any), the worn panels (no hat: the D
// background and no picture), the preview (the hat drawn only while one is worn and not switched off;
// the face white-eyed for a white-eyed skin), the totals ("+ " and the number: the outfit's heart bonus,
// the hat's counted also while hidden; the garbage bonuses of the worn items by garbage kind), the four
// stored lists re-sorted (saved), the tab's list, the count against the tab's capacity, then the cells:
// made or destroyed to the list's count and filled a moment later from that list. A refresh cancels a
// fill still pending, and the fill names items by family and id, so it never runs past a shorter list.
// Equipping clears the item's new mark and tells the main scene (FashionListeners); leaving a tab (or
// tapping it again, or closing with the close button) clears the new marks of its family, All clearing
// nothing. The name typed is cleaned (records/cat_name.h) and kept at once. The sell button is hidden on
// the All tab. The tab is kept between openings; it starts on Pot. The hub redraws its new marks when the
// popup closes. Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupPotsController: txtTitle, btnClose, renameField (txtName), btnRename,
// preview (imgEquipedTail, imgEquipedSkin, imgEquipedHandL, imgEquipedHandR, face, imgEquipedHat,
// imgEquipedPot), btnHat (hatOn, hatOff), txtHeartBonus, txtCaterpieBonus, txtLeafBonus,
// equipedPot/equipedHat/equipedSkin/equipedTail (imgRarity, rarityBadge, imgItem, heartReduceBonus, garbageBonus,
// effectSRank), tabAll, tabPot, tabHat, tabSkin, tabTail (imgOn, imgOff, imgNew), txtFashionItemCount,
// btnSell, btnNote, cellContainer/cell0.. (fashion_cell.h).

#include <array>
#include <string>
#include <vector>

#include "fashion/fashion_cell.h"
#include "kit/image_and_text_view.h"
#include "kit/popup_base.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class Image;
class InputField;
class RarityBadge;
class Text;

// The help page of the fashion popup.
class PopupPotsNoteController final : public ScenePopup<PopupPotsNoteController> {
public:
    static PopupPotsNoteController* Create(Engine& engine);

protected:
    void Build(UiBuilder& ui) override;
};

// One worn-item panel.
struct PopupPotsEquipedItemContainerController {
    FashionTabType type = FashionTabType::Pot;
    Ref<Image> imgRarity, imgItem, effectSRank;
    Ref<RarityBadge> rarityBadge;  // the rank by letter and shape too
    ImageAndTextView heartReduceBonus, garbageBonus;
};

// One tab button.
struct PopupPotsTabController {
    FashionTabType type = FashionTabType::Pot;
    bool isOn = false;
    Ref<Button> button;
    Ref<Image> imgOn, imgOff, imgNew;
};

class PopupPotsController final : public ScenePopup<PopupPotsController> {
public:
    PopupPotsController() { BuildOnFirstShow(); }
    static constexpr double kFillDelay = 0.01;
    static constexpr double kRenameSettle = 0.1;

    static PopupPotsController* Create(Engine& engine);

    FashionTabType currentTab = FashionTabType::Pot;
    Ref<InputField> renameField;
    Ref<Image> imgEquipedPot, imgEquipedHat, imgEquipedSkin, imgEquipedTail, imgEquipedHandL, imgEquipedHandR, face;
    std::string smileBlackEye = "emoji:😺", smileWhiteEye = "emoji:😸";
    Ref<Node> hatOn, hatOff;
    std::array<PopupPotsEquipedItemContainerController, 4> equipedItemContainers;
    std::vector<PopupPotsTabController> fashionTabs;
    Ref<Text> txtHeartBonus, txtCaterpieBonus, txtLeafBonus, txtFashionItemCount;
    Ref<Button> btnSell;
    Ref<Node> cellContainer;
    std::vector<Ref<PopupPotsCellController>> cellControllers;

    void Refresh();
    void OnTabClicked(FashionTabType tab);
    void OnEquipClicked(PopupPotsCellController& cell);
    void OnOnOffHatClicked();
    void OnSellClicked();
    void OnNoteClicked();
    void OnRenameClicked();
    void OnRenameFieldEndEdit(const std::string& typed);
    void OnCloseWithoutGoBackClicked();
    // The close button and the back key: the current tab's new marks are cleared.
    void Close() override;
    void SetIsNewForTab(FashionTabType tab);

    // The list the cells show, as the last refresh built it.
    const std::vector<FashionEntry>& shownList() const { return list_; }

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void BuildPreview(UiBuilder& card);
    void BuildPanels(UiBuilder& card);
    void BuildTabs(UiBuilder& card);
    void RefreshPanel(PopupPotsEquipedItemContainerController& panel);
    void RefreshPreview();
    void RefreshTotals();
    void FillCells();
    void TellOutfitChanged();
    void TellNewMarksChanged();

    std::vector<FashionEntry> list_;
    RoutineHandle fill_, renameSettle_;
};

}  // namespace mossle
