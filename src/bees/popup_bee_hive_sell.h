#pragma once
// PopupBeeHiveSellController: sells owned bees not in a slot, each for the hive's sell price.
//
// Rules: each opening starts with nothing marked; the list is D first; a tap marks or unmarks that one
// bee (by its place in the owned list: bees given by kind share id 0, so marks are per bee). Selling
// removes the marked bees and credits their price in the same step (kit/rewards.h); the beans then fly
// from the price to the top bar. A sale that would leave the player without a single bee is refused
// with a notice and sells nothing. Kinds stay collected. Made with the hive, hidden. Main thread.
//
// Parts, by name under PopupBeeHiveSellController: txtTitle, btnClose, txtSellPrice, btnSell,
// cellContainer/cell0...

#include <vector>

#include "bees/popup_bee_hive_cell.h"
#include "kit/popup_base.h"

namespace mossle {

class Text;

class PopupBeeHiveSellController final : public ScenePopup<PopupBeeHiveSellController> {
public:
    PopupBeeHiveSellController() { BuildOnFirstShow(); }
    static PopupBeeHiveSellController* Create(Engine& engine);

    Ref<Text> txtSellPrice;
    Ref<Node> cellContainer;
    std::vector<Ref<PopupBeeHiveSellCellController>> cellControllers;
    std::vector<int> selectedIds;  // places in the owned list

    void Refresh();
    void OnClicked(PopupBeeHiveCellController& cell);
    void OnSellClicked();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;
};

}  // namespace mossle
