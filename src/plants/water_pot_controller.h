#pragma once
// WaterPotController: the watering can beside the plant. The player picks it up, carries it over the
// plant and it pours: a unit of water leaves the stock every 0.075 s, and HandleAddWater turns each unit
// into hearts, beans and evolution by the plant growth rules.
//
// Rules: HandleAddWater is the one routine that turns water into hearts; pouring, Zez, the cat's garbage,
// a caught bee and the acorn's hearts all start it on the can (StartRoutine) and may await it. Several
// may run at once: they meet only at their waits and read the plant afresh at every step. The pouring
// routine (WateringPlant) runs from the can's area meeting the plant's "PlantWatering" area until it
// leaves it, the stock is empty or the plant is full; the stream shows for as long as the can is tilted
// over the plant, water or not. While it pours, the hub's water countdown is stopped; when the can
// leaves the plant the next unit is due one interval from then. Pouring pauses while the hub is hidden
// (a photo being framed). The can can be picked up only at rest, not while it glides back.

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/render/sprite_view.h"
#include "platform/routine.h"
#include "platform/tween/tween_handle.h"

namespace mossle {

enum class MoveStatus { Dragging = 0, OnBottom = 1, OnTween = 2 };

class WaterPotController final : public Behaviour {
public:
    // --- the authored parts ---
    Ref<SpriteView> imgIcon;                  // the can's picture
    Ref<Node> wateringEffect;                 // the stream under the spout
    Ref<ParticleEmitter> wateringEffectRenderer, wateringEffectRenderer2;  // its drops and its splash
    Ref<Node> bottomPosition;                 // the resting place of the can

    // --- run-time ---
    Action<> onDrag;         // every drag of the can (the tutorial)
    Action<> onPointerDown;  // the can is picked up (the tutorial)
    MoveStatus moveStatus = MoveStatus::OnBottom;
    bool isOnTree = false;   // the can's area overlaps the plant's watering area
    Vec3 beginPosition, beginTouchPosition;
    Vec3 upDelta{0, 1.6f, 0};
    RoutineHandle wateringPlant;
    TweenHandle rotateTween;

    // Shows the water pot in use, with its water's colour; hides the can while none is in use.
    void Refresh();
    // True while the can stands at its resting place (not carried, not gliding back).
    bool isResting() const { return moveStatus == MoveStatus::OnBottom; }

    void StartWatering();
    void StopWatering();
    // Pours from the stock, one unit every waterDeltaTime seconds (0.075 for the can, 0.15 for Zez).
    Routine WateringPlant(float waterDeltaTime);
    // The idle state: the next refill one interval from now, the countdown running, the plant at rest.
    // Nothing while the can's pouring routine runs.
    void RefreshStateStopWatering();
    void RefreshStateStartWatering();
    // Applies `numberOfWater` units of water to the plant without taking them from the stock: hearts,
    // beans, evolution, as watering would.
    Routine HandleAddWater(int numberOfWater);
    Routine EvolvePlant();

    void Awake() override;
    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override { Release(); }
    void OnPointerUp(const PointerEventData&) override { Release(); }
    void OnTriggerEnter2D(TriggerArea& other) override;
    void OnTriggerExit2D(TriggerArea& other) override;

private:
    void Release();
    void OnBackAtBottom() { moveStatus = MoveStatus::OnBottom; }
    void StartPouringEffect();
    void StopPouringEffect();
    void OnTilted();

    int evolvesStarted_ = 0, evolvesFinished_ = 0;  // the last evolution asked of the plant view, the last ended
};

}  // namespace mossle
