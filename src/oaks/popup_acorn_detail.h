#pragma once
// PopupAcornDetailController: one acorn in detail: the oak it will become, the time left to hatch, and
// what the player can do with it (wait, open early for beans or a video, throw it away, open it).
// The popup itself comes with the acorn detail rules; what is here is how the main screen and the bee
// spawner open it.

#include "mainscreen/popup_base.h"
#include "oaks/acorn_state.h"

namespace mossle {

class PopupAcornDetailController final : public PopupBaseController {
public:
    // Builds the popup on the Popups layer of the current scene, hidden.
    static PopupAcornDetailController* Create(Engine& engine);

    // Runs after the acorn was opened or thrown away (the main screen refreshes its slots).
    Action<> onStatusChanged;

    // The acorn in slot `slotIndex` (0 to 3) of the acorn store.
    void Show(int slotIndex);
    // An acorn caught while every open slot was busy: it belongs to no slot and is gone once closed.
    void ShowTemporary(const AcornSlotData& acorn);
};

}  // namespace mossle
