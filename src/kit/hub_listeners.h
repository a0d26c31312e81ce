#pragma once
// HubListeners: how a feature tells the main screen's hub that what it shows has changed, without
// knowing the hub: the counters of the top bar, the heart bar, the acorn slots, Zez's icon, the new marks, and the
// acorn detail to open for a slot.
//
// Rules: the hub (and the driver, for the acorn detail) install this service on the engine and listen;
// a feature changes the state root first, then invokes the event. Listeners are Actions bound to their
// screens: with no main screen, or once it is gone, an event reaches no one. Main thread.

#include <optional>

#include "oaks/acorn_state.h"
#include "platform/callback.h"
#include "platform/engine.h"
#include "platform/ui/ui_event.h"

namespace mossle {

struct HubListeners : EngineService {
    UiEvent<bool> countersChanged;  // beans and gold fish; true counts up to the new values
    UiEvent<> heartChanged;         // the heart bar and the harvest button
    UiEvent<> acornsChanged;        // the acorn slots
    UiEvent<> zezChanged;           // Zez's icon
    UiEvent<> badgesChanged;        // the menu's badges (a mini-game's cool-down began)
    UiEvent<> newMarksChanged;      // the new marks of fashion items, bees and plants
    // Opens the acorn detail of slot `slotIndex`, or, given an acorn of no slot (the acorn bee's while
    // every slot is busy), that acorn alone. The slots redraw whenever its status changes.
    Action<int, std::optional<AcornSlotData>> openAcornDetail;

    static HubListeners& Of(Engine& engine) {
        auto* listeners = engine.TryGet<HubListeners>();
        return listeners ? *listeners : engine.Add<HubListeners>();
    }
};

}  // namespace mossle
