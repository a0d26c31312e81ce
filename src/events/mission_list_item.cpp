/*
 * Builds a mission row in code and redraws it from a mission's data. Create lays out three columns
 * (picture, text with progress bar, reward with button) and stacks three buttons in one place.
 * SetData then drives every redraw: it fills in the parts, derives the claimed and ready states
 * from the mission, and shows the matching button. A tap on the claim button passes through
 * OnClaimClick to the callback set from outside, so the row itself does not touch the mission's
 * state.
 */
#include "events/mission_list_item.h"

#include <algorithm>

#include "events/mission_reward.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace mossle {

namespace {
constexpr Color kRow{1.0f, 0.995f, 0.975f, 1};
constexpr Color kRowReady{0.92f, 0.98f, 0.86f, 1};     // the reward waits to be claimed
constexpr Color kRowFinishAll{1.0f, 0.94f, 0.76f, 1};  // the mission of the whole day
constexpr Color kIconBack{0.99f, 0.88f, 0.8f, 1};
constexpr Color kTrack{0.9f, 0.85f, 0.77f, 1};
constexpr Color kFill{0.55f, 0.8f, 0.42f, 1};
constexpr Color kFillDone{0.98f, 0.72f, 0.25f, 1};
constexpr Color kWaiting{0.82f, 0.77f, 0.71f, 1};
constexpr Color kClaimed{0.62f, 0.75f, 0.85f, 1};
constexpr Color kWaitingLabel{0.47f, 0.4f, 0.36f, 1};
constexpr float kClaimedAlpha = 0.62f;
constexpr float kMargin = 26;
constexpr float kIconSide = 150;
constexpr float kRightColumn = 224;
constexpr float kBarHeight = 54;
constexpr const char* kBarSprite = "shape:bar,w=128,h=48";

// A button-shaped label that keeps its colour and takes no taps.
void MakeStateLabel(Button& button) {
    button.interactable = false;
    // The disabled tint multiplies the button's picture, and white leaves its colour as it is.
    button.colors.disabledColor = Color::White();
}
}  // namespace

MissionListItemController& MissionListItemController::Create(Node& container, const std::string& name, float width) {
    UiBuilder ui(container);
    auto back = ui.Panel(name, kRow, {width, kHeight}, 40);
    auto& row = back.node().AddComponent<MissionListItemController>();
    row.background_ = back;
    row.group_ = &back.node().AddComponent<CanvasGroup>();
    UiBuilder in = ui.In(back);

    auto iconBack = in.Image("imgIconBack", "shape:circle,d=160", {kIconSide, kIconSide}, kIconBack)
                        .Anchor({0, 0.5f})
                        .At({kMargin, 0});
    // With raycastTarget off, a touch on the picture goes to what lies behind it.
    iconBack->raycastTarget = false;
    row.icon = in.In(iconBack).Image("icon", "emoji:💧", {kIconSide * 0.68f, kIconSide * 0.68f});
    row.icon->raycastTarget = false;
    // A tick on the picture once the reward is taken.
    auto tick = in.In(iconBack).Image("imgClaimedTick", "emoji:✅", {60, 60}).Anchor({1, 1}).At({6, 6});
    tick->raycastTarget = false;
    row.imgClaimedTick_ = tick;

    // The middle column takes what the other two leave. For a row 872 wide it starts at 26 + 150 +
    // 22 = 198 and is 872 - 198 - 224 - 26 - 18 = 406 wide.
    const float middleLeft = kMargin + kIconSide + 22;
    const float middleWidth = width - middleLeft - kRightColumn - kMargin - 18;
    auto description = in.Text("txtDescription", "", 40, ui_look::kInk, TextAnchor::MiddleLeft)
                           .Anchor({0, 1})
                           .At({middleLeft, -26})
                           .Size({middleWidth, 96});
    description->fontStyle = FontStyle::Bold;
    description->ShrinkToFit(24, 40);
    row.txtDescription = description;

    auto bar = in.Group("progressBar", {middleWidth, kBarHeight}).Anchor({0, 0}).At({middleLeft, 30});
    row.progressBar = bar;
    // Kept as the full length of the bar, from which RefreshProgress works out the fill.
    row.barWidth_ = middleWidth;
    UiBuilder barIn = in.In(bar);
    auto track = barIn.Image("imgProgressTrack", kBarSprite, {middleWidth, kBarHeight}, kTrack).Stretch();
    track->type = ImageType::Sliced;
    track->raycastTarget = false;
    // Tied to the left end of the track. RefreshProgress later changes its width, and slicing
    // keeps the rounded ends in shape while the middle stretches.
    auto fill = barIn.Image("imgProgressFill", kBarSprite, {middleWidth, kBarHeight}, kFill).Anchor({0, 0.5f});
    fill->type = ImageType::Sliced;
    fill->raycastTarget = false;
    row.imgProgressFill = fill;
    auto progress = barIn.Text("txtProgress", "", 34, ui_look::kInk).Stretch(16, 0, 16, 0);
    progress->fontStyle = FontStyle::Bold;
    progress->ShrinkToFit(18, 34);
    row.txtProgress = progress;

    row.reward = &MissionRewardController::Create(in, "reward", {kRightColumn - 36, 60});
    row.reward->node().SetAnchors({1, 1}, {1, 1});
    row.reward->node().SetPivot({0.5f, 1});
    // The pivot is at the middle of the top edge, so x is the centre of the right column: -26 -
    // 224 / 2 = -138 from the row's right edge, which centres the reward over the buttons.
    row.reward->node().SetAnchoredPosition({-kMargin - kRightColumn / 2, -24});

    const Vec2 buttonSize{kRightColumn, 86};
    // All three buttons get the same spot, which works because SetData leaves one of them active.
    auto place = [&](Part<Button> button) {
        button.Anchor({1, 0}).At({-kMargin, 26});
        // One line, shrunk to fit: the label's box is too short for two.
        for (Text* label : button->node().GetComponentsInChildren<Text>(true)) {
            label->node().SetSizeDelta({label->node().sizeDelta().x, -42});
            label->resizeTextMinSize = 22;
            label->resizeTextMaxSize = 36;
        }
        return button;
    };
    ButtonLook waiting{kWaiting};
    waiting.labelColor = kWaitingLabel;
    row.btnNotFinished = place(in.Button("btnNotFinished", {}, " ", buttonSize, waiting));
    // Bound to the row's method and not to onClaimClick itself, which is still unset here and is
    // replaced at each refresh of the list. The labels start blank and get their words in
    // RefreshLabels.
    row.btnClaim = place(in.Button("btnClaim", Bind(&row, &MissionListItemController::OnClaimClick), " ", buttonSize));
    row.btnClaimed = place(in.Button("btnClaimed", {}, " ", buttonSize, ButtonLook{kClaimed}));
    MakeStateLabel(*row.btnNotFinished);
    MakeStateLabel(*row.btnClaimed);
    return row;
}

float MissionListItemController::ProgressOf(int currentValue, int valueTarget) {
    // Tested first, as it also keeps a target of 0 out of the division. Otherwise 12 of 30 gives
    // 0.4, and 45 of 30 is held at 1. Without the casts, whole-number division would give 0 until
    // the target is reached.
    if (valueTarget <= 0) return 1;
    return std::clamp(static_cast<float>(currentValue) / static_cast<float>(valueTarget), 0.0f, 1.0f);
}

void MissionListItemController::SetData(const MissionDetail& mission) {
    // A copy: later changes to the mission do not reach the row until SetData is called again.
    data = mission;
    const MissionItemInfo* info = mission.myInfo();
    if (icon && info) icon->SetSprite(info->icon);
    // Rows are reused, so a mission without an entry hides the picture; otherwise the previous
    // mission's would stay on show.
    if (icon) icon->node().SetActive(info != nullptr);
    if (txtDescription) {
        // The term comes from the type, so a mission whose entry left the content still reads right.
        const std::string term = "Mission/" + std::string(EnumName(mission.type)) + "Info";
        txtDescription->text = Format(Translate(engine(), term), mission.valueTarget);
    }
    RefreshProgress(mission.currentValue, mission.valueTarget);
    if (reward) reward->SetData(mission.reward);

    const bool claimed = mission.isReceived;
    // Claimed is decided first, so exactly one of the three buttons shows: 12/30 is not finished,
    // 30/30 is ready, and 30/30 already received is claimed. A target of 0 counts as ready at
    // once, in line with the full bar from ProgressOf.
    const bool ready = !claimed && mission.currentValue >= mission.valueTarget;
    if (btnClaimed) btnClaimed->node().SetActive(claimed);
    if (imgClaimedTick_) imgClaimedTick_->node().SetActive(claimed);
    if (btnClaim) btnClaim->node().SetActive(ready);
    if (btnNotFinished) btnNotFinished->node().SetActive(!claimed && !ready);
    RefreshLabels();

    // Ready wins over the whole-day colour, so the FinishAllMission row turns to kRowReady while
    // its reward waits and goes back to kRowFinishAll once claimed.
    if (background_)
        background_->color = ready ? kRowReady : mission.type == MissionType::FinishAllMission ? kRowFinishAll : kRow;
    // The group's alpha fades the row and everything in it together. It is set back to 1
    // otherwise, since the same row may next show an unclaimed mission.
    if (group_) group_->alpha = claimed ? kClaimedAlpha : 1;
}

void MissionListItemController::RefreshProgress(int currentValue, int valueTarget) {
    // The text shows the count as given, so 45/30 can appear while the bar stops at full.
    if (txtProgress) txtProgress->text = std::to_string(currentValue) + "/" + std::to_string(valueTarget);
    if (!imgProgressFill) return;
    const float progress = ProgressOf(currentValue, valueTarget);
    // A rounded bar shorter than it is tall would lose its ends: the smallest fill is a round dot.
    imgProgressFill->node().SetActive(progress > 0);
    // With a bar 406 wide, 12/30 gives a fill of 162.4, while 1/30 would give about 13.5 and is
    // raised to 54.
    imgProgressFill->node().SetSizeDelta({std::max(kBarHeight, barWidth_ * progress), kBarHeight});
    imgProgressFill->color = progress >= 1 ? kFillDone : kFill;
}

void MissionListItemController::RefreshLabels() {
    auto label = [this](const Ref<Button>& button, const char* term) {
        if (!button) return;
        // The true makes the search include inactive nodes; without it the labels of the two
        // hidden buttons would not be found and would stay blank.
        if (Text* text = button->node().GetComponentInChildren<Text>(true)) text->text = Translate(engine(), term);
    };
    label(btnNotFinished, "Mission/InProgress");
    label(btnClaim, "Mission/Claim");
    label(btnClaimed, "Mission/Claimed");
}

void MissionListItemController::OnClaimClick() {
    Action<> claim = onClaimClick;  // the list may redraw this row while it runs
    claim();
}

}  // namespace mossle
