#pragma once
// GamePlayScreenManager: the driver of the main scene. Features reach the main screen's parts through it
// (the hub, the plant, the cat), and it owns the screen-wide effects: reward icons flying to the top
// bar, an acorn flying to its slot, the sparkle under the finger, the one-time hint that the plant can
// be dragged up, the store-update prompt, and what a price button does when the player cannot pay.
//
// Rules: one per main scene, its Instance() (a second one destroys itself).
// The flying effects only show a change the caller has already made to the state; they launch one icon
// per frame and refresh the counter when the last one lands. Icons live on the Effects layer and are
// removed on arrival; sparkles remove themselves when their particles are gone.

#include <string>

#include "oaks/acorn_state.h"
#include "platform/behaviour.h"
#include "platform/instance_registry.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/ui/image.h"
#include "records/shared_records.h"

namespace mossle {

class MainUIController;
class ParticleEmitter;
class PopupDragUpPlantToRemoveController;
class PlantController;
class RuradController;
class WaterPotController;

// The view of one flying icon: a single picture.
class ItemFlyEffectController final : public Behaviour {
public:
    Ref<Image> icon;
};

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

    // Flies icons of an item from a world position to its counter on the top bar, then refreshes that
    // counter. An overideScale of zero keeps the icons' own scale. The delay is not applied.
    void ShowEffectItemFlying(int quantity, ItemType itemType, Vec3 fromPosition, Action<> onFinished = {},
                              Vec3 overideScale = {}, float delay = 0);
    // The same flight with nothing to run on arrival, as a reward dialog hands it on.
    void FlyItemsToTopBar(int quantity, ItemType itemType, Vec3 fromPosition) {
        ShowEffectItemFlying(quantity, itemType, fromPosition);
    }
    // Flies one acorn icon to acorn slot `slotIndex` of the hub.
    void ShowEffectAcornFlying(int slotIndex, AcornType itemType, Vec3 fromPosition, Action<> onFinished = {});

    // The hint that the plant can be dragged up to remove it, once per save; the first drag of the plant
    // closes it.
    void ShowPopupDragToRemovePlant();
    // What a price button does when the player cannot pay: beans missing get a notice, anything else
    // nothing. onClosed is not run.
    void OpenCashShopForResource(ItemType itemType, Action<> onClosed = {});

    // How many icons a reward of `quantity` shows: the quantity up to 10, else three times it within
    // 40 to 60.
    static int FlyingIconCount(int quantity);
    // The icons' scale: 1, or 1.7 for one or two icons of anything but beans.
    static float FlyingIconScale(int count, ItemType itemType);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine CheckUpdate();
    void OnUpdateClicked();
    void OnFirstPlantDrag();
    Routine FlyItems(int count, ItemType itemType, Vec3 fromPosition, Action<> onFinished, Vec3 overideScale);
    Node& MakeFlyingIcon(const std::string& sprite, Vec3 at, float scale);
    std::vector<Vec3> PathTo(Vec3 from, Vec3 target, float spread);
    void OnIconArrived(Node* icon, Ref<Image> target);
    void RefreshCounterOf(ItemType itemType, int count);
    Ref<Image> CounterPicture(ItemType itemType) const;
    void MakeSparkle(Vec2 world);
    void PlayReceiveSound(ItemType itemType);
};

}  // namespace mossle
