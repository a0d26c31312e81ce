#pragma once
// PlantController: the plant on the sill. For now it draws the current form and reports drags over the
// plant (the hint that a plant can be dragged up closes on the first one); watering effects, beans,
// harvest and removal come with the watering flow.

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/render/sprite_view.h"

namespace mossle {

class PlantController final : public Behaviour {
public:
    Ref<Node> body;        // the part that stretches when dragged
    Ref<SpriteView> icon1;  // the form's two picture slots
    Ref<SpriteView> icon2;
    Action<> onDrag;        // called on every drag over the plant

    // Draws the current form: the seed shows icon2 in the Fruit pot, icon1 otherwise; any other form
    // shows icon1 in slot 1 and icon2 (or icon1) in slot 2.
    void Refresh();
    // The harvest button belongs to the plant; until harvesting is built it stays hidden.
    void SetHarvestButtonWanted(bool wanted) { harvestWanted_ = wanted; }
    bool harvestButtonWanted() const { return harvestWanted_; }

    bool WantsPointer() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

private:
    bool harvestWanted_ = false;
};

}  // namespace mossle
