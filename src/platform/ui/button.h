#pragma once
// Button: a widget that runs its onClick listeners when tapped while interactable (selectable.h).
//
// Rules: a click is a press and release on the button without a drag (event_system.h); a drag that
// starts on a button goes to the list around it. Listeners run inside the event phase of the frame and
// may do anything, destroying the button included.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mossle {

class Button : public Selectable {
public:
    Button() { pressScale = 0.95f; }

    UiEvent<> onClick;

    // Clicks as a tap would: only when interactable. Returns whether it clicked.
    bool Click();

    bool WantsDrag() const override { return false; }
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace mossle
