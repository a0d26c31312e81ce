#pragma once
// Selectable: what every widget the finger can use shares (buttons, sliders, toggles, input fields):
// the interactable switch, the colour tint of a target graphic and a small press scale.
//
// Rules: a widget is interactable when its own flag is set, it is active and enabled, and no enclosing
// CanvasGroup has interactable off. The target graphic is tinted by state (normal, pressed, disabled):
// its own colour times the state's colour, written only when the state changes, so fades and colour
// changes the game makes in between are kept as the new own colour. While pressed the node is scaled by
// pressScale and put back on release (or when the widget is disabled). The event system calls the
// pointer handlers; the state is re-checked every Update.

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object.h"

namespace mossle {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    float pressScale = 1;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    SelectionState state() const { return state_; }

    bool WantsPointer() const override { return true; }
    void Awake() override;
    void OnEnable() override { RefreshState(); }
    void OnDisable() override;
    void Update() override { RefreshState(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void RefreshState();

private:
    void ApplyTint(Color tint);
    void SetPressed(bool pressed);

    bool pressed_ = false;
    SelectionState state_ = SelectionState::Normal;
    bool tinted_ = false;
    Color ownColor_{};
    Color lastWritten_{};
    Vec3 scaleBeforePress_{1, 1, 1};
};

}  // namespace mossle
