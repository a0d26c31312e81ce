#pragma once
// CatOutfitView: what the cat wears on the sill besides his skin: the hat on his head, the tail on his
// back and the fashion pot the plant stands in (one view per pot kind, the worn one shown).
//
// Rules: the view keeps no copy of the outfit; each refresh reads the fashion records afresh. It
// refreshes everything when it starts; whoever changes the outfit calls the refresh of that part. A
// switched-off hat (isHatDisabled) shows nothing. Parts are named after their fields in the world
// ("RuradController/anim/body/hat", "RuradController/anim/body/tailBase/tail", "PlantController/pots/pot1").

#include <vector>

#include "platform/behaviour.h"
#include "platform/render/sprite_view.h"

namespace mossle {

class CatOutfitView final : public Behaviour {
public:
    std::vector<Ref<SpriteView>> pots;  // one view per fashion pot kind, in kind order
    Ref<SpriteView> hat, tail;

    void Refresh() {
        RefreshPot();
        RefreshHat();
        RefreshTail();
    }
    void RefreshPot();
    void RefreshHat();
    void RefreshTail();

    void Start() override { Refresh(); }
};

}  // namespace mossle
