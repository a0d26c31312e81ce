#pragma once
// PopupBeeHiveMergeController: three owned bees of one rank make one bee of the next better rank
// (D to C, C to B, B to A, A to S; S bees are never offered).
//
// Rules: each opening starts with no choice and the result cell's question mark. The candidates are the
// unslotted bees without S, only those of the first choice's rank once one is chosen, A first; a tap
// puts the bee (by its place in the owned list, so one tap is one bee) in the first empty choice, and a
// tap on a choice clears it. The merge button is usable only with three choices; merging removes them,
// owns the new bee at once, shows it in the result cell and in the random oak's reward popup (no retry,
// no title). Made with the hive, hidden. Main thread.
//
// Parts, by name under PopupBeeHiveMergeController: txtTitle, btnClose, equipedBee0..2 (choices),
// newBeeController, btnMerge, cellContainer/cell0..., txtNoCandidates (shown when the list is empty: why
// no bee can be chosen).

#include <array>
#include <vector>

#include "bees/bee_hive.h"
#include "bees/popup_bee_hive_cell.h"
#include "kit/popup_base.h"

namespace mossle {

class PopupBeeHiveMergeController final : public ScenePopup<PopupBeeHiveMergeController> {
public:
    PopupBeeHiveMergeController() { BuildOnFirstShow(); }
    static PopupBeeHiveMergeController* Create(Engine& engine);

    Ref<PopupBeeHiveMergeNewBeeController> newBeeController;
    std::array<Ref<PopupBeeHiveCellController>, 3> equipedBees;
    Ref<Button> btnMerge;
    Ref<Node> cellContainer;
    Ref<Text> txtNoCandidates;
    std::vector<Ref<PopupBeeHiveCellController>> cellControllers;
    BeeChoices equipedBeeIds = kNoBeeChoices;  // places in the owned list

    void Refresh();
    void OnCellClicked(PopupBeeHiveCellController& cell);
    void OnChoiceClicked(int choice);
    void OnMergeClicked();
    void OnCloseWithoutGoBackClicked() { HideTemporary(); }

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;
};

}  // namespace mossle
