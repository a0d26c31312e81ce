#include "events/mission_list.h"

#include "events/mission_list_item.h"
#include "kit/popup_reward.h"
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
    if (!state.missionData) state.missionData.emplace();
    return *state.missionData;
}

void MissionListController::Refresh() {
    MissionData& data = Missions();
    const size_t count = data.missions ? data.missions->size() : 0;
    while (items.size() < count && itemContainer && itemPrefab)
        items.push_back(&itemPrefab(*itemContainer, "item" + std::to_string(items.size()), rowWidth_));
    for (size_t i = 0; i < items.size(); ++i) {
        MissionListItemController* row = items[i].get();
        if (!row) continue;
        row->node().SetActive(i < count);
        if (i >= count) continue;
        row->onClaimClick = Bind(this, [this, i] { OnItemClaimClicked(i); });
        row->SetData((*data.missions)[i]);
    }
    if (itemContainer) LayoutRebuilder::ForceRebuild(*itemContainer);
}

void MissionListController::ScrollToTop() {
    if (!scroll) return;
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
}

void MissionListController::OnItemClaimClicked(size_t index) {
    std::optional<ItemData> reward = Missions().Claim(index);
    Refresh();  // claimed, or the list changed under a stale row: either way the rows show it now
    if (!reward) return;
    ShowReward(*reward);
    Action<> claimed = onClaimed;
    claimed();
}

void MissionListController::ShowReward(ItemData reward) {
    if (reward.type == ItemType::None || reward.quantity <= 0) return;  // nothing to give or to show
    DataManager::Instance().AddItem(reward);
    auto* dialog = PopupRewardController::Instance();
    if (!dialog) return;
    FlyPendingReward();  // an earlier claim's icons, still waiting, set off now rather than never
    dialog->Show(reward.quantity, reward.type, false);
    unflown_ = reward;
    flight_ = StartRoutine(FlyRewardIcons(), "FlyRewardIcons");
}

void MissionListController::FlyPendingReward() {
    StopRoutine(flight_);
    FlyUnflownReward();
}

Routine MissionListController::FlyRewardIcons() {
    co_await WaitRealSeconds(kFlightDelay);
    FlyUnflownReward();
}

void MissionListController::FlyUnflownReward() {
    if (!unflown_) return;
    const ItemData reward = *unflown_;
    unflown_.reset();
    auto* dialog = PopupRewardController::Instance();
    if (!dialog || !dialog->imgIcon) return;
    Vec3 from = dialog->imgIcon->node().position();
    Action<int, ItemType, Vec3> fly = flyRewardIcons;
    fly(reward.quantity, reward.type, from);
}

}  // namespace mossle
