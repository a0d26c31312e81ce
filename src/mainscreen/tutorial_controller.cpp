#include "mainscreen/tutorial_controller.h"

#include "kit/press_back_key.h"
#include "mainscreen/popup_tutorial.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "plants/plant_state.h"
#include "plants/popup_water_pot.h"
#include "plants/water_pot_controller.h"
#include "rurad/rurad_controller.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr double kBeforeWatching = 0.5;  // a popup just asked to show is given this long to appear

bool Shown(const Ref<PopupBaseController>& popup) { return popup && popup->node().activeInHierarchy(); }
}  // namespace

TutorialController& TutorialController::Create(Engine& engine, WaterPotController& can, RuradController* cat) {
    Node& node = engine.CreateNode(Layer::World, "TutorialController");
    node.SetActive(false);
    auto& tutorial = node.AddComponent<TutorialController>();
    tutorial.waterPotController = &can;
    tutorial.ruradController = cat;
    tutorial.popupWaterPotController = PopupWaterPotController::Create(engine);
    using Look = PopupTutorialController::Look;
    tutorial.popupFirstLetter = &PopupTutorialController::Create(
        engine, "popupFirstLetter", Look{"emoji:💌", "Tutorial/letterTitle", "Tutorial/letter", "Tutorial/letterButton"});
    tutorial.popupTutorialName = &PopupTutorialNameController::Create(engine);
    tutorial.popupGoodName = &PopupTutorialController::Create(
        engine, "popupGoodName", Look{"emoji:😻", "", "Tutorial/goodName", "UI/OKAY"});
    tutorial.popupPlantThirsty = &PopupTutorialController::Create(
        engine, "popupPlantThirsty", Look{"emoji:🥀", "", "Tutorial/plantThirsty", "Tutorial/letsWater"});
    // Above the water-pot popup's card, clear of its buttons.
    tutorial.popupEquipPot = &PopupTutorialController::Create(
        engine, "popupEquipPot", Look{"emoji:👇", "", "Tutorial/equipPot", "", {0, 820}});
    // Over the sill, left of the can and above the hub's bottom row.
    tutorial.popupDragToWaterring = &PopupTutorialController::Create(
        engine, "popupDragToWaterring", Look{"emoji:👆", "", "Tutorial/dragToWater", "", {-60, -520}});
    node.SetActive(true);
    return tutorial;
}

bool TutorialController::isInTutorial() {
    auto* back = PressBackKeyController::ins();
    return back && back->isTutorialRunning && back->isTutorialRunning();
}

// The flag is up from the moment the scene is built, so the cat starts out crying and the back key is off.
void TutorialController::Awake() {
    if (auto* back = PressBackKeyController::ins()) {
        std::shared_ptr<bool> running = running_;
        back->isTutorialRunning = [running] { return *running; };
    }
    SetRunning(!DataManager::Instance().didFinishTutorial);
}

void TutorialController::Start() { StartRoutine(TutorialRoutine()); }

void TutorialController::OnDestroy() { SetRunning(false); }

void TutorialController::SetRunning(bool running) { *running_ = running; }

// The predicate captures only `this` (g++ 12 releases an owning capture of an awaited temporary twice).
Routine TutorialController::WaitForPopup(Ref<PopupBaseController> popup) {
    waitingFor_ = popup;
    co_await WaitSeconds(kBeforeWatching);
    co_await WaitWhile([this] { return Shown(waitingFor_); });
    waitingFor_ = nullptr;
}

Routine TutorialController::TutorialRoutine() {
    SetRunning(true);
    DataManager& state = DataManager::Instance();
    if (!state.didFinishTutorial) {
        if (ruradController) ruradController->ChangeToState(RuradState::Cry, false, false);
        if (popupFirstLetter) popupFirstLetter->Open();
        co_await WaitForPopup(popupFirstLetter.get());

        if (popupTutorialName) popupTutorialName->Open();
        co_await WaitForPopup(popupTutorialName.get());

        if (popupGoodName) popupGoodName->Open();
        co_await WaitForPopup(popupGoodName.get());

        if (popupPlantThirsty) popupPlantThirsty->Open();
        co_await WaitForPopup(popupPlantThirsty.get());

        if (popupWaterPotController) {
            popupWaterPotController->onEquiped = Bind(this, &TutorialController::OnPotEquiped);
            popupWaterPotController->Open();
        }
        if (popupEquipPot) popupEquipPot->Open();
        co_await WaitForPopup(popupWaterPotController.get());
        if (popupWaterPotController) popupWaterPotController->onEquiped = {};
        // Closed with a can already in use (a second start): the hint goes with the popup.
        if (popupEquipPot && popupEquipPot->isShown()) popupEquipPot->Close();

        // No can to drag (a grown plant took none): the story ends here rather than wait for a drag that
        // cannot come; the next start gives the first can.
        if (state.potDatas.curremtPotId == WaterPot::None) {
            state.didFinishTutorial = true;
            SetRunning(false);
            co_return;
        }
        if (popupDragToWaterring) popupDragToWaterring->Open();
        if (waterPotController) {
            waterPotController->onDrag = Bind(this, &TutorialController::OnCanDragged);
            waterPotController->onPointerDown = Bind(this, &TutorialController::OnCanPressed);
        }
        co_await WaitForPopup(popupDragToWaterring.get());
        state.didFinishTutorial = true;
    }
    SetRunning(false);
}

void TutorialController::OnPotEquiped() {
    if (popupEquipPot && popupEquipPot->isShown()) popupEquipPot->Close();
}

void TutorialController::OnCanDragged() {
    if (popupDragToWaterring && popupDragToWaterring->isShown()) popupDragToWaterring->Close();
    if (waterPotController) waterPotController->onDrag = {};
}

void TutorialController::OnCanPressed() {
    if (popupDragToWaterring && popupDragToWaterring->isShown()) popupDragToWaterring->Close();
    if (waterPotController) waterPotController->onPointerDown = {};
}

}  // namespace mossle
