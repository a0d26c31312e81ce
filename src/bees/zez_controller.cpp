/*
 * Makes Zez and runs him through four states: Rest, AnimatingToActive, Active and AnimatingToRest.
 * Called and Rest start the flights, and a finished tween or a timer completes them. While Active
 * he waters the plant from the player's stock in one routine and hovers in another; Update starts
 * and stops this by the water level. The active flag of the stream's node is the record of whether
 * he pours, so it is changed through StartPouring and StopPouring. Starting a flight must first
 * stop the timers, routines and tweens of the one before.
 */
#include "bees/zez_controller.h"

#include <cmath>

#include "bees/bee_state.h"
#include "bees/zez_listeners.h"
#include "events/mission_state.h"
#include "kit/watering.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/sprite_library.h"
#include "platform/tween/tweens.h"
#include "plants/plant_growth_rules.h"
#include "plants/plant_state.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

constexpr double kFirstPour = 0.5;  // as the can: the stream reaches the plant before the first unit
constexpr float kTapPunch = 0.25f;
constexpr float kHoverGlide = 1.0f;
constexpr double kHoverRest = 2.0;

AudioSystem* Audio(Engine& engine) { return engine.TryGet<AudioSystem>(); }
const SoundCollection* Sounds() {
    auto* content = GameInformation::Instance();
    return content ? &content->soundCollection : nullptr;
}

// One of the named sounds, uniformly.
const std::string* AnyOf(const std::vector<std::string>& sounds) {
    // An empty list gives null, and callers then play nothing. The result points into the list
    // itself, so it holds as long as the list is unchanged.
    if (sounds.empty()) return nullptr;
    return &sounds[static_cast<size_t>(RunningGame::Draws().Range(0, static_cast<int>(sounds.size())))];
}

// Play is skipped for an emitter that already runs, so repeated calls do not restart it; a missing
// emitter is ignored.
void SetEmitting(ParticleEmitter* emitter, bool on) {
    if (!emitter) return;
    if (on && !emitter->isPlaying()) emitter->Play();
    if (!on) emitter->Stop();
}

constexpr int kZezOrder = -38;  // over the can and the plant, under the interface
constexpr Vec3 kPlace{0.85f, 2.0f, 0};
constexpr Vec3 kAway{3.6f, 2.7f, 0};

SpriteView& Picture(Node& parent, const std::string& name, const std::string& sprite, Vec2 at, float scale, int order) {
    Node& node = parent.CreateChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    node.SetLocalScale(scale);
    auto& view = node.AddComponent<SpriteView>();
    if (!sprite.empty()) view.SetSprite(sprite);
    view.sortingOrder = order;
    // Pictures take no taps; the trigger area on the body does that for Zez.
    view.raycastTarget = false;
    return view;
}

// A sign over Zez's shoulder: a bubble with a picture, on the plant's side of him.
Node& Sign(Node& parent, const std::string& name, const std::string& picture) {
    Node& sign = parent.CreateChild(name);
    sign.SetLocalPosition({0, 0, 0});
    // The bubble lies at order -36 and its picture at -35, both above his skins at -38.
    Picture(sign, "bubble", "shape:circle,d=74,c=#FFFDF6", {-0.55f, 0.5f}, 1, kZezOrder + 2);
    Picture(sign, "picture", picture, {-0.55f, 0.5f}, 0.4f, kZezOrder + 3);
    sign.SetActive(false);
    return sign;
}

ParticleEmitter& Emitter(Engine& engine, Node& parent, const std::string& name, const std::string& sprite) {
    Node& node = parent.CreateChild(name);
    auto& emitter = node.AddComponent<ParticleEmitter>();
    // Without a sprite library the emitter is still made, just with no sprite set.
    if (auto* sprites = engine.TryGet<SpriteLibrary>()) emitter.sprites = {sprites->Get(sprite)};
    emitter.loop = true;
    emitter.duration = 1;
    emitter.raycastTarget = false;
    // Nothing emits by itself; SetEmitting starts each emitter when it is needed.
    emitter.playOnAwake = false;
    return emitter;
}

}  // namespace

ZezController& ZezController::Create(Engine& engine) {
    Node& node = engine.CreateNode(Layer::World, "ZezController");
    auto& zez = node.AddComponent<ZezController>();
    zez.defaultAnchoredPosition = kPlace;
    zez.awayPosition = kAway;
    node.SetPosition(kPlace);

    Node& body = node.CreateChild("body");
    zez.body = &body;
    // One view per skin in the order of the content, so the saved skin number is also the index
    // here. Refresh shows the chosen one.
    if (auto* content = GameInformation::Instance())
        for (size_t i = 0; i < content->beeInfos.zezSkins.size(); ++i)
            zez.skins.push_back(&Picture(body, "skin" + std::to_string(i), content->beeInfos.zezSkins[i], {0, 0}, 0.8f, kZezOrder));
    auto& area = body.AddComponent<TriggerArea>();
    area.shape = TriggerShape::Circle;
    area.radius = 0.45f;
    area.tag = "Zez";
    area.hitOrder = 3;  // over the bees: he hovers in their sky

    for (int i = 0; i < 2; ++i) {
        // The left emitter sends its notes to 120 degrees and the right one to 60, so they rise
        // outwards from him; 90 is straight up, as 270 is straight down for the water.
        auto& notes = Emitter(engine, body, "noteEffect" + std::to_string(i), i == 0 ? "emoji:🎵" : "emoji:🎶");
        notes.node().SetLocalPosition({i == 0 ? -0.35f : 0.35f, 0.3f, 0});
        notes.rateOverTime = 0.8f;
        notes.startLifetime = {1.2f, 1.8f};
        notes.startSpeed = {0.25f, 0.45f};
        notes.directionDegrees = i == 0 ? 120.0f : 60.0f;
        notes.coneDegrees = 30;
        notes.startSize = {0.16f, 0.22f};
        notes.sortingOrder = kZezOrder - 1;
        zez.noteEffects.push_back(&notes);
    }

    Node& stream = body.CreateChild("wateringEffect");
    stream.SetLocalPosition({0, -0.3f, 0});
    auto drops = [&](const char* name, float rate, FloatRange size, FloatRange speed) -> ParticleEmitter& {
        auto& emitter = Emitter(engine, stream, name, "shape:circle,d=32,c=#FFFFFF");
        emitter.rateOverTime = rate;
        emitter.startLifetime = {0.3f, 0.4f};
        emitter.startSpeed = speed;
        emitter.directionDegrees = 270;
        emitter.coneDegrees = 16;
        emitter.gravity = {0, -9};
        emitter.startSize = size;
        emitter.endSizeMultiplier = 0.7f;
        emitter.fadeOut = false;
        // In world space, drops that have left him fall on where they are instead of swinging
        // along as he hovers.
        emitter.simulationSpace = SimulationSpace::World;
        emitter.sortingOrder = kZezOrder - 1;
        return emitter;
    };
    zez.wateringEffectRenderer = &drops("drops", 40, {0.08f, 0.13f}, {1.0f, 1.5f});
    zez.wateringEffectRenderer2 = &drops("mist", 25, {0.04f, 0.07f}, {0.6f, 1.8f});
    // Must start inactive, because isPouring reads this flag and would report a running pour.
    stream.SetActive(false);
    zez.wateringEffect = &stream;

    // The signs hang on the root, not on the body, so the punch of a tap does not scale them.
    // Hiding the body does not hide them either, so OnRestEnded does it.
    zez.outOfWaterEffect = &Sign(node, "outOfWaterEffect", "emoji:🚱");
    zez.maxHeartEffect = &Sign(node, "maxHeartEffect", "emoji:💖");
    body.SetActive(false);
    return zez;
}

void ZezController::Start() {
    ZezListeners::Of(engine()).called = Bind(this, &ZezController::Called);
    // An evolving plant sends him away; Rest ignores this when he is not there.
    WateringListeners::Of(engine()).evolveStarts.AddListener(Bind(this, &ZezController::Rest));
    node().SetPosition(defaultAnchoredPosition);
    if (body) body->SetActive(state != ZezState::Rest);
    if (wateringEffect) wateringEffect->SetActive(false);
    if (outOfWaterEffect) outOfWaterEffect->SetActive(false);
    if (maxHeartEffect) maxHeartEffect->SetActive(false);
    Refresh();
}

// ---- arriving and leaving ---------------------------------------------------------------------------------

void ZezController::Called() {
    // A repeated call must not restart a flight or disturb a pour that is under way.
    if (state == ZezState::Active || state == ZezState::AnimatingToActive) return;
    // Called while leaving: the pending end of the rest would hide an available Zez.
    StopRoutine(restEnd_);
    // From rest he enters from the far place. Called back while leaving, he turns round where he
    // is, without a jump.
    if (state == ZezState::Rest) node().SetPosition(awayPosition);
    if (body) body->SetActive(true);
    for (const Ref<ParticleEmitter>& notes : noteEffects) SetEmitting(notes.get(), isVisible);
    Refresh();
    // Ends the tween of a departure, which would otherwise pull against the new one.
    Tweens::Kill(node());
    Tweens::Move(node(), defaultAnchoredPosition, kArrivalSeconds)
        .SetEase(Ease::OutSine)
        .OnComplete(Bind(this, &ZezController::OnAnimationCalledFinished));
    state = ZezState::AnimatingToActive;
}

void ZezController::OnAnimationCalledFinished() {
    // He may have been sent away in the meantime; only a flight still meant to arrive may make him
    // active.
    if (state != ZezState::AnimatingToActive) return;
    state = ZezState::Active;
    // He starts pouring without a tap if the plant can take water, and otherwise shows the heart
    // sign.
    if (DataManager::Instance().canWatering())
        StartPouring();
    else
        ShowSign(maxHeartEffect.get(), hideMaxHeartEffectRoutine);
}

void ZezController::Rest() {
    if (state == ZezState::Rest || state == ZezState::AnimatingToRest) return;
    auto* audio = Audio(engine());
    tapAudioObj.Stop();
    // Done before the flight, so the stream, its sound and the watering's flag do not go along
    // with him.
    StopPouring();
    if (audio && Sounds())
        if (const std::string* bye = AnyOf(Sounds()->zezByes)) audio->PlaySound(*bye);
    if (auto& listeners = ZezListeners::Of(engine()); listeners.refreshZez) listeners.refreshZez();
    // The hovering must end before the flight begins, or its next glide would bring him back
    // towards the plant.
    StopRoutine(moveAroundRoutine);
    Tweens::Kill(node());
    // The flight ends 0.2 seconds before the timer below, so he has reached the far place by the
    // time OnRestEnded hides him. With a rest time of 2 seconds the flight would take 1.8.
    Tweens::Move(node(), awayPosition, static_cast<float>(kRestSeconds) - 0.2f).SetEase(Ease::InSine);
    state = ZezState::AnimatingToRest;
    StopRoutine(restEnd_);
    restEnd_ = Invoke(kRestSeconds, [this] { OnRestEnded(); });
}

void ZezController::OnRestEnded() {
    restEnd_ = {};
    Tweens::Kill(node());
    // Back to the hover place in the same step that hides him; Called puts him at the far place
    // again before the next arrival.
    node().SetPosition(defaultAnchoredPosition);
    if (body) body->SetActive(false);
    for (const Ref<ParticleEmitter>& notes : noteEffects) SetEmitting(notes.get(), false);
    if (outOfWaterEffect) outOfWaterEffect->SetActive(false);
    if (maxHeartEffect) maxHeartEffect->SetActive(false);
    state = ZezState::Rest;
}

void ZezController::ZezOnTap() {
    // Taps during either flight are ignored.
    if (state != ZezState::Active) return;
    if (!DataManager::Instance().canWatering()) {
        ShowSign(maxHeartEffect.get(), hideMaxHeartEffectRoutine);
        return;
    }
    if (body) Tweens::PunchScale(*body, {kTapPunch, kTapPunch, 0}, 0.4f, 6);
    // Also called while he already pours: the tap then brings a new tap sound and nothing else.
    StartPouring();
}

// ---- pouring ------------------------------------------------------------------------------------------------

bool ZezController::isPouring() const { return wateringEffect && wateringEffect->activeSelf(); }

void ZezController::StartPouring() {
    auto* audio = Audio(engine());
    const SoundCollection* sounds = Sounds();
    // The former tap sound is cut off, so quick taps do not pile up their voices.
    tapAudioObj.Stop();
    if (audio && sounds)
        if (const std::string* tap = AnyOf(sounds->zezTaps)) tapAudioObj = audio->PlaySound(*tap);
    if (isPouring()) return;
    // Hidden for a photo, he still pours: his stream's renderers are off meanwhile (SetVisible).
    if (wateringEffect) wateringEffect->SetActive(true);
    // Tells the watering that Zez pours; StopPouring takes it back.
    if (Watering* watering = Watering::Instance()) watering->zezPouring = true;
    SetEmitting(wateringEffectRenderer.get(), true);
    SetEmitting(wateringEffectRenderer2.get(), true);
    StopRoutine(wateringRoutine);
    wateringRoutine = StartRoutine(WateringPlant(), "Zez pouring");
    if (audio && sounds) {
        // Stopped first, so the pouring sound is not heard twice if it was still running.
        audio->StopSound(sounds->watering);
        audio->PlaySound(sounds->watering);
    }
    StopRoutine(moveAroundRoutine);
    moveAroundRoutine = StartRoutine(MoveAround(), "Zez hovering");
}

void ZezController::StopPouring() {
    // Read before anything is cleared. It keeps a call on an idle Zez, such as Rest with no pour
    // running, from restarting the water timer and reporting a stop.
    bool wasPouring = isPouring() || wateringRoutine;
    StopRoutine(wateringRoutine);
    wateringRoutine = {};
    if (wateringEffect) wateringEffect->SetActive(false);
    if (Watering* watering = Watering::Instance()) watering->zezPouring = false;
    if (auto* audio = Audio(engine()); audio && Sounds()) audio->StopSound(Sounds()->watering);
    if (wasPouring) RefreshStateStopWatering();
}

// The can's pouring at Zez's pace: a unit leaves the stock, counts for the day's missions and reaches
// the plant through the watering, as long as there is water and the plant drinks.
Routine ZezController::WateringPlant() {
    DataManager& state = DataManager::Instance();
    if (!state.canWatering()) {
        // The routine empties its own handle before StopPouring, which would otherwise stop the
        // routine it is called from. The stop is still reported, because the stream's active flag
        // is enough for wasPouring.
        wateringRoutine = {};
        StopPouring();
        co_return;
    }
    co_await WaitSeconds(kFirstPour);
    WateringListeners::Of(engine()).pouringStarted.Invoke();
    // Both conditions are checked before each unit, as the plant may be full or the stock empty
    // after the last one. Three units and a thirsty plant give three rounds.
    while (state.waterData.water > 0 && state.canWatering()) {
        AddWaterPotUsed(state.plantData, state.potDatas.curremtPotId);
        // The unit is taken before it is applied, so a pour stopped during the wait below has
        // already paid for it.
        state.waterData.ConsumeStamina(1);
        if (state.missionData) state.missionData->AddValueToMission(MissionType::UseWater, 1);
        // Looked up again each round, since the waits in between leave time for it to go away.
        Watering* watering = Watering::Instance();
        if (!watering) break;
        co_await watering->Apply(1, "Zez");
        co_await WaitSeconds(kPourPause);
    }
    wateringRoutine = {};
    StopPouring();
}

// The idle state once Zez stops, unless the can is over the plant: its own stop brings it back then.
void ZezController::RefreshStateStopWatering() {
    Watering* watering = Watering::Instance();
    if (watering && watering->canOverPlant) return;
    WaterData& water = DataManager::Instance().waterData;
    // Regaining starts afresh from the stop: if one unit takes 60 seconds, the next is due 60
    // seconds from now, whatever was left before the pour.
    water.timeToRegainWater = RunningGame::UnbiasedNow().AddSeconds(water.timeFor1Water());
    WateringListeners::Of(engine()).pouringStopped.Invoke();
}

// Runs until it is stopped from outside. The end of a pour does not do that by itself: Rest, an
// empty stock and a new pour do.
Routine ZezController::MoveAround() {
    Random& random = RunningGame::Draws();
    const Vec3 root = defaultAnchoredPosition;
    while (true) {
        co_await WaitSeconds(random.Range(0.7f, 1.3f));
        const float x = static_cast<float>(random.Range(-200, 200)) * kCanvasToWorld;
        const float y = static_cast<float>(random.Range(-50, 50)) * kCanvasToWorld;
        // The goal is measured from the fixed hover place, not from where he is, so the random
        // steps cannot add up and carry him off.
        Tweens::Move(node(), root + Vec3{x, y, 0}, kHoverGlide).SetEase(Ease::InOutSine);
        // The glide takes one second of these two, so he hangs still for the other. With the wait
        // above, a round lasts 2.7 to 3.3 seconds.
        co_await WaitSeconds(kHoverRest);
    }
}

// ---- every frame --------------------------------------------------------------------------------------------

void ZezController::Update() {
    if (state != ZezState::Active) return;
    DataManager& data = DataManager::Instance();
    const WaterData& water = data.waterData;
    if (water.water <= 0) {
        if (isPouring()) {
            StopPouring();
            StopRoutine(moveAroundRoutine);
        }
        // Runs on every frame without water and restarts the hide timer each time. The sign
        // therefore stays up while the stock is empty and goes kSignSeconds after water is back.
        ShowSign(outOfWaterEffect.get(), hideOutOfWaterEffectRoutine);
    }
    // A full stock sets him pouring again without a tap. Below that he waits for one, so a single
    // regained unit is not poured at once.
    if (water.water >= water.maxWater() && data.canWatering() && !isPouring()) StartPouring();
    FaceSigns();
}

void ZezController::FaceSigns() {
    // Right of the hover place the signs keep their drawn side, on his left; at it or left of it
    // they are mirrored to his right.
    const float side = node().position().x - defaultAnchoredPosition.x > 0 ? 1.0f : -1.0f;
    for (Node* sign : {outOfWaterEffect.get(), maxHeartEffect.get()}) {
        if (!sign) continue;
        Vec3 scale = sign->localScale();
        // The sign of the scale is taken off first, so that calling this every frame does not flip
        // the picture back and forth.
        scale.x = std::fabs(scale.x) * side;
        sign->SetLocalScale(scale);
    }
}

void ZezController::ShowSign(Node* sign, RoutineHandle& hide) {
    if (!sign) return;
    sign->SetActive(true);
    // Each showing replaces the pending hide, so a sign shown again gets its full time. The handle
    // passed in must be the one of this sign, as the callback clears that one.
    StopRoutine(hide);
    if (sign == outOfWaterEffect.get())
        hide = Invoke(kSignSeconds, [this] { HideOutOfWaterSign(); });
    else
        hide = Invoke(kSignSeconds, [this] { HideMaxHeartSign(); });
}

void ZezController::HideOutOfWaterSign() {
    // The timer has fired, so its handle is emptied before the sign goes.
    hideOutOfWaterEffectRoutine = {};
    if (outOfWaterEffect) outOfWaterEffect->SetActive(false);
}

void ZezController::HideMaxHeartSign() {
    hideMaxHeartEffectRoutine = {};
    if (maxHeartEffect) maxHeartEffect->SetActive(false);
}

// ---- looks --------------------------------------------------------------------------------------------------

void ZezController::Refresh() {
    const BeeDatas& bees = DataManager::Instance().beeDatas;
    // Limits the choice to the skins of the content, or to the views made when there is no
    // content. A saved number outside it matches no view, and no skin is shown.
    const int skinCount = GameInformation::Instance() ? static_cast<int>(GameInformation::Instance()->beeInfos.zezSkins.size())
                                                      : static_cast<int>(skins.size());
    for (int i = 0; i < static_cast<int>(skins.size()); ++i)
        if (skins[i]) skins[i]->node().SetActive(isVisible && i == bees.currentZezSkin && i < skinCount);
    const WaterPotInfo* pot = DataManager::Instance().potDatas.CurrentWaterPotInfo();
    Color water;
    // With no current pot or an unreadable colour the stream keeps the colour it had. The method
    // ends here, so skins must be handled before this line.
    if (!pot || !Color::FromHex(pot->waterMaterial.c_str(), water)) return;
    for (const Ref<ParticleEmitter>& stream : {wateringEffectRenderer, wateringEffectRenderer2})
        if (stream) stream->startColor = water;
}

void ZezController::SetVisible(bool visible) {
    // Set before Refresh, which reads it to decide whether a skin may show.
    isVisible = visible;
    if (visible)
        Refresh();
    else
        for (const Ref<SpriteView>& skin : skins)
            if (skin) skin->node().SetActive(false);
    // The emitters are disabled, not the stream's node: switching the node off would make
    // isPouring false in the middle of a pour.
    for (const Ref<ParticleEmitter>& stream : {wateringEffectRenderer, wateringEffectRenderer2})
        if (stream) stream->SetEnabled(visible);
    for (const Ref<ParticleEmitter>& notes : noteEffects)
        if (notes) notes->SetEnabled(visible);
}

}  // namespace mossle
