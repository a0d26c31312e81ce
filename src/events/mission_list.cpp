/*
 * Builds the scrolling mission list, fills its rows from the saved missions, and pays out claims.
 * Create wires up the viewport, the growing column and the scroll view; Refresh must then run for
 * rows to appear. A claim goes from a row's button to OnItemClaimClicked, which changes the
 * mission data first, redraws, and only then shows the reward and tells the owner.
 */
#include "events/mission_list.h"

#include "events/mission_list_item.h"
#include "kit/rewards.h"
#include "platform/node.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_builder.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr float kPadding = 14;
}  // namespace

MissionListController& MissionListController::Create(UiBuilder& ui, const std::string& name, Vec2 size) {
    auto view = ui.Group(name, size);
    Node& viewport = view.node();
    auto& list = viewport.AddComponent<MissionListController>();
    list.itemPrefab = &MissionListItemController::Create;
    list.rowWidth_ = size.x - 2 * kPadding;

    Node& content = viewport.CreateUiChild("itemContainer", {0, 0});
    // Anchored and pivoted at the top edge, the column grows downward as its height is fitted to
    // the rows, so the first mission keeps its place.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = kSpacing;
    column.padding = {kPadding, kPadding, kPadding, kPadding + ui_look::kShadowDrop};
    column.childAlignment = TextAnchor::UpperCenter;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    list.itemContainer = &content;

    auto& scroll = viewport.AddComponent<ScrollView>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.vertical = true;
    list.scroll = &scroll;
    return list;
}

MissionData& MissionListController::Missions() {
    DataManager& state = DataManager::Instance();
    // A state without mission data gets an empty one here, so callers can take the reference
    // without a check.
    if (!state.missionData) state.missionData.emplace();
    return *state.missionData;
}

void MissionListController::Refresh() {
    MissionData& data = Missions();
    const size_t count = data.missions ? data.missions->size() : 0;
    // Rows are added and never removed: going from 5 missions to 3 hides the last two, and a later
    // list of 5 uses them again.
    while (items.size() < count && itemContainer && itemPrefab)
        items.push_back(&itemPrefab(*itemContainer, "item" + std::to_string(items.size()), rowWidth_));
    for (size_t i = 0; i < items.size(); ++i) {
        MissionListItemController* row = items[i].get();
        if (!row) continue;
        row->node().SetActive(i < count);
        if (i >= count) continue;
        // The callback holds the row's position, not its mission, so a tap claims whatever mission
        // is at that index by then.
        row->onClaimClick = Bind(this, [this, i] { OnItemClaimClicked(i); });
        row->SetData((*data.missions)[i]);
    }
    if (itemContainer) LayoutRebuilder::ForceRebuild(*itemContainer);
}

void MissionListController::ScrollToTop() {
    if (!scroll) return;
    // Movement left over from a drag would otherwise carry the list away from the top again.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
}

void MissionListController::OnItemClaimClicked(size_t index) {
    std::optional<ItemData> reward = Missions().Claim(index);
    Refresh();  // claimed, or the list changed under a stale row: either way the rows show it now
    if (!reward) return;
    ShowReward(*reward);
    // The call runs on a local copy, so a handler may replace onClaimed while it is running.
    Action<> claimed = onClaimed;
    claimed();
}

void MissionListController::ShowReward(ItemData reward) {
    Rewards::Give(reward.type, reward.quantity, {{}, "a mission"}, {.dialog = true});
}

void MissionListController::FlyPendingReward() { Rewards::FlyPending(); }

}  // namespace mossle
