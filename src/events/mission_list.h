#pragma once
// MissionListController: the scrolling list of the day's missions in the mission popup, one row per
// mission in the order of the day's list, and the claiming of their rewards.
//
// Rules: Refresh reads the day's list from the state root every time: it makes rows from the row
// template under itemContainer until there is one per mission, fills row i with mission i and its claim
// callback, and hides rows left over from a longer list. A claim goes through MissionData::Claim, so a
// mission pays only when it is at its target and not yet claimed (a double tap, or a row drawn before
// the list was replaced, pays nothing). A paid claim gives the reward through the kit's reward path
// (kit/rewards.h: credited at once, shown in the reward dialog, its icons flying from the dialog's
// picture half a second later) and redraws the rows. A claim's icons never wait in vain: the next claim
// or the popup's close sends them off at once.
// onClaimed runs after each paid claim (the popup's owner redraws the counters and badges it shows).
// Main thread.
//
// Parts, by name under the list's node (the scroll view's viewport): itemContainer, then item0, item1...

#include <optional>
#include <string>
#include <vector>

#include "events/mission_state.h"  // ItemData and the day's list
#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace mossle {

class MissionListItemController;
class Node;
class ScrollView;
class UiBuilder;

class MissionListController final : public Behaviour {
public:
    static constexpr float kSpacing = 18;

    // The list as a scroll view named `name` of `size` under the builder's parent.
    static MissionListController& Create(UiBuilder& ui, const std::string& name, Vec2 size);

    using ItemTemplate = MissionListItemController& (*)(Node& container, const std::string& name, float width);

    Ref<Node> itemContainer;
    Ref<ScrollView> scroll;
    ItemTemplate itemPrefab = nullptr;
    std::vector<Ref<MissionListItemController>> items;

    Action<> onClaimed;

    void Refresh();
    // Scrolls back to the first mission.
    void ScrollToTop();
    // The claim button of row `index`.
    void OnItemClaimClicked(size_t index);
    // Sends off at once the icons of a claim still waiting for its half second, as when the popup
    // closes: the flight's arrival is what redraws the top bar.
    void FlyPendingReward();

private:
    static MissionData& Missions();
    void ShowReward(ItemData reward);

    float rowWidth_ = 0;
};

}  // namespace mossle
