/*
 * Taps and direct calls both pass Click()'s interactable check, and nothing is touched after the
 * listeners, which may destroy the button.
 */
#include "platform/ui/button.h"

namespace mossle {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace mossle
