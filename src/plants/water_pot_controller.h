#pragma once
// WaterPotController: the watering can beside the plant. The player picks it up, carries it over the
// plant and it pours: a unit of water leaves the stock every 0.075 s, and the watering (kit/watering.h)
// turns each unit into hearts, beans and evolution by the plant growth rules.
//
// Rules: the main scene owns the can. It tells the screens through WateringListeners (picked up,
// pouring started and stopped) and hears from them the evolution (its stream stops and its picture steps aside
// so the new form is seen, then comes back and pours again),
// a stalled evolution (it stops pouring) and another can equipped (it redraws). The pouring
// routine (WateringPlant) runs from the can's area meeting the plant's "PlantWatering" area until it
// leaves it, the stock is empty or the plant is full; the stream shows for as long as the can is tilted
// over the plant, water or not. An empty can carried over a plant that could drink shows the
// out-of-water notice with the time to the next unit, once each time the can is picked up. While it pours, the hub's water countdown is stopped; when the can
// leaves the plant the next unit is due one interval from then. Pouring pauses while pausedWhile holds
// (the main scene sets it: the hub hidden while a photo is framed). The can can be picked up only at rest, not while it glides back.
// Tapping is the other way to water, for a hand that cannot hold: a tap on the can at rest (a press and
// release with no drag) lifts it and leaves it chosen; a tap on the plant (OnPlantTapped) then carries it
// to pourPosition over the plant, where it pours as a held can does; a tap on the can or the plant again
// puts it back. A tapped can goes back by itself when its pouring ends (the stock is empty or the plant
// drinks no more) and when an evolution is over. Pressing a chosen can holds it from where it is: a drag
// carries it as usual, and its release puts it back.

#include <functional>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/render/sprite_view.h"
#include "platform/routine.h"
#include "platform/tween/tween_handle.h"

namespace mossle {

enum class MoveStatus { Dragging = 0, OnBottom = 1, OnTween = 2 };
// How a can that is up came there: held by the finger, or chosen by a tap (and then carried to the plant).
enum class CanTap { None, Chosen, OverPlant };

class WaterPotController final : public Behaviour {
public:
    // --- the authored parts ---
    Ref<SpriteView> imgIcon;                  // the can's picture
    Ref<Node> wateringEffect;                 // the stream under the spout
    Ref<ParticleEmitter> wateringEffectRenderer, wateringEffectRenderer2;  // its drops and its splash
    Ref<Node> bottomPosition;                 // the resting place of the can
    Ref<Node> pourPosition;                   // where a tapped can pours from, over the plant

    // --- run-time ---
    Action<> onDrag;         // every drag of the can (the tutorial)
    Action<> onPointerDown;  // the can is picked up (the tutorial)
    MoveStatus moveStatus = MoveStatus::OnBottom;
    bool isOnTree = false;   // the can's area overlaps the plant's watering area
    Vec3 beginPosition, beginTouchPosition;
    Vec3 upDelta{0, 1.6f, 0};
    RoutineHandle wateringPlant;
    std::function<bool()> pausedWhile;  // pouring waits while this holds; it captures only checked handles
    TweenHandle rotateTween;

    // Shows the water pot in use, with its water's colour; hides the can while none is in use.
    void Refresh();
    // True while the can stands at its resting place (not carried, not gliding back).
    bool isResting() const { return moveStatus == MoveStatus::OnBottom; }
    CanTap tapState() const { return tap_; }
    // The plant was tapped: a chosen can goes to pour over it; a can pouring there by tap goes back.
    void OnPlantTapped();

    void StartWatering();
    void StopWatering();
    // Pours from the stock, one unit every waterDeltaTime seconds (0.075 for the can, 0.15 for Zez).
    Routine WateringPlant(float waterDeltaTime);
    // The idle state: the next refill one interval from now, the countdown running, the plant at rest.
    // Nothing while the can's pouring routine runs.
    void RefreshStateStopWatering();
    void RefreshStateStartWatering();

    void Awake() override;
    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override { Release(); }
    void OnPointerUp(const PointerEventData& e) override;
    void OnTriggerEnter2D(TriggerArea& other) override;
    void OnTriggerExit2D(TriggerArea& other) override;

private:
    void Release();
    void TellOutOfWater();
    bool toldOutOfWater_ = false;  // the out-of-water notice was shown during this hold
    CanTap tap_ = CanTap::None;
    bool draggedThisPress_ = false;
    bool pressedWhenUp_ = false;  // this press took a can that was already up (chosen by a tap)
    bool endPouring_ = false;     // the tapped can pours no more units (an evolution began)
    bool evolving_ = false;       // between an evolution's start and its end
    void PouringEnded();
    void PutBack();  // a tapped can stops pouring and goes back
    void OnBackAtBottom() { moveStatus = MoveStatus::OnBottom; }
    void StartPouringEffect();
    void StopPouringEffect();
    void OnTilted();
    void OnEvolveStarts();
    void OnEvolved();
    void OnEvolveStalled();
    void ComeBack();  // the picture back in the can's place after stepping aside
    Vec3 iconRest_;
};

}  // namespace mossle
