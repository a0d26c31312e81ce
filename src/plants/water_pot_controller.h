#pragma once
// WaterPotController: the watering can at rest beside the plant. Dragging it to pour comes with the
// watering flow; until then it stays at its resting place.

#include "platform/behaviour.h"
#include "platform/render/sprite_view.h"

namespace mossle {

class WaterPotController final : public Behaviour {
public:
    Ref<SpriteView> imgIcon;
    Ref<Node> bottomPosition;  // the resting place of the can

    // True while the can stands at its resting place (not dragged, not gliding back).
    bool isResting() const { return true; }
};

}  // namespace mossle
