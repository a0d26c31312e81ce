/*
 * Moves the can by pointer and lets the overlap of its trigger area with the plant's decide when
 * it pours. Carrying and pouring are separate: moveStatus guards the pointer path from pick-up to
 * glide back, while entering and leaving the area start and stop the coroutine held in
 * wateringPlant. That coroutine takes a unit from the stock, then awaits HandleAddWater, which
 * changes the plant data first and plays the effects afterwards, and which awaits EvolvePlant when
 * a form is full. Because waits can outlast screens, the hub and the plant view are looked up
 * again through the helpers and may be null.
 */
#include "plants/water_pot_controller.h"

#include <algorithm>

#include "bees/zez_controller.h"
#include "events/mission_state.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"
#include "platform/tween/tweens.h"
#include "plants/plant_controller.h"
#include "plants/plant_growth.h"
#include "records/running_game.h"
#include "rurad/rurad_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

constexpr const char* kPlantArea = "PlantWatering";
constexpr float kLift = 0.1f, kLiftScale = 0.2f, kPickedScale = 1.15f;
constexpr float kGlideBack = 0.3f;
constexpr float kTilt = 50, kTiltSeconds = 0.1f;
constexpr double kFirstPour = 0.5;
constexpr float kCanPause = 0.075f;
constexpr double kBeanBurstPause = 0.25;
// Five bursts at 0.25 s apart hold the coroutine that spawns them for 1.25 s.
constexpr int kBeanBursts = 5;
// An evolution whose animation was cut (its view gone) holds the watering no longer than this.
constexpr double kLongestEvolution = 5;

GamePlayScreenManager* Driver() { return GamePlayScreenManager::Instance(); }
MainUIController* Hub() { return GamePlayScreenManager::Hub(); }
// Null while there is no driver or it has no plant, so callers test the result each time.
PlantController* PlantView() {
    auto* driver = Driver();
    return driver ? driver->plantController.get() : nullptr;
}
void CatLaughs(bool stayLong) {
    auto* driver = Driver();
    if (driver && driver->ruradController) driver->ruradController->ChangeToState(RuradState::Laugh, stayLong, false);
}
void ReportMission(MissionType type) {
    DataManager& state = DataManager::Instance();
    if (state.missionData) state.missionData->AddValueToMission(type, 1);
}

}  // namespace

void WaterPotController::Awake() { Refresh(); }

void WaterPotController::Start() {
    Refresh();
    if (wateringEffect) wateringEffect->SetActive(false);
}

void WaterPotController::Refresh() {
    const WaterPotInfo* pot = DataManager::Instance().potDatas.CurrentWaterPotInfo();
    if (!imgIcon) return;
    imgIcon->node().SetActive(pot != nullptr);
    // Without a pot in use the area is switched off along with the picture, so a hidden can takes
    // no part in overlaps.
    if (auto* area = node().GetComponent<TriggerArea>()) area->SetEnabled(pot != nullptr);
    if (!pot) return;
    imgIcon->SetSprite(pot->icon);
    Color water;
    // A colour string that does not parse leaves both emitters with the colour they had.
    if (!Color::FromHex(pot->waterMaterial.c_str(), water)) return;
    for (const Ref<ParticleEmitter>& stream : {wateringEffectRenderer, wateringEffectRenderer2})
        if (stream) stream->startColor = water;
}

// ---- carrying ---------------------------------------------------------------------------------------------

void WaterPotController::OnPointerDown(const PointerEventData& e) {
    // A press during a carry or a glide back is ignored; otherwise beginPosition would be taken in
    // mid-air.
    if (moveStatus != MoveStatus::OnBottom) return;
    onPointerDown();
    // Both start points are stored before the lift begins, because OnDrag measures from the can at
    // rest and not from its raised position.
    beginPosition = node().position();
    beginTouchPosition = Vec3{e.worldPosition.x, e.worldPosition.y, 0};
    upDelta = Vec3{0, 1.6f, 0};
    if (auto* hub = Hub()) hub->OnHideMenuClick();
    Tweens::Kill(node());
    Tweens::Move(node(), beginPosition + upDelta, kLift);
    Tweens::Scale(node(), kPickedScale, kLiftScale);
    moveStatus = MoveStatus::Dragging;
}

void WaterPotController::OnDrag(const PointerEventData& e) {
    if (moveStatus != MoveStatus::Dragging) return;
    onDrag();
    Vec3 finger{e.worldPosition.x, e.worldPosition.y, 0};
    // The can keeps its offset from the finger, raised by 1.6. With the can at (2, 1), the touch
    // at (2.5, 1) and the finger now at (3.5, 2), it goes to (2, 1) + (0, 1.6) + (1, 1) = (3,
    // 3.6).
    Vec3 at = beginPosition + upDelta + (finger - beginTouchPosition);
    // The finger leads from the first drag on: the lift would pull the can back towards where it began.
    if (Tweens::IsTweening(node())) {
        Tweens::Kill(node());
        // The killed tweens include the scaling, so the picked-up size is set here directly;
        // otherwise an early drag would leave the can at a size in between.
        node().SetLocalScale(kPickedScale);
    }
    node().SetPosition(at);
}

void WaterPotController::Release() {
    // Pointer up and end of drag both lead here. The first one moves the status to OnTween, so the
    // second does nothing.
    if (moveStatus != MoveStatus::Dragging) return;
    rotateTween.Kill();
    Tweens::Kill(node());
    StopPouringEffect();
    // Without an authored resting place the can returns to where it was picked up.
    Vec3 rest = bottomPosition ? bottomPosition->position() : beginPosition;
    Tweens::Move(node(), rest, kGlideBack).OnComplete(Bind(this, &WaterPotController::OnBackAtBottom));
    Tweens::Scale(node(), 1.0f, kGlideBack);
    // OnTween blocks a new pick-up until OnBackAtBottom runs at the end of the glide. The pouring
    // coroutine is not stopped here; that happens when the can's area leaves the plant's.
    moveStatus = MoveStatus::OnTween;
}

// ---- meeting the plant ------------------------------------------------------------------------------------

void WaterPotController::OnTriggerEnter2D(TriggerArea& other) {
    if (!other.CompareTag(kPlantArea)) return;
    isOnTree = true;
    StartWatering();
}

void WaterPotController::OnTriggerExit2D(TriggerArea& other) {
    if (!other.CompareTag(kPlantArea)) return;
    isOnTree = false;
    StopWatering();
}

void WaterPotController::StartWatering() {
    // The handle keeps the can to one pouring coroutine: a second call while it is set only
    // restarts the tilt and the sound.
    if (!wateringPlant) wateringPlant = StartRoutine(WateringPlant(kCanPause), "pouring");
    StartPouringEffect();
}

void WaterPotController::StopWatering() {
    // The handle must be emptied before RefreshStateStopWatering, which returns at once while it
    // is set; the countdown would then stay stopped and the plant would keep its watering state.
    if (wateringPlant) {
        StopRoutine(wateringPlant);
        wateringPlant = {};
    }
    RefreshStateStopWatering();
    StopPouringEffect();
}

// ---- the stream -------------------------------------------------------------------------------------------

void WaterPotController::StartPouringEffect() {
    if (!imgIcon) return;
    rotateTween.Kill();
    // The stream appears only from OnTilted, once the can has reached its 50 degree tilt, so no
    // water falls from an upright can.
    rotateTween = Tweens::LocalRotate(imgIcon->node(), {0, 0, kTilt}, kTiltSeconds)
                      .OnComplete(Bind(this, &WaterPotController::OnTilted));
    auto* audio = engine().TryGet<AudioSystem>();
    auto* content = GameInformation::Instance();
    if (audio && content) {
        audio->StopSound(content->soundCollection.watering);  // one stream sounds at a time
        audio->PlaySound(content->soundCollection.watering);
    }
}

void WaterPotController::OnTilted() {
    rotateTween = {};
    if (wateringEffect) wateringEffect->SetActive(true);
}

void WaterPotController::StopPouringEffect() {
    // The tilt is killed before the stream is hidden, so leaving within the 0.1 s of tilting still
    // ends with the stream off.
    rotateTween.Kill();
    rotateTween = {};
    if (wateringEffect) wateringEffect->SetActive(false);
    if (imgIcon) Tweens::LocalRotate(imgIcon->node(), {0, 0, 0}, kTiltSeconds);
    auto* audio = engine().TryGet<AudioSystem>();
    auto* content = GameInformation::Instance();
    if (audio && content) audio->StopSound(content->soundCollection.watering);
}

// ---- pouring ----------------------------------------------------------------------------------------------

void WaterPotController::RefreshStateStopWatering() {
    // Another pouring coroutine, such as one started with a different interval, may end while the
    // can still pours; it must not restart the countdown or put the plant to rest.
    if (wateringPlant) return;
    WaterData& water = DataManager::Instance().waterData;
    // The refill time is counted afresh from now, so progress towards a unit made before the
    // pouring began is not carried over.
    water.timeToRegainWater = RunningGame::UnbiasedNow().AddSeconds(water.timeFor1Water());
    if (auto* hub = Hub()) hub->StartCountDownEnergy();
    if (auto* plant = PlantView()) plant->SetState(PlantController::State::Idle);
}

void WaterPotController::RefreshStateStartWatering() {
    if (auto* hub = Hub()) hub->StopCountDownEnergy();
    CatLaughs(true);
    if (auto* plant = PlantView()) plant->SetState(PlantController::State::Watering);
}

Routine WaterPotController::WateringPlant(float waterDeltaTime) {
    DataManager& state = DataManager::Instance();
    if (!state.canWatering()) co_return;
    // Nothing is spent in the first half second: if the can leaves the plant by then, StopWatering
    // ends the coroutine here and the stock is untouched.
    co_await WaitSeconds(kFirstPour);
    RefreshStateStartWatering();
    // Both conditions are tested again for each unit, since other coroutines may change the stock
    // or fill the plant during the waits.
    while (state.waterData.water > 0 && state.canWatering()) {
        AddWaterPotUsed(state.plantData, state.potDatas.curremtPotId);
        // The stock pays here and not in HandleAddWater, which lets rewards call that method
        // without costing water.
        state.waterData.ConsumeStamina(1);
        ReportMission(MissionType::UseWater);
        // Pouring pauses while a full-screen flow (framing a photo) hides the hub.
        co_await WaitUntil([] {
            MainUIController* hub = Hub();
            return !hub || hub->node().activeInHierarchy();
        });
        // Awaiting the unit delays the next one by its effects: one that springs beans takes 1.25
        // s more than the usual pause.
        co_await HandleAddWater(1);
        co_await WaitSeconds(waterDeltaTime);
    }
    RefreshStateStopWatering();
    wateringPlant = {};
}

Routine WaterPotController::HandleAddWater(int numberOfWater) {
    DataManager& state = DataManager::Instance();
    auto* content = GameInformation::Instance();
    if (!content) co_return;
    const float h = HeartsPerWater(WaterFor1Heart(state, content->waterInfo));
    for (int i = 0; i < numberOfWater; ++i) {
        // A plant that can no longer drink takes nothing: a reward may arrive on a full final form, or
        // another watering may have filled it while this one waited.
        if (!state.canWatering()) break;
        // The plant data takes the whole unit in this call, before any wait below, so a coroutine
        // stopped during the effects has still applied it.
        const AddWaterResult unit = AddWaterUnit(state.plantData, state.potDatas.curremtPotId, h);
        if (MainUIController* hub = Hub()) {
            hub->PlayEffectHeartBar();
            hub->RefreshHeart();
            hub->RefreshWater(false);
        }
        if (unit.springBeans) {
            for (int burst = 0; burst < kBeanBursts; ++burst) {
                if (auto* plant = PlantView()) plant->SpawnBean();
                co_await WaitSeconds(kBeanBurstPause);
            }
        }
        // A unit that fills the form counts as an evolution or nothing more; the heart-up mission
        // and effect belong to units that do not fill it.
        if (unit.full) {
            CatLaughs(true);
            if (unit.evolves) {
                ReportMission(MissionType::EvolvePlant);
                if (MainUIController* hub = Hub(); hub && hub->zezController) hub->zezController->Rest();
                co_await EvolvePlant();
                // The remaining units go to the new form. With three units and an evolution on the
                // second, the third waters the new form if it can still drink.
                if (!state.canWatering()) break;
                continue;
            }
        } else if (unit.heartUp) {
            ReportMission(MissionType::HeartUp);
            if (auto* plant = PlantView()) plant->PlayEffectHeartUp();
            CatLaughs(false);
        }
        if (!state.canWatering()) break;
    }
    if (!state.canWatering())
        if (auto* driver = Driver()) driver->ShowPopupDragToRemovePlant();  // once per game
}

Routine WaterPotController::EvolvePlant() {
    // The stream is hidden during the evolution while wateringPlant stays set, which is how the
    // end of this method knows whether to bring it back.
    rotateTween.Kill();
    StopPouringEffect();
    DataManager& state = DataManager::Instance();
    auto* content = GameInformation::Instance();
    if (!content) co_return;
    // The data moves to the next form before any animation, so a cut animation loses no progress.
    // The mossle:: prefix is needed because the member of the same name hides the free function.
    const EvolveResult evolved =
        mossle::EvolvePlant(state.plantData, state.potDatas.curremtPotId, content->plantInfos, engine().random());
    if (!evolved.form) {  // no next form in the content: nothing changed; stop rather than spend the water
        StopWatering();
        co_return;
    }
    PlantController* plant = PlantView();
    if (evolved.finalForm && plant) evolved.newPlant ? plant->ShowNewPlantEffect({}) : plant->ShowOldPlantEffect({});
    if (plant) {
        // Each evolution waits for its own number. If 1 and 2 overlap and 2 ends first,
        // evolvesFinished_ becomes 2 and both waits end; std::max keeps the late end of 1 from
        // lowering it again.
        const int mine = ++evolvesStarted_;
        plant->PlayEvolveEffect(Bind(this, [this, mine] { evolvesFinished_ = std::max(evolvesFinished_, mine); }));
        const double giveUp = engine().time().time + kLongestEvolution;
        Engine* game = &engine();
        co_await WaitUntil([this, mine, game, giveUp] { return evolvesFinished_ >= mine || game->time().time >= giveUp; });
    }
    // The stream returns only if the can is still pouring over the plant; an evolution caused by a
    // reward leaves a resting can upright.
    if (wateringPlant && isOnTree) StartPouringEffect();
    if (MainUIController* hub = Hub()) hub->RefreshHeart();
    // The view is fetched again because the pointer taken before the wait may no longer be the
    // current one.
    if ((plant = PlantView())) plant->Refresh();
}

}  // namespace mossle
