#pragma once
// MissionListItemController: one row of the mission popup. It shows the mission's picture, what to do
// ("Pour water ×30"), a progress bar with the count ("12/30"), the reward, and one of three states:
// not finished, the claim button, or claimed.
//
// Rules: SetData shows the mission it is given and keeps it as `data`; the row changes nothing itself.
// Exactly one state shows: claimed when the reward was received, the claim button when the count is at
// its target, otherwise not finished. The claim button runs onClaimClick, which the list sets; only the
// list claims, through the state's rules, so a row drawn from an old list can never pay. Only the claim
// button takes taps (the other two states are labels in the shape of a button). Main thread.
//
// Parts, by name under the row: imgIconBack/icon (and imgClaimedTick), txtDescription, reward (MissionRewardController),
// progressBar (imgProgressFill, txtProgress), btnNotFinished, btnClaim, btnClaimed (labels: name + "Label").

#include <string>

#include "events/mission_state.h"
#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"

namespace mossle {

class Button;
class CanvasGroup;
class Image;
class MissionRewardController;
class Node;
class Text;

class MissionListItemController final : public Behaviour {
public:
    static constexpr float kHeight = 208;

    // The row template: builds a row named `name` of the given width under `container`.
    static MissionListItemController& Create(Node& container, const std::string& name, float width);

    Ref<Image> icon;
    Ref<Text> txtDescription;
    Ref<Node> progressBar;
    Ref<Image> imgProgressFill;
    Ref<Text> txtProgress;
    Ref<MissionRewardController> reward;
    Ref<Button> btnNotFinished, btnClaim, btnClaimed;

    MissionDetail data;
    Action<> onClaimClick;

    void SetData(const MissionDetail& mission);
    void OnClaimClick();

    // How far the bar fills for a count and its target: 0 to 1 (a target of 0 or less is full).
    static float ProgressOf(int currentValue, int valueTarget);

private:
    void RefreshProgress(int currentValue, int valueTarget);
    void RefreshLabels();

    Ref<Image> background_;
    Ref<Image> imgClaimedTick_;
    Ref<CanvasGroup> group_;
    float barWidth_ = 0;
};

}  // namespace mossle
