/*
 * Lets the player choose three bees from a list and merges them into one. `equipedBeeIds` holds
 * places in `beeDatas`, despite its name, with a negative value for a free choice. Taps edit that
 * array and Refresh redraws the choices, the list and the button from it, while MergeBees receives
 * the same array. The result cell stands outside Refresh: a merge fills it, and opening the popup
 * or tapping a list cell empties it.
 */
#include "bees/popup_bee_hive_merge.h"

#include "kit/cell_grid.h"
#include "oaks/random_oak_info.h"
#include "oaks/random_oak_listeners.h"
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
BeeDatas& Bees() { return DataManager::Instance().beeDatas; }
}  // namespace

PopupBeeHiveMergeController* PopupBeeHiveMergeController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupBeeHiveMergeController");
}

void PopupBeeHiveMergeController::Build(UiBuilder& ui) {
    Ref<Text> title;
    UiBuilder card = BuildCard(ui, {1000, 1600}, "txtTitle", &title);
    if (title) title->text = Term("UI/merge");
    BuildCloseButton(card);
    auto row = card.Group("choices", {940, 240}).Anchor({0.5f, 1}).At({0, -110});
    for (int i = 0; i < 3; ++i) {
        auto& cell = PopupBeeHiveCellController::Create(row.node(), Format("equipedBee{0}", i));
        // Choices at x -360, -160 and 40, then the arrow at 220 and the result at 360, all in one
        // row.
        cell.node().SetAnchoredPosition({-360 + 200.0f * i, 0});
        cell.onClicked = Bind(this, [this, i](PopupBeeHiveCellController&) { OnChoiceClicked(i); });
        equipedBees[static_cast<size_t>(i)] = &cell;
    }
    UiBuilder inRow = card.In(row);
    inRow.Image("imgArrow", "emoji:➡️", {90, 90}).At({220, 0})->raycastTarget = false;
    auto& result = PopupBeeHiveMergeNewBeeController::Create(row.node(), "newBeeController");
    result.node().SetAnchoredPosition({360, 0});
    newBeeController = &result;
    btnMerge = card.Button("btnMerge", Bind(this, &PopupBeeHiveMergeController::OnMergeClicked), Term("UI/merge"), {340, 120},
                           ButtonLook(ui_look::kLeaf, "emoji:✨"))
                   .Anchor({0.5f, 1})
                   .At({0, -390});
    KeepOnOneLine(LabelOf(*btnMerge), 120);
    cellContainer = &BuildCellGrid(card, "cellView", {920, 1020}, {0, -540},
                                   {PopupBeeHiveCellController::kSize, PopupBeeHiveCellController::kSize}, 4);
    // An empty list says why, where its cells would be.
    auto none = card.Text("txtNoCandidates", "", 42, ui_look::kInk).Size({820, 220}).Anchor({0.5f, 1}).At({0, -760});
    none->horizontalOverflow = HorizontalWrapMode::Wrap;
    none->ShrinkToFit(24);
    none->raycastTarget = false;
    txtNoCandidates = none;
}

void PopupBeeHiveMergeController::OnOpened() {
    // Choices from an earlier opening are dropped, since the owned list may have changed and the
    // same places may now mean other bees.
    equipedBeeIds = kNoBeeChoices;
    if (newBeeController) newBeeController->SetEmpty();
    Refresh();
}

void PopupBeeHiveMergeController::Refresh() {
    BeeDatas& bees = Bees();
    for (int i = 0; i < 3; ++i) {
        PopupBeeHiveCellController* cell = equipedBees[static_cast<size_t>(i)].get();
        if (!cell) continue;
        const int place = equipedBeeIds[static_cast<size_t>(i)];
        // The upper bound catches a place left over from a longer list; such a choice is drawn
        // empty instead of reading past the end.
        if (place >= 0 && place < static_cast<int>(bees.beeDatas.size())) {
            cell->SetData(bees.beeDatas[static_cast<size_t>(place)]);
            cell->index = place;
        } else {
            cell->SetEmpty();
        }
    }
    // The current choices are passed in, so picking or releasing a bee can change which ones are
    // offered.
    const std::vector<int> list = MergeCandidates(bees, equipedBeeIds);
    while (cellControllers.size() < list.size() && cellContainer)
        cellControllers.push_back(&PopupBeeHiveCellController::Create(*cellContainer, Format("cell{0}", cellControllers.size())));
    // Surplus cells go from the end, so those that remain keep their running names from cell0.
    while (cellControllers.size() > list.size()) {
        if (cellControllers.back()) Node::Destroy(&cellControllers.back()->node());
        cellControllers.pop_back();
    }
    for (size_t i = 0; i < list.size(); ++i) {
        PopupBeeHiveCellController* cell = cellControllers[i].get();
        if (!cell) continue;
        cell->SetData(bees.beeDatas[static_cast<size_t>(list[i])]);
        cell->index = list[i];
        // Set on every pass, which also covers cells just added to the pool.
        cell->onClicked = Bind(this, &PopupBeeHiveMergeController::OnCellClicked);
    }
    bool full = true, any = false;
    // Choices {4, -1, -1} give full false and any true; three places give both true, none gives
    // both false. Place 0 is a real bee, hence the test for >= 0.
    for (int place : equipedBeeIds) full = full && place >= 0, any = any || place >= 0;
    if (btnMerge) btnMerge->interactable = full;
    if (txtNoCandidates) {
        txtNoCandidates->node().SetActive(list.empty());
        // `full` is tested first because `any` is true then as well. The text is set even while
        // hidden, so it already fits when the list runs empty.
        txtNoCandidates->text = Term(full ? "UI/mergeReady" : any ? "UI/mergeNoMoreOfRank" : "UI/mergeNoBees");
    }
}

void PopupBeeHiveMergeController::OnCellClicked(PopupBeeHiveCellController& cell) {
    if (!cell.node().activeInHierarchy() || cell.index < 0) return;
    // Takes the first free choice: with {4, -1, 7}, tapping place 9 gives {4, 9, 7}. With all
    // three taken nothing is replaced.
    for (int& choice : equipedBeeIds)
        if (choice < 0) {
            choice = cell.index;
            break;
        }
    // Starting on the next merge removes the bee made by the last one.
    if (newBeeController) newBeeController->SetEmpty();
    Refresh();
}

void PopupBeeHiveMergeController::OnChoiceClicked(int choice) {
    if (equipedBeeIds[static_cast<size_t>(choice)] < 0) return;
    // The other choices do not move up; the gap stays until the next pick fills it.
    equipedBeeIds[static_cast<size_t>(choice)] = -1;
    Refresh();
}

void PopupBeeHiveMergeController::OnMergeClicked() {
    // A tap that arrives once the popup is hidden must not use up bees.
    if (!isShown()) return;
    const GameContent& content = RunningGame::Content();
    std::optional<BeeData> made = MergeBees(Bees(), equipedBeeIds, content.beeInfos,
                                            content.randomOakInfo.beeRandomOakInfo, RunningGame::Draws());
    // Without a result nothing is shown or redrawn.
    if (!made) return;
    // Refresh leaves this cell alone, so the new bee stays in view while the list is redrawn.
    if (newBeeController) newBeeController->SetData(*made);
    auto& rewards = RandomOakListeners::Of(engine());
    // The merge is already done by now; without a listener only the reward display is left out.
    if (rewards.showReward) rewards.showReward(RandomOakItem(*made), false, false, {});
    // The merge has changed the owned list, so the places held by the cells are out of date until
    // this redraw.
    Refresh();
}

}  // namespace mossle
