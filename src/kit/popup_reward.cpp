/*
 * Shows one reward at a time and optionally plays a video to double it. Each Show raises
 * shownCount_; the video's answers and the delayed close carry the number they started with, so
 * those of an earlier reward are ignored. waitingVideo_ is true from the start of a video until
 * its answer or the next Show, and whoever clears it also takes down the interaction mask. OK,
 * close and the end of a doubling all pass through OnOkayClicked.
 */
#include "kit/popup_reward.h"

#include "kit/block_interaction_mask.h"
#include "kit/video_ad_manager.h"
#include "platform/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{900, 960};
constexpr Color kVideoColor{0.42f, 0.66f, 0.86f, 1};
constexpr Color kGlow{1.0f, 0.85f, 0.45f, 0.9f};
}  // namespace

PopupRewardController* PopupRewardController::Create(Engine& engine) {
    // Held as a Ref so that the check after AddComponent can tell whether the node has gone.
    Ref<Node> node = &engine.CreateNode(Layer::Popups, "PopupRewardController");
    auto& reward = node->AddComponent<PopupRewardController>();
    if (!node || node->IsDestroying()) return nullptr;  // a second reward dialog: it is gone already, or going
    node->SetActive(false);
    return &reward;
}

void PopupRewardController::Awake() {
    // A second dialog stops here, before the base sets anything up for it.
    if (!ClaimInstance()) return;
    PopupBaseController::Awake();
}

void PopupRewardController::OnDestroy() { ReleaseInstance(); }

void PopupRewardController::Build(UiBuilder& ui) {
    auto body = ui.Panel("panelBody", ui_look::kCream, kCardSize);
    UiBuilder card = ui.In(body);

    auto title = card.Text("txtTitle", "", 64).Size({800, 200}).Anchor({0.5f, 1}).At({0, -40});
    title->fontStyle = FontStyle::Bold;
    title->ShrinkToFit(30, 64);
    txtTitle = title;

    // The reward sits in a warm glow that turns slowly, for as long as the dialog is open.
    auto glow = card.Image("imgGlow", "shape:glow,d=256", {460, 460}, kGlow).At({0, 50});
    glow->raycastTarget = false;
    auto rays = card.Image("imgRays", "shape:star,d=256,n=12,i=0.7", {380, 380}, {1, 0.93f, 0.7f, 0.75f}).At({0, 50});
    rays->raycastTarget = false;
    rays_ = &rays.node();
    imgIcon = card.Image("imgIcon", "emoji:🫘", {250, 250}).At({0, 50});

    auto description = card.Text("txtDescription", "", 84).Size({700, 130}).At({0, -175});
    description->fontStyle = FontStyle::Bold;
    description->color = {0.85f, 0.5f, 0.3f, 1};
    txtDescription = description;

    btnOkay = card.Button("btnOkay", Bind(this, &PopupRewardController::OnOkayClicked), " ", {420, 140})
                  .Anchor({0.5f, 0})
                  .At({0, 64});
    // The label is found by the name the button gave it, renamed, and kept so that Show can change
    // its wording.
    if (Node* label = btnOkay->node().FindDescendant("btnOkayLabel")) {
        label->SetName("txtOkay");
        txtOkay = label->GetComponent<Text>();
    }
    // Stands in the same place as btnOkay; Show makes only one of the two active.
    btnDoubleReward = card.Button("btnDoubleReward", Bind(this, &PopupRewardController::OnDoubleRewardClicked),
                                  Term("UI/DoubleReward"), {480, 140}, ButtonLook{kVideoColor, "emoji:🎬"})
                          .Anchor({0.5f, 0})
                          .At({0, 64});
    btnClose = BuildCloseButton(card);
    // One line, shrunk to fit in every language: the label's box is too short for two.
    for (Button* button : {btnOkay.get(), btnDoubleReward.get()})
        for (Text* label : button->node().GetComponentsInChildren<Text>(true))
            label->node().SetSizeDelta({label->node().sizeDelta().x, -56});
}

void PopupRewardController::Show(int quantity, ItemType itemType, bool showDoubleReward) {
    auto* info = GameInformation::Instance();
    // Without a record for the item the icon name is empty, and the dialog opens without a
    // picture.
    const ItemInfo* item = info ? info->FindItemInfo(itemType) : nullptr;
    Show(quantity, item ? item->icon : std::string(), item ? item->itemName() : std::string(),
         Term("UI/Congrats!") + "\n" + Term("UI/You've got"), Term("UI/OKAY"), showDoubleReward, true);
}

void PopupRewardController::Show(int quantity, const std::string& icon, const std::string& /*name*/,
                                 const std::string& title, const std::string& btnOkayText, bool showDoubleReward,
                                 bool hide) {
    // Raised first, so that from here on answers meant for the earlier reward no longer match.
    ++shownCount_;
    ClearCallbacks();
    doubled_ = false;
    // A close still pending from the last doubling belongs to the earlier reward.
    StopRoutine(closeAfterDouble_);
    // The earlier video's answer will now be dropped by its number, so nobody else would take the
    // mask down.
    if (waitingVideo_) {
        waitingVideo_ = false;
        if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
    }
    hideOnClickOkay = hide;

    if (auto* info = GameInformation::Instance()) PlaySoundNamed(info->soundCollection.congrats);
    PopupBaseController::Open();  // one back-key entry while open, even when shown over itself
    // Hiding the dialog ended the rays' turning; it starts again with each reward.
    if (rays_ && !Tweens::IsTweening(rays_.get()))
        Tweens::LocalRotate(*rays_, {0, 0, -360}, 12).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetUpdate(true);

    if (txtOkay) txtOkay->text = btnOkayText;
    if (txtTitle) txtTitle->text = title;
    // 50 reads "+ 50"; zero or less shows no amount.
    if (txtDescription) txtDescription->text = quantity > 0 ? "+ " + std::to_string(quantity) : std::string();
    if (imgIcon) {
        imgIcon->node().SetActive(!icon.empty());
        if (!icon.empty()) imgIcon->SetSprite(icon);
    }
    // With a video on offer, the close button replaces OK as the way to decline.
    if (btnOkay) btnOkay->node().SetActive(!showDoubleReward);
    if (btnClose) btnClose->node().SetActive(showDoubleReward);
    if (btnDoubleReward) {
        btnDoubleReward->node().SetActive(showDoubleReward);
        btnDoubleReward->interactable = IsReadyToDouble();
    }
}

void PopupRewardController::Update() {
    // Asked every frame, because a video can become ready, or stop being so, while the dialog is
    // open.
    if (btnDoubleReward) btnDoubleReward->interactable = IsReadyToDouble();
}

bool PopupRewardController::IsReadyToDouble() const {
    auto* ads = VideoAdManager::Instance();
    return !doubled_ && !waitingVideo_ && ads && ads->IsRewardedVideoReady();
}

void PopupRewardController::ClearCallbacks() {
    onPopupRewardClosed = {};
    onDoubleReward = {};
    onOkayClicked = {};
}

void PopupRewardController::OnOkayClicked() {
    if (!isShown()) return;
    const int reward = shownCount_;
    // Run from a copy, because the callback may call Show, which clears onOkayClicked while it is
    // still running.
    Action<> okay = onOkayClicked;
    okay();
    // The callback may have shown the next reward already: that one stays.
    if (reward != shownCount_ || !hideOnClickOkay || !isShown()) return;
    // Hide comes before the clearing, or it would be handed an empty action. When hideOnClickOkay
    // is off neither line is reached, and the callbacks stay for the next press.
    Hide(onPopupRewardClosed);  // runs once hidden
    ClearCallbacks();
}

void PopupRewardController::OnDoubleRewardClicked() {
    if (!isShown() || !IsReadyToDouble()) return;
    auto* ads = VideoAdManager::Instance();
    auto* mask = BlockInteractionMaskController::instance();
    if (mask) mask->Show();
    // Set before the video is asked for, so an answer that arrives during the call itself is still
    // accepted.
    waitingVideo_ = true;
    const int reward = shownCount_;
    bool playing = ads->ShowRewardedVideo(Bind(this, [this, reward] { OnDoubleRewardWatched(reward); }),
                                          Bind(this, [this, reward] { OnDoubleRewardVideoClosed(reward); }));
    // A video that did not start ends like one closed early; if the closed callback has already
    // run, waitingVideo_ is false and this does nothing.
    if (!playing) OnDoubleRewardVideoClosed(reward);
}

void PopupRewardController::OnDoubleRewardWatched(int reward) {
    if (reward != shownCount_) return;  // the dialog has moved on to another reward
    // Cleared here so that the video's closing, when it is reported after the reward, finds
    // nothing left to undo.
    waitingVideo_ = false;
    // Keeps the button off for the rest of this reward, as Update recomputes it each frame.
    doubled_ = true;
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
    if (btnDoubleReward) btnDoubleReward->interactable = false;
    Action<> doubled = onDoubleReward;
    doubled();
    // If onDoubleReward has already shown another reward, the old number passed here makes the
    // routine end without closing it.
    closeAfterDouble_ = StartRoutine(CloseAfterDouble(reward), "CloseAfterDouble");
}

// A video closed without its reward must not leave the screen blocked.
void PopupRewardController::OnDoubleRewardVideoClosed(int reward) {
    if (reward != shownCount_ || !waitingVideo_) return;
    waitingVideo_ = false;
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
}

Routine PopupRewardController::CloseAfterDouble(int reward) {
    // Real seconds, so the dialog still closes when game time is stopped.
    co_await WaitRealSeconds(kCloseAfterDouble);
    if (reward == shownCount_) OnOkayClicked();
}

}  // namespace mossle
