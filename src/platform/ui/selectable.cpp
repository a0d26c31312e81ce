/*
 * Turns pointer events and the interactable check into a selection state, shown as a tint and a
 * press scale. The handlers set the pressed flag first, then RefreshState derives the state, with
 * disabled winning over pressed. ApplyTint runs when the state changed or no tint has been written
 * yet.
 */
#include "platform/ui/selectable.h"

#include "platform/node.h"
#include "platform/render/graphic.h"
#include "platform/ui/canvas_group.h"

namespace mossle {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void Selectable::Awake() {
    // By default a widget tints the graphic on its own node.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(node().GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::For(node()).interactable;
}

void Selectable::OnDisable() {
    SetPressed(false);
    RefreshState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    SetPressed(false);
    RefreshState();
}

void Selectable::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (pressScale == 1) return;
    if (pressed) {
        scaleBeforePress_ = node().localScale();
        node().SetLocalScale(scaleBeforePress_ * pressScale);
    } else {
        node().SetLocalScale(scaleBeforePress_);
    }
}

void Selectable::RefreshState() {
    bool can = IsInteractable();
    // Interactability can be lost while the finger is still down; ending the press here restores
    // the node's scale without waiting for OnPointerUp.
    if (!can && pressed_) SetPressed(false);
    SelectionState s = !can ? SelectionState::Disabled : pressed_ ? SelectionState::Pressed : SelectionState::Normal;
    if (s == state_ && tinted_) return;
    state_ = s;
    ApplyTint(s == SelectionState::Disabled  ? colors.disabledColor
              : s == SelectionState::Pressed ? colors.pressedColor
                                             : colors.normalColor);
}

void Selectable::ApplyTint(Color tint) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // With an own channel of 0.5 and a tint of 0.78, 0.39 is written; while the graphic still
    // holds that, ownColor_ stays 0.5, so successive tints don't compound.
    if (!tinted_ || !(g->color == lastWritten_)) ownColor_ = g->color;  // the game set a colour meanwhile
    lastWritten_ = g->color = Multiply(ownColor_, tint);
    tinted_ = true;
}

}  // namespace mossle
