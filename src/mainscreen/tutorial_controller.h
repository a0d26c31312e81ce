#pragma once
// TutorialController: the short story of the first start. A letter, naming the cat, the thirsty plant,
// choosing the first watering can and the first drag of the can onto the plant; then the save records
// that the tutorial is done and it never shows again.
//
// Rules: it runs each time the main scene loads and ends at once in a save that finished it. While it
// runs (isInTutorial) the back key does nothing, the water-pot popup turns no pages, the cat keeps
// crying, the bees and Zez's offer wait. Each step shows its popup and waits until it is no longer
// shown (after half a second). Leaving the game mid-way starts the story again at the next start; the
// name given and the can equipped stay (the naming page starts with the name, the water-pot popup on
// the can in use). The first can must be equipped: while none is in use the water-pot popup offers no
// way out but equipping, so the last step can always be reached. Made by the main scene. Main thread.

#include <memory>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace mossle {

class Engine;
class PopupBaseController;
class PopupTutorialController;
class PopupTutorialNameController;
class PopupWaterPotController;
class RuradController;
class WaterPotController;

class TutorialController final : public Behaviour {
public:
    // Builds the tutorial and its popups on the current scene.
    static TutorialController& Create(Engine& engine, WaterPotController& can, RuradController* cat);

    Ref<PopupTutorialController> popupFirstLetter;
    Ref<PopupTutorialNameController> popupTutorialName;
    Ref<PopupTutorialController> popupGoodName;
    Ref<PopupTutorialController> popupPlantThirsty;
    Ref<PopupTutorialController> popupEquipPot;
    Ref<PopupWaterPotController> popupWaterPotController;
    Ref<PopupTutorialController> popupDragToWaterring;
    Ref<WaterPotController> waterPotController;
    Ref<RuradController> ruradController;

    // True while the tutorial of the running game runs.
    static bool isInTutorial();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine TutorialRoutine();
    Routine WaitForPopup(Ref<PopupBaseController> popup);
    void OnPotEquiped();
    void OnCanDragged();
    void OnCanPressed();
    void SetRunning(bool running);

    std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
    Ref<PopupBaseController> waitingFor_;  // the page a step waits on
};

}  // namespace mossle
