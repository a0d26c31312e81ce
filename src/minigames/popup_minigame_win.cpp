/*
 * Pays a mini-game's prize, shows it, and can pay it a second time for a watched video. Show
 * resets the state, credits the prize and opens the popup; after that the flags closing_, doubled_
 * and watching_ decide which taps and video answers still count. Each video callback carries the
 * value shown_ had when the video started, so an answer meant for an earlier prize is dropped.
 * Both ways out, OK and the watched video, end in OnCloseClicked, which hides the popup behind the
 * mask.
 */
#include "minigames/popup_minigame_win.h"

#include "kit/block_interaction_mask.h"
#include "kit/rewards.h"
#include "kit/video_ad_manager.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{900, 980};
constexpr Color kVideoColor{0.42f, 0.66f, 0.86f, 1};
constexpr Color kGlow{1.0f, 0.85f, 0.45f, 0.9f};
constexpr Color kAmount{0.85f, 0.5f, 0.3f, 1};
constexpr Vec2 kButtonSize{380, 140};

// Can be null, so each caller tests the result.
BlockInteractionMaskController* Mask() { return BlockInteractionMaskController::instance(); }
}  // namespace

PopupMiniGameWinController* PopupMiniGameWinController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupMiniGameWinController");
}

void PopupMiniGameWinController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    if (txtTitle) txtTitle->text = Term("UI/youWin");
    auto glow = card.Image("imgGlow", "shape:glow,d=256", {460, 460}, kGlow).At({0, 90});
    glow->raycastTarget = false;
    imgItemType = card.Image("imgItemType", "emoji:🫘", {240, 240}).At({0, 90});
    auto amount = card.Text("txtQuantity", "", 96, kAmount).Size({700, 130}).At({0, -140});
    amount->fontStyle = FontStyle::Bold;
    txtQuantity = amount;

    btnOk = card.Button("btnOk", Bind(this, &PopupMiniGameWinController::OnCloseClicked), Term("UI/OKAY"), kButtonSize)
                .Anchor({0.5f, 0})
                .At({-210, 70});
    btnDouble = card.Button("btnDouble", Bind(this, &PopupMiniGameWinController::OnDoubleClicked), Term("UI/DoubleReward"),
                            kButtonSize, ButtonLook{kVideoColor, "emoji:🎬"})
                    .Anchor({0.5f, 0})
                    .At({210, 70});
    for (Button* button : {btnOk.get(), btnDouble.get()}) KeepOnOneLine(LabelOf(*button), kButtonSize.y);
}

void PopupMiniGameWinController::Show(int amount, ItemType type) {
    // From here on, callbacks of a video started for an earlier show no longer match and return
    // early.
    ++shown_;
    quantity = amount;
    itemType = type;
    closing_ = doubled_ = false;
    // A video of the earlier show was still pending. Its callbacks are now ignored and would never
    // lower the mask, so it is lowered here.
    if (watching_) {
        watching_ = false;
        if (auto* mask = Mask()) mask->Hide();
    }
    Pay();
    Open();
    if (txtTitle) txtTitle->text = Term("UI/youWin");
    if (txtQuantity) txtQuantity->text = std::to_string(quantity);
    auto* info = GameInformation::Instance();
    // When the item is not found, the picture stays as it was.
    const ItemInfo* item = info ? info->FindItemInfo(itemType) : nullptr;
    if (imgItemType && item) imgItemType->SetSprite(item->icon);
    if (btnDouble) btnDouble->interactable = CanDouble();
}

// Asked every frame, because a video can become ready, or stop being so, while the popup is up.
void PopupMiniGameWinController::Update() {
    if (btnDouble) btnDouble->interactable = CanDouble();
}

bool PopupMiniGameWinController::CanDouble() const {
    auto* ads = VideoAdManager::Instance();
    return !closing_ && !doubled_ && !watching_ && ads && ads->IsRewardedVideoReady();
}

// The reward path credits at once and flies the icons from the prize to the top bar.
void PopupMiniGameWinController::Pay() {
    const Vec3 from = imgItemType ? imgItemType->node().position() : Vec3{};
    Rewards::Give(itemType, quantity, RewardFrom{from, "a mini-game"});
}

void PopupMiniGameWinController::OnCloseClicked() {
    if (closing_ || !isShown()) return;
    // Set before the callback runs, so a second tap or a call back into this method stops at the
    // check above. It stays set until the next Show.
    closing_ = true;
    // Moved out and cleared before the call, so the callback runs once and one it may set for the
    // next prize is not wiped.
    Action<> closed = std::move(onCloseClicked);
    onCloseClicked = {};
    closed();
    if (auto* mask = Mask()) mask->Show();
    Invoke(kHideDelay, [this] { Hide(Bind(this, &PopupMiniGameWinController::OnHidden)); });
}

void PopupMiniGameWinController::OnHidden() {
    watching_ = false;
    if (auto* mask = Mask()) mask->Hide();
}

void PopupMiniGameWinController::OnDoubleClicked() {
    if (!CanDouble() || !isShown()) return;
    watching_ = true;
    if (auto* mask = Mask()) mask->Show();
    // Copied by value into both callbacks, to be compared with shown_ when the answer comes.
    const int shown = shown_;
    if (!VideoAdManager::Instance()->ShowRewardedVideo(Bind(this, [this, shown] { OnDoubleWatched(shown); }),
                                                       Bind(this, [this, shown] { OnDoubleVideoClosed(shown); }))) {
        // The video did not start, so the flag and the mask are undone and the button can be tried
        // again.
        watching_ = false;
        if (auto* mask = Mask()) mask->Hide();
    }
}

// Pays the same quantity again: a prize of 20 was credited in Show and 20 more here make 40.
// doubled_ is set first, so a repeated answer pays nothing. The video's mask comes down before
// OnCloseClicked raises its own for the closing.
void PopupMiniGameWinController::OnDoubleWatched(int shown) {
    if (shown != shown_ || closing_ || doubled_) return;
    doubled_ = true;
    Pay();
    watching_ = false;
    if (auto* mask = Mask()) mask->Hide();
    OnCloseClicked();
}

void PopupMiniGameWinController::OnDoubleVideoClosed(int shown) {
    // After a paid video closing_ is already set, so this returns and leaves the closing mask up.
    // After an unrewarded one it unmasks the popup, and the offer stands again.
    if (shown != shown_ || closing_) return;
    watching_ = false;
    if (auto* mask = Mask()) mask->Hide();
}

}  // namespace mossle
