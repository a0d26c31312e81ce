#pragma once
// WaterPotController: the watering can beside the plant. Carrying and pouring come with the watering
// flow; what is here is what the cat, the bees and the acorns call on it.

#include "platform/behaviour.h"
#include "platform/render/sprite_view.h"
#include "platform/routine.h"

namespace mossle {

class WaterPotController final : public Behaviour {
public:
    Ref<SpriteView> imgIcon;
    Ref<Node> bottomPosition;  // the resting place of the can

    bool isOnTree = false;  // the can's area overlaps the plant's watering area

    // True while the can stands at its resting place (not dragged, not gliding back).
    bool isResting() const { return true; }

    // Applies `numberOfWater` units of water to the plant without taking them from the stock: hearts,
    // beans, evolution, as watering would. Start it with StartRoutine on the can and await it if needed.
    Routine HandleAddWater(int numberOfWater);
};

}  // namespace mossle
