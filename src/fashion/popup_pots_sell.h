#pragma once
// PopupPotsSellController: sells any number of the owned items of one family at once, each for the
// family's fixed price (pots: potSellPrice; hats, skins and tails: accessoriesSellPrice), to make room.
//
// Rules: opened from the fashion popup on its tab, with a fresh selection; the worn item is never
// listed, so it cannot be sold. A tap marks or unmarks the item (by its id). Selling removes the marked
// items and credits their price in the same step (kit/rewards.h), so a game closed while the beans fly
// has lost nothing; the beans then fly from the price to the top bar. Kinds stay collected. The list is
// made and filled as the fashion popup's is: a refresh cancels a fill still pending, and the fill names
// items by id. The close button and the back key close it; the fashion popup then redraws. Opened on
// the All tab it lists nothing and sells nothing. Made with the fashion popup, hidden. Main thread.
//
// Parts, by name under PopupPotsSellController: txtTitle, btnClose, txtSellPrice, btnSell,
// cellContainer/cell0.. (fashion_cell.h).

#include <vector>

#include "fashion/fashion_cell.h"
#include "kit/popup_base.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class Text;

class PopupPotsSellController final : public ScenePopup<PopupPotsSellController> {
public:
    static PopupPotsSellController* Create(Engine& engine);

    Ref<Text> txtSellPrice;
    Ref<Button> btnSell;
    Ref<Node> cellContainer;
    std::vector<Ref<PopupPotsSellCellController>> cellControllers;
    std::vector<int> selectedIds;
    FashionTabType currentTab = FashionTabType::Pot;

    void Show(FashionTabType tab, Action<> closed = {});
    void Refresh();
    void OnClicked(PopupPotsSellCellController& cell);
    void OnSellClicked();
    // The price of one item of the current family.
    int PriceOfOne() const;

    const std::vector<FashionEntry>& shownList() const { return list_; }

protected:
    void Build(UiBuilder& ui) override;

private:
    void FillCells();
    std::vector<FashionEntry> list_;
    RoutineHandle fill_;
};

}  // namespace mossle
