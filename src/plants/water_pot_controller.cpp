#include "plants/water_pot_controller.h"

#include <algorithm>

#include "events/mission_state.h"
#include "kit/popup_notice.h"
#include "kit/time_texts.h"
#include "kit/watering.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"
#include "platform/text_format.h"
#include "platform/tween/tweens.h"
#include "plants/plant_growth_rules.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

constexpr const char* kPlantArea = "PlantWatering";
constexpr float kLift = 0.1f, kLiftScale = 0.2f, kPickedScale = 1.15f;
constexpr float kGlideBack = 0.3f;
constexpr float kToPlant = 0.3f;  // a tapped can's flight to the plant
constexpr float kTilt = 50, kTiltSeconds = 0.1f;
constexpr double kFirstPour = 0.5;
constexpr float kCanPause = 0.075f;
// While the plant evolves the can's picture steps aside, up and to the right (not so far that it leaves the
// window), so the new form is seen.
constexpr Vec3 kAside{1.0f, 0.9f, 0};
constexpr float kAsideAlpha = 0.3f;  // and fades, so the part of it still over the plant hides nothing
constexpr float kStepAside = 0.2f;

WateringListeners& Listeners(Engine& engine) { return WateringListeners::Of(engine); }
void ReportMission(MissionType type) {
    DataManager& state = DataManager::Instance();
    if (state.missionData) state.missionData->AddValueToMission(type, 1);
}

}  // namespace

void WaterPotController::Awake() { Refresh(); }

void WaterPotController::Start() {
    WateringListeners& watering = Listeners(engine());
    watering.evolveStarts.AddListener(Bind(this, &WaterPotController::OnEvolveStarts));
    watering.evolveStalled.AddListener(Bind(this, &WaterPotController::OnEvolveStalled));
    watering.evolved.AddListener(Bind(this, &WaterPotController::OnEvolved));
    Refresh();
    if (wateringEffect) wateringEffect->SetActive(false);
    if (imgIcon) iconRest_ = imgIcon->node().localPosition();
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
    draggedThisPress_ = false;
    pressedWhenUp_ = false;
    if (tap_ != CanTap::None && moveStatus == MoveStatus::Dragging) {
        // A chosen can pressed again is held from where it is; its release puts it back.
        tap_ = CanTap::None;
        pressedWhenUp_ = true;
        Tweens::Kill(node());
        beginPosition = node().position();
        beginTouchPosition = Vec3{e.worldPosition.x, e.worldPosition.y, 0};
        upDelta = Vec3{0, 0, 0};
        return;
    }
    if (moveStatus != MoveStatus::OnBottom) return;
    onPointerDown();
    beginPosition = node().position();
    beginTouchPosition = Vec3{e.worldPosition.x, e.worldPosition.y, 0};
    upDelta = Vec3{0, 1.6f, 0};
    toldOutOfWater_ = false;
    Listeners(engine()).canLifted.Invoke();
    Tweens::Kill(node());
    Tweens::Move(node(), beginPosition + upDelta, kLift);
    Tweens::Scale(node(), kPickedScale, kLiftScale);
    moveStatus = MoveStatus::Dragging;
}

void WaterPotController::OnDrag(const PointerEventData& e) {
    if (moveStatus != MoveStatus::Dragging) return;
    draggedThisPress_ = true;
    onDrag();
    Vec3 finger{e.worldPosition.x, e.worldPosition.y, 0};
    Vec3 at = beginPosition + upDelta + (finger - beginTouchPosition);
    // The finger leads from the first drag on: the lift would pull the can back towards where it began.
    if (Tweens::IsTweening(node())) {
        Tweens::Kill(node());
        node().SetLocalScale(kPickedScale);
    }
    node().SetPosition(at);
}

void WaterPotController::OnPointerUp(const PointerEventData& e) {
    // A tap (no drag) on the can at rest chooses it: it stays up until the plant or the can is tapped.
    if (moveStatus == MoveStatus::Dragging && !draggedThisPress_ && !pressedWhenUp_ && !e.cancelled) {
        tap_ = CanTap::Chosen;
        return;
    }
    if (pressedWhenUp_ && !draggedThisPress_) {  // the chosen can tapped again
        PutBack();
        return;
    }
    Release();
}

void WaterPotController::PutBack() {
    if (wateringPlant) StopWatering();  // at once: no unit more while it glides off the plant
    Release();
}

void WaterPotController::OnPlantTapped() {
    if (moveStatus != MoveStatus::Dragging) return;
    if (tap_ == CanTap::OverPlant) {
        PutBack();
        return;
    }
    if (tap_ != CanTap::Chosen || !pourPosition) return;
    tap_ = CanTap::OverPlant;
    Tweens::Kill(node());
    Tweens::Move(node(), pourPosition->position(), kToPlant).SetEase(Ease::OutSine);
    Tweens::Scale(node(), kPickedScale, kLiftScale);
}

void WaterPotController::Release() {
    if (moveStatus != MoveStatus::Dragging) return;
    tap_ = CanTap::None;
    endPouring_ = false;
    rotateTween.Kill();
    Tweens::Kill(node());
    StopPouringEffect();
    Vec3 rest = bottomPosition ? bottomPosition->position() : beginPosition;
    Tweens::Move(node(), rest, kGlideBack).OnComplete(Bind(this, &WaterPotController::OnBackAtBottom));
    Tweens::Scale(node(), 1.0f, kGlideBack);
    moveStatus = MoveStatus::OnTween;
}

// ---- meeting the plant ------------------------------------------------------------------------------------

void WaterPotController::OnTriggerEnter2D(TriggerArea& other) {
    if (!other.CompareTag(kPlantArea)) return;
    isOnTree = true;
    if (auto* watering = Watering::Instance()) watering->canOverPlant = true;
    StartWatering();
    TellOutOfWater();
}

void WaterPotController::TellOutOfWater() {
    // An empty can over a thirsty plant pours nothing: say so, once for each time the can is picked up.
    if (toldOutOfWater_ || moveStatus != MoveStatus::Dragging) return;
    DataManager& state = DataManager::Instance();
    if (state.waterData.water > 0 || !state.canWatering()) return;
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    toldOutOfWater_ = true;
    const double left = (state.waterData.timeToRegainWater - RunningGame::UnbiasedNow()).TotalSeconds();
    const std::string wait = TimeText(TimeStyle::Clock, WholeSecondsLeft(left));
    notice->Show("", Format(RunningGame::Translate("UI/outOfWater").c_str(), wait), RunningGame::Translate("UI/OKAY"));
}

void WaterPotController::OnTriggerExit2D(TriggerArea& other) {
    if (!other.CompareTag(kPlantArea)) return;
    isOnTree = false;
    if (auto* watering = Watering::Instance()) watering->canOverPlant = false;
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
    if (wateringPlant) return;
    WaterData& water = DataManager::Instance().waterData;
    water.timeToRegainWater = RunningGame::UnbiasedNow().AddSeconds(water.timeFor1Water());
    Listeners(engine()).pouringStopped.Invoke();
}

void WaterPotController::RefreshStateStartWatering() { Listeners(engine()).pouringStarted.Invoke(); }

Routine WaterPotController::WateringPlant(float waterDeltaTime) {
    DataManager& state = DataManager::Instance();
    if (!state.canWatering()) {
        PouringEnded();
        co_return;
    }
    co_await WaitSeconds(kFirstPour);
    RefreshStateStartWatering();
    while (!endPouring_ && state.waterData.water > 0 && state.canWatering()) {
        AddWaterPotUsed(state.plantData, state.potDatas.curremtPotId);
        state.waterData.ConsumeStamina(1);
        ReportMission(MissionType::UseWater);
        // Pouring pauses while a full-screen flow (framing a photo) hides the hub.
        co_await WaitUntil([this] { return !pausedWhile || !pausedWhile(); });
        Watering* watering = Watering::Instance();
        if (!watering) break;
        co_await watering->Apply(1);
        co_await WaitSeconds(waterDeltaTime);
    }
    RefreshStateStopWatering();
    wateringPlant = {};
    PouringEnded();
}

// Nobody holds a tapped can: when its pouring ends it goes back by itself.
void WaterPotController::PouringEnded() {
    if (tap_ == CanTap::OverPlant && !evolving_) Release();  // during an evolution, once it is over
}

void WaterPotController::OnEvolveStarts() {
    evolving_ = true;
    if (tap_ == CanTap::OverPlant) endPouring_ = true;  // a tapped can stops at the new form, for the player to see it
    rotateTween.Kill();
    StopPouringEffect();
    if (!imgIcon) return;
    Tweens::LocalMove(imgIcon->node(), iconRest_ + kAside, kStepAside).SetEase(Ease::OutSine);
    Tweens::Fade(*imgIcon, kAsideAlpha, kStepAside);
}

void WaterPotController::OnEvolved() {
    evolving_ = false;
    ComeBack();
    if (tap_ == CanTap::OverPlant) {
        PutBack();
        return;
    }
    if (wateringPlant && isOnTree) StartPouringEffect();
}

void WaterPotController::OnEvolveStalled() {
    evolving_ = false;
    ComeBack();
    StopWatering();
    if (tap_ == CanTap::OverPlant) Release();
}

void WaterPotController::ComeBack() {
    if (!imgIcon) return;
    Tweens::LocalMove(imgIcon->node(), iconRest_, kStepAside).SetEase(Ease::OutSine);
    Tweens::Fade(*imgIcon, 1.0f, kStepAside);
}

}  // namespace mossle
