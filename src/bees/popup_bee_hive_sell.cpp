/*
 * Shows the bees open for sale as a grid of cells, keeps the player's marks and turns them into
 * beans. The marks are places in the owned list, and they outlive the redraws. Opening the popup
 * and tapping a cell change the marks and then call Refresh, which works out the price and the
 * cells from them. A sale keeps a fixed order: price, removal, clearing the marks, reward, redraw.
 */
#include "bees/popup_bee_hive_sell.h"

#include <algorithm>

#include "bees/bee_hive.h"
#include "kit/cell_grid.h"
#include "kit/popup_notice.h"
#include "kit/rewards.h"
#include "oaks/random_oak_info.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game_content.h"
#include "records/running_game.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr float kFlightScale = 0.6f;
BeeDatas& Bees() { return DataManager::Instance().beeDatas; }
int SellPrice() { return RunningGame::Content().randomOakInfo.beeRandomOakInfo.sellPrice; }
}  // namespace

PopupBeeHiveSellController* PopupBeeHiveSellController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupBeeHiveSellController");
}

void PopupBeeHiveSellController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, {1000, 1500}, "txtTitle", &title);
    if (title) title->text = Term("UI/Sell");
    BuildCloseButton(card);
    cellContainer = &BuildCellGrid(card, "cellView", {920, 1080}, {0, -110},
                                   {PopupBeeHiveCellController::kSize, PopupBeeHiveCellController::kSize}, 4);
    card.Image("imgSellBean", "emoji:🫘", {90, 90}).Anchor({0.5f, 0}).At({-300, 90});
    auto price = card.Text("txtSellPrice", "0", 60, ui_look::kInk, TextAnchor::MiddleLeft).Anchor({0.5f, 0}).At({-120, 90}).Size({260, 100});
    price->fontStyle = FontStyle::Bold;
    txtSellPrice = &price->ShrinkToFit(28);
    auto sell = card.Button("btnSell", Bind(this, &PopupBeeHiveSellController::OnSellClicked), Term("UI/Sell"), {320, 130},
                            ButtonLook(ui_look::kRose))
                    .Anchor({0.5f, 0})
                    .At({220, 80});
    KeepOnOneLine(LabelOf(*sell), 130);
}

void PopupBeeHiveSellController::OnOpened() {
    selectedIds.clear();
    Refresh();
}

void PopupBeeHiveSellController::Refresh() {
    BeeDatas& bees = Bees();
    const std::vector<int> list = SellList(bees);
    if (txtSellPrice) txtSellPrice->text = std::to_string(static_cast<int>(selectedIds.size()) * SellPrice());
    // Cells are reused between redraws: missing ones are added and spare ones dropped at the end.
    // With five cells and a list of seven this adds cell5 and cell6, so the names keep no gaps.
    while (cellControllers.size() < list.size() && cellContainer)
        cellControllers.push_back(&PopupBeeHiveSellCellController::Create(*cellContainer, Format("cell{0}", cellControllers.size())));
    while (cellControllers.size() > list.size()) {
        if (cellControllers.back()) Node::Destroy(&cellControllers.back()->node());
        cellControllers.pop_back();
    }
    for (size_t i = 0; i < list.size(); ++i) {
        PopupBeeHiveSellCellController* cell = cellControllers[i].get();
        if (!cell) continue;
        cell->SetData(bees.beeDatas[static_cast<size_t>(list[i])]);
        // The place in the owned list, not the row, so that a tap and a mark mean the same bee
        // although the list has its own order.
        cell->index = list[i];
        cell->SetSelected(std::find(selectedIds.begin(), selectedIds.end(), list[i]) != selectedIds.end());
        cell->onClicked = Bind(this, &PopupBeeHiveSellController::OnClicked);
    }
}

void PopupBeeHiveSellController::OnClicked(PopupBeeHiveCellController& cell) {
    if (!cell.node().activeInHierarchy() || cell.index < 0) return;
    auto found = std::find(selectedIds.begin(), selectedIds.end(), cell.index);
    if (found != selectedIds.end()) selectedIds.erase(found);
    else selectedIds.push_back(cell.index);
    Refresh();
}

void PopupBeeHiveSellController::OnSellClicked() {
    if (!isShown() || selectedIds.empty()) return;
    // Worked out before the marks are cleared below, since their count is the amount sold: three
    // marks at a price of 20 give 60.
    const int price = static_cast<int>(selectedIds.size()) * SellPrice();
    // A refusal returns before the marks are cleared, so the player can unmark one bee and try
    // again.
    if (!SellBees(Bees(), selectedIds)) {
        if (auto* notice = PopupNoticeController::instance())
            notice->Show("", Term("UI/keepOneBee"), Term("UI/OK"));
        return;
    }
    // Removing bees shifts the places behind them: once places 1 and 3 are sold, the bee from
    // place 4 is at place 2. Old marks would point at other bees.
    selectedIds.clear();
    // Credited with the sale; the flight only shows it.
    if (price > 0) {
        RewardOptions options;
        options.iconScale = {kFlightScale, kFlightScale, kFlightScale};
        Rewards::Give(ItemType::Bean, price, RewardFrom{txtSellPrice ? txtSellPrice->node().position() : Vec3{}, "a bee sale"},
                      options);
    }
    Refresh();
}

}  // namespace mossle
