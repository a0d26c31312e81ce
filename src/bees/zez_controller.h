#pragma once
// ZezController: Zez's view on the main screen. For now Zez stays away (Rest); arriving, pouring,
// hovering and the skins come with Zez's own rules.

#include "kit/watering.h"
#include "platform/behaviour.h"
#include "platform/callback.h"

namespace mossle {

enum class ZezState { Rest = 0, Active = 1, AnimatingToActive = 2, AnimatingToRest = 3 };

class ZezController final : public Behaviour {
public:
    ZezState state = ZezState::Rest;

    // Sends Zez away; nothing to do while Zez is already resting.
    void Rest() { state = ZezState::Rest; }
    // Shows the chosen skin and the pouring colour of the water pot in use.
    void Refresh() {}

    // An evolution sends Zez to rest.
    void Start() override { WateringListeners::Of(engine()).evolveStarts.AddListener(Bind(this, &ZezController::Rest)); }
};

}  // namespace mossle
