/*
 * Builds a popup once, shows it with its sound, focus and back-key entry, and hides it through a
 * clip whose last event does the real closing. Open runs through EnsureBuilt and Show, while Close
 * and both kinds of hide meet in StartHide, which reaches OnHideAnimationFinished at once or when
 * the clip's event fires. hiding_ is set between those two points, and isTemporaryHide decides
 * whether onClosed runs at the end. The other helpers give subclasses the card, labels and close
 * button for their Build.
 */
#include "kit/popup_base.h"

#include <algorithm>

#include "kit/press_back_key.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_scaled_size.h"
#include "state/game_information.h"

namespace mossle {

Node& CreateScenePopupNode(Engine& engine, const char* name) { return engine.CreateNode(Layer::Popups, name); }

namespace {
constexpr Color kBackdrop{0.16f, 0.11f, 0.09f, 0.55f};
constexpr Color kRibbon{0.96f, 0.62f, 0.45f, 1};
constexpr float kBodyFromScale = 0.86f;
constexpr float kCloseButtonSide = 112;
constexpr float kCloseButtonInset = 22;
// 112 + 22 + 12 = 146, kept free on both sides of the centred ribbon: a 940 wide card leaves it
// 940 - 292 = 648, and below 892 the 600 floor in BuildCard wins.
constexpr float kCloseButtonReach = kCloseButtonSide + kCloseButtonInset + 12;  // from the card's side, with a gap
}  // namespace

void PopupBaseController::Awake() {
    if (!buildOnFirstShow_) EnsureBuilt();
}

void PopupBaseController::EnsureBuilt() {
    if (built_) return;
    // Set before Build runs, so a Build that reaches EnsureBuilt again returns instead of building
    // twice.
    built_ = true;
    Node& root = node();
    if (!root.hasRect()) root.EnableRect({kCanvasWidth, kCanvasHeight});
    root.StretchToParent();
    group_ = root.GetComponent<CanvasGroup>();
    if (!group_) group_ = &root.AddComponent<CanvasGroup>();
    UiBuilder ui(root);
    ui.Image("imgBackground", "shape:rect,w=8,h=8", {100, 100}, kBackdrop).Stretch();
    Build(ui);
    // Looked up after Build, which may add its own animator. That one must answer the Hide trigger
    // and end by calling OnHideAnimationFinished, or hiding_ stays set and the node stays active.
    animator = root.GetComponent<Animator>();
    if (!animator) AddDefaultAnimator();
}

// Grows in from a little smaller while the whole popup fades in; shrinks a little while it fades out.
void PopupBaseController::AddDefaultAnimator() {
    auto& a = node().AddComponent<Animator>();
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
    a.AddTrigger("Hide");
    // Start values are written as the clip is set up, since an earlier hide leaves alpha at 0 and
    // the body at scale 0.92. The fade takes 0.28 * 0.6 = 0.168 s, so it ends before the body
    // stops growing.
    a.AddState("Show", {kShowSeconds, false, [](TweenSequence& clip, Node& popup) {
                            if (auto* group = popup.GetComponent<CanvasGroup>()) {
                                group->alpha = 0;
                                clip.Insert(0, Tweens::Fade(*group, 1, kShowSeconds * 0.6f).SetEase(Ease::OutQuad));
                            }
                            if (Node* body = popup.FindDescendant("panelBody")) {
                                body->SetLocalScale(kBodyFromScale);
                                clip.Insert(0, Tweens::Scale(*body, 1.0f, kShowSeconds).SetEase(Ease::OutBack));
                            }
                        }});
    a.AddState("Hide", {kHideSeconds, false,
                        [](TweenSequence& clip, Node& popup) {
                            if (auto* group = popup.GetComponent<CanvasGroup>())
                                clip.Insert(0, Tweens::Fade(*group, 0, kHideSeconds).SetEase(Ease::InQuad));
                            if (Node* body = popup.FindDescendant("panelBody"))
                                clip.Insert(0, Tweens::Scale(*body, 0.92f, kHideSeconds).SetEase(Ease::InQuad));
                        },
                        {{kHideSeconds, "OnHideFinished", Bind(this, &PopupBaseController::OnHideAnimationFinished)}}});
    // Leaving from any state lets a hide cut into a Show clip that is still playing.
    a.AddAnyStateTransition("Hide").OnTrigger("Hide");
    animator = &a;
}

void PopupBaseController::Open(Action<> closed) {
    onClosed = std::move(closed);
    Open();
}

void PopupBaseController::Open() {
    EnsureBuilt();
    // One entry while open: opened again, it moves to the top.
    if (auto* back = PressBackKeyController::ins()) {
        // Close is virtual, so the back key reaches a subclass's override. Removal here and in
        // Unregister relies on a fresh Bind of the same object and method matching the registered
        // one.
        Action<> close = Bind(this, &PopupBaseController::Close);
        back->RemoveCurrentCallback(close);
        back->RegisterNewCallback(close);
    }
    node().SetAsLastSibling();
    // The keyboard's focus moves into the popup, its close button last in the order.
    if (auto* focus = engine().TryGet<Focus>()) focus->OpenScope(node(), node().FindDescendant("btnClose"));
    Show();
    OnOpened();
}

void PopupBaseController::Close() {
    if (hiding_ && !isTemporaryHide) return;  // on its way out already
    // Ending the temporary hide deactivates the node and runs its onHideFinished, but not
    // onClosed. The Hide below then finds the node inactive, finishes at once and runs onClosed.
    if (hiding_) OnHideAnimationFinished();   // stepping aside: that ends first, then the close for good
    Hide();
}

void PopupBaseController::Unregister() {
    if (auto* back = PressBackKeyController::ins()) back->RemoveCurrentCallback(Bind(this, &PopupBaseController::Close));
    if (auto* focus = engine().TryGet<Focus>()) focus->CloseScope(node());  // the focus goes back where it was
}

void PopupBaseController::Show() {
    EnsureBuilt();
    // Must come before isTemporaryHide is cleared: the finishing hide still reads the flag, and a
    // temporary one would otherwise run onClosed.
    if (hiding_) OnHideAnimationFinished();  // shown again before its hide ended: that close is over
    isTemporaryHide = false;
    if (auto* info = GameInformation::Instance()) PlaySoundNamed(info->soundCollection.popupOpen);
    if (group_) group_->interactable = true;
    node().SetActive(true);
}

void PopupBaseController::Hide(Action<> onFinished) {
    // Asked before StartHide sets hiding_, after which isShown is false and the sound would be
    // skipped.
    if (auto* info = GameInformation::Instance(); info && isShown()) PlaySoundNamed(info->soundCollection.popupClose);
    StartHide(std::move(onFinished), false);
}

void PopupBaseController::HideTemporary(Action<> onFinished) { StartHide(std::move(onFinished), true); }

void PopupBaseController::StartHide(Action<> onFinished, bool temporary) {
    if (!temporary) Unregister();
    isTemporaryHide = temporary;
    onHideFinished = std::move(onFinished);
    if (!node().activeInHierarchy() || !animator || !animator->isActiveAndEnabled()) {
        // Nothing to animate: the popup is not on screen.
        hiding_ = true;
        // The callbacks run inside this call, so for a popup off screen they are done before Hide
        // returns.
        OnHideAnimationFinished();
        return;
    }
    hiding_ = true;
    if (group_) group_->interactable = false;
    animator->SetTrigger("Hide");
}

void PopupBaseController::OnHideAnimationFinished() {
    if (!hiding_) return;
    // Cleared before the callbacks, so a late clip event or a nested call finds nothing left to
    // finish.
    hiding_ = false;
    node().SetActive(false);
    if (!isTemporaryHide && onClosed) {
        // Moved to a local and emptied first, so the callback can open this popup again and set a
        // new onClosed without it being wiped afterwards.
        Action<> closed = std::move(onClosed);
        onClosed = {};
        closed();
    }
    Action<> finished = std::move(onHideFinished);
    onHideFinished = {};
    finished();
}

bool PopupBaseController::isShown() const { return node().activeInHierarchy() && !hiding_; }

UiBuilder PopupBaseController::BuildCard(UiBuilder& ui, Vec2 size, const std::string& titleName, Ref<Text>* title) {
    auto body = ui.Panel("panelBody", ui_look::kCream, size);
    UiBuilder in = ui.In(body);
    auto ribbon = in.Panel("imgTitleRibbon", kRibbon, {600, 128}, 44).Anchor({0.5f, 1}).At({0, 56});
    // At a larger text size the ribbon widens, short of the close button in the card's corner, so the
    // title grows rather than shrinks.
    TextScaledSize::On(ribbon.node(), {std::max(600.0f, size.x - 2 * kCloseButtonReach), 128});
    // Too short for two lines at a size one line fits at: a long title shrinks before it wraps.
    auto text = in.In(ribbon).Text(titleName, "", 58, Color::White()).Stretch(28, 22, 28, 22);
    text->fontStyle = FontStyle::Bold;
    text->ShrinkToFit(26, 58);
    if (title) *title = text;
    return in;
}

std::string PopupBaseController::Term(const std::string& term) const {
    auto* words = engine().TryGet<Localization>();
    return words ? words->Translate(term) : term;
}

void PopupBaseController::PlaySoundNamed(const std::string& name) const {
    if (name.empty()) return;
    if (auto* audio = engine().TryGet<AudioSystem>()) audio->PlaySound(name);
}

void PopupBaseController::KeepOnOneLine(Text* label, float buttonHeight) {
    if (!label) return;
    // A negative height delta insets a label stretched over its button: a 140 high button gives
    // -56, leaving 84 for the text.
    Vec2 size = label->node().sizeDelta();
    label->node().SetSizeDelta({size.x, -buttonHeight * 0.4f});
}

Text* PopupBaseController::LabelOf(Button& button) {
    // Finds the label by the button's current name, so it returns null once either of the two has
    // been renamed.
    Node* label = button.node().FindDescendant(button.node().name() + "Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

Text& PopupBaseController::BestFit(Text& text, int smallest) {
    text.ShrinkToFit(smallest);
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    return text;
}

Part<Button> PopupBaseController::BuildCloseButton(UiBuilder& card, Action<> onClose) {
    if (onClose.empty()) onClose = Bind(this, &PopupBaseController::Close);
    return card.Button("btnClose", std::move(onClose), "✕", {kCloseButtonSide, kCloseButtonSide}, ButtonLook{ui_look::kRose})
        .Anchor({1, 1})
        .At({-kCloseButtonInset, -kCloseButtonInset});
}

}  // namespace mossle
