#pragma once
// GamePlayScreenManager: the driver of the main scene. It holds the main screen's parts (the hub, the
// plant, the cat, the can) and owns the screen-wide effects: an acorn flying to its slot (with the kit's
// item flights), the sparkle under the finger, the one-time hint that the plant can be dragged up, the
// store-update prompt, and what a price button does when the player cannot pay.
//
// Rules: one per main scene, its Instance() (a second one destroys itself). The acorn's flight only
// shows a change already made to the state; sparkles remove themselves when their particles are gone.

#include <optional>
#include <string>

#include "oaks/acorn_state.h"
#include "platform/behaviour.h"
#include "platform/instance_registry.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/ui/image.h"
#include "records/shared_records.h"

namespace mossle {

class MainUIController;
class ParticleEmitter;
class PopupDragUpPlantToRemoveController;
class PlantController;
class RuradController;
class WaterPotController;

class GamePlayScreenManager final : public Behaviour, public SingleInstance<GamePlayScreenManager> {
public:

    Ref<MainUIController> mainUiController;
    // The running main scene's hub; none outside the main scene.
    static MainUIController* Hub() {
        GamePlayScreenManager* driver = Instance();
        return driver ? driver->mainUiController.get() : nullptr;
    }
    Ref<PlantController> plantController;
    Ref<RuradController> ruradController;
    Ref<WaterPotController> waterPotController;  // the can beside the plant
    Ref<ParticleEmitter> currentEffect;  // the last sparkle made
    Ref<PopupDragUpPlantToRemoveController> popupDragUpPlantToRemove;

    // Opens the acorn detail of a slot, or of an acorn of no slot; the hub's slots redraw on each change.
    void OpenAcornDetail(int slotIndex, std::optional<AcornSlotData> temporary);
    // Flies one acorn icon to acorn slot `slotIndex` of the hub.
    void ShowEffectAcornFlying(int slotIndex, AcornType itemType, Vec3 fromPosition, Action<> onFinished = {});

    // The hint that the plant can be dragged up to remove it, once per save; the first drag of the plant
    // closes it. It opens once no popup is open, so it is never hidden under one that the back key
    // would then miss.
    void ShowPopupDragToRemovePlant();
    // What a price button does when the player cannot pay: missing beans or gold fish get their notice,
    // anything else nothing. onClosed is not run.
    void OpenCashShopForResource(ItemType itemType, Action<> onClosed = {});

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine CheckUpdate();
    void OnUpdateClicked();
    void CloseDragUpHint();
    Routine OpenDragUpHintOnTop();
    RoutineHandle dragUpHintWaits_;
    void MakeSparkle(Vec2 world);
};

}  // namespace mossle
