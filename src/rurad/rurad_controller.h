#pragma once
// RuradController: the cat on the sill. For now he sits and breathes; moods, garbage and taps come with
// the cat's own rules.

#include "platform/behaviour.h"
#include "platform/render/sprite_view.h"

namespace mossle {

class RuradController final : public Behaviour {
public:
    Ref<SpriteView> body;

    void Start() override;
};

}  // namespace mossle
