#pragma once
// The bee hive: PopupBeeHiveController shows the three summoning slots and the owned bees not in one,
// places a tapped bee in the first free slot, takes a slotted bee out on a tap of its slot, sells the
// second and third slot, and opens the merge popup, the sell popup and the help note.
//
// Rules: every refresh reads the bee state afresh; list cells are pooled (made as needed, surplus ones
// destroyed from the end). The page counter reads owned bees (slotted ones included) over the hive's
// capacity. A slot's locker shows while it is locked, with its price; buying it pays and tells the hub's
// counters, or hands a shortage to the main scene's shop. Taking a bee out leaves its slot's timer. Both
// closes clear every bee's new mark and tell the hub's new marks. Merge and sell redraw the hive when
// they close. Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupBeeHiveController: txtTitle, btnClose, equipedBee0..2 (slot cells),
// slot1Locker (txtSlot1UnlockPrice), slot2Locker (txtSlot2UnlockPrice), txtPage, btnMerge, btnTrash,
// btnHelp, btnOdds, cellContainer/cell0.. (bees/popup_bee_hive_cell.h).

#include <array>
#include <vector>

#include "bees/popup_bee_hive_cell.h"
#include "kit/popup_base.h"

namespace mossle {

class Text;

class PopupBeeHiveNoteController final : public ScenePopup<PopupBeeHiveNoteController> {
public:
    static PopupBeeHiveNoteController* Create(Engine& engine);
    void OnCloseWithoutGoBackClicked() { HideTemporary(); }

protected:
    void Build(UiBuilder& ui) override;
};

class PopupBeeHiveController final : public ScenePopup<PopupBeeHiveController> {
public:
    static PopupBeeHiveController* Create(Engine& engine);

    Ref<Text> txtPage, txtSlot1UnlockPrice, txtSlot2UnlockPrice;
    Ref<Node> slot1Locker, slot2Locker, cellContainer;
    std::vector<Ref<PopupBeeHiveCellController>> cellControllers;
    std::array<Ref<PopupBeeHiveCellController>, 3> equipedBees;

    void Refresh();
    void OnCellClicked(PopupBeeHiveCellController& cell);
    void OnSelectedCellClicked(int slot);
    void OnFirstSelectedCellClicked() { OnSelectedCellClicked(0); }
    void OnSecondSelectedCellClicked() { OnSelectedCellClicked(1); }
    void OnThirdSelectedCellClicked() { OnSelectedCellClicked(2); }
    void OnMergeClicked();
    void OnTrashClicked();
    void OnHelpClicked();
    // What catching a bee of each occupied slot gives.
    void OnOddsClicked();
    void OnUnlockSlot1Clicked();
    void OnUnlockSlot2Clicked();
    void Close() override;
    void OnCloseWithoutGoBackClicked();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    void ClearNewMarks();
    bool Pay(int price, ItemType currency);
};

}  // namespace mossle
