#pragma once
// PopupBaseController: what every popup of the game shares. It shows with a sound, hides through its
// animation and reports when it has closed.
//
// Rules:
// - A popup is a node named after its class on the Popups layer, stretched over the screen: a dim
//   backdrop ("imgBackground", which takes the taps meant for what lies under it) and the parts its
//   Build makes. Build runs once, when the popup awakes (a subclass that overrides Awake calls
//   PopupBaseController::Awake), or at its first Open or Show for a popup that asks BuildOnFirstShow;
//   make the node active, add the component, then hide the node if the popup starts hidden. Body
//   parts named "panelBody" grow in when shown and shrink away when hidden.
// - Show: plays the popupOpen sound and makes the popup visible (its "Show" clip plays). Hide and
//   Hide(onFinished): plays popupClose and fires the animator's "Hide" trigger; when that clip ends the
//   popup is made invisible, then onClosed runs (cleared first) and then onFinished (cleared first).
//   HideTemporary(onFinished) hides the same way without the sound and without onClosed: the popup
//   steps aside for another and comes back with Show. onClosed holds one action at a time.
// - While a hide runs the popup takes no clicks (a second tap on its button does nothing). Hiding a
//   popup that is not shown finishes at once. Showing a popup whose hide is still running finishes that
//   hide first (its callbacks run), then shows it anew.
// - Open and Close are how a popup comes and goes. Open registers Close with PressBackKeyController
//   (once: opened again while open, its entry moves to the top), brings the popup above the others,
//   shows it and then calls OnOpened, where a popup refreshes what it shows. Close is the one way out:
//   the back key, the close button (BuildCloseButton) and code all call it. The base's Close hides for
//   good; a popup with its own close (a notice answering Cancel) overrides it and ends in the base's.
//   Every hide for good (Hide, so also Close) takes the back-key entry away, so no popup registers or
//   removes anything by hand. A temporary hide keeps the entry where it is: the popup that stepped
//   aside is still below the ones opened over it, and comes back with Show, in its old place in the
//   back key's order. Close on a popup already on its way out does nothing.
// - The keyboard's focus (platform/ui/focus.h) follows the same road: Open makes the popup the scope
//   the keys move through (its close button last), a hide for good gives the focus back.
// - Actions are bound to their owners (platform/callback.h). The animation runs on real time, so a
//   paused game still closes its popups. Main thread.

#include <string>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/instance_registry.h"
#include "platform/math.h"
#include "platform/ui/ui_builder.h"

namespace mossle {

class CanvasGroup;

class PopupBaseController : public Behaviour {
public:
    static constexpr float kShowSeconds = 0.28f;
    static constexpr float kHideSeconds = 0.18f;

    Action<> onClosed;
    Ref<Animator> animator;
    Action<> onHideFinished;
    bool isTemporaryHide = false;

    // Registers Close with the back key, shows the popup above the others, then OnOpened.
    void Open();
    // The same; `closed` becomes onClosed, run once when the popup has closed for good.
    void Open(Action<> closed);
    // What the back key, the close button and code call to close the popup.
    virtual void Close();
    void OnCloseClicked() { Close(); }

    void Show();
    void Hide() { Hide(Action<>{}); }
    void Hide(Action<> onFinished);
    void HideTemporary(Action<> onFinished = {});

    // Visible and not on its way out.
    bool isShown() const;
    bool isHiding() const { return hiding_; }

    // The end of the hide clip (its animation event).
    void OnHideAnimationFinished();

    void Awake() override;

protected:
    // For a popup nothing reaches into before it first shows (called in its constructor): Build waits
    // for the first Open or Show instead of running at Awake, so the start does not pay for it.
    void BuildOnFirstShow() { buildOnFirstShow_ = true; }
    // Builds the popup now if it has not been built (for a public entry that reaches into its parts).
    void EnsureBuilt();

    // The authored layout, built once under the popup's node (the backdrop exists already).
    virtual void Build(UiBuilder& /*ui*/) {}
    // The popup was opened (and is shown): refresh what it shows from the state.
    virtual void OnOpened() {}

    // The card most popups are: a rounded cream body named "panelBody" with a ribbon for the title
    // ("imgTitleRibbon" holding `titleName`). Returns a builder for the inside of the body.
    UiBuilder BuildCard(UiBuilder& ui, Vec2 size, const std::string& titleName, Ref<Text>* title);

    // A button's label stays on one line and shrinks to fit, in every language: its box becomes too short
    // for two lines of any size that one line would not fit at.
    static void KeepOnOneLine(Text* label, float buttonHeight);
    // The label the UI builder made for a button (named after it, + "Label"); none when it has none.
    static Text* LabelOf(Button& button);
    // One line that shrinks to its width, down to `smallest`.
    static Text& BestFit(Text& text, int smallest);

    // The round close button in the card's top right corner, named "btnClose"; it calls Close() unless
    // told otherwise.
    Part<Button> BuildCloseButton(UiBuilder& card, Action<> onClose = {});

    // The translation of a term in the current language.
    std::string Term(const std::string& term) const;
    void PlaySoundNamed(const std::string& name) const;

private:
    void StartHide(Action<> onFinished, bool temporary);
    void Unregister();
    void AddDefaultAnimator();

    Ref<CanvasGroup> group_;
    bool built_ = false;
    bool buildOnFirstShow_ = false;
    bool hiding_ = false;
};

// A node named `name` on the Popups layer of the current scene (out of line: this header needs no engine.h).
Node& CreateScenePopupNode(Engine& engine, const char* name);

// A popup its scene has one of, as the menu's popups are: it is the scene's Instance(), and MakeHidden
// answers the one already built, so whoever asks for the popup gets the one the hub opens.
template <class T>
class ScenePopup : public PopupBaseController, public SingleInstance<T> {
public:
    void Awake() override {
        if (!this->ClaimInstance()) return;
        PopupBaseController::Awake();
    }
    void OnDestroy() override { this->ReleaseInstance(); }

protected:
    // Builds the popup on the Popups layer of the current scene, hidden; or answers the one there is.
    static T* MakeHidden(Engine& engine, const char* name) {
        if (T* built = SingleInstance<T>::Instance()) return built;
        Node& node = CreateScenePopupNode(engine, name);
        auto& popup = node.AddComponent<T>();
        node.SetActive(false);
        return &popup;
    }
};

}  // namespace mossle
