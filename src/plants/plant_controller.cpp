/*
 * Turns the player's plant data into what stands on the sill and turns gestures on it into harvest
 * or removal. Signals from the watering listeners set animator flags and triggers; the evolution
 * clip in turn calls back into the methods that redraw the form and report the end. Changes to the
 * plant go to the shared data first, then a redraw reads them back, then listeners are told, so
 * that they meet the new state. The animator and the stretch gesture both move the same body node,
 * so a stretch switches the animator off until the body is back at rest. Delayed steps are held as
 * routines that a later effect stops before starting its own.
 */
#include "plants/plant_controller.h"

#include <algorithm>

#include "bees/bee_state.h"
#include "events/mission_state.h"
#include "kit/display_preferences.h"
#include "kit/hub_listeners.h"
#include "kit/popup_notice.h"
#include "kit/rarity_badge.h"
#include "kit/watering.h"
#include "plants/plant_state.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "platform/services/localization.h"
#include "platform/tween/tweens.h"
#include "plants/bean_harvested_controller.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

// A resting body is 1 high, so a stretch has to add 0.6 before it decides.
constexpr float kStretchToAct = 1.6f;    // the body's height, in its own, at which a stretch decides
// At 5 units per height, the 0.6 still needed comes to 3 world units of upward travel.
constexpr float kStretchPerUnit = 5.0f;  // world units of finger travel per whole height of stretch
// Seconds the body takes to return to its own size; the animator stays off for that long.
constexpr float kStretchBack = 0.2f;
constexpr int kRemovalPrice = 15;        // beans for pulling out a young plant
constexpr double kPlantEffectSeconds = 5;
constexpr double kEvolveEffectSeconds = 3;
constexpr double kHeartUpEffectSeconds = 2;
constexpr double kZezOfferDelay = 30;
constexpr int kHarvestsPerRating = 3;

// The evolution clip: the form shrinks into a flash, changes at its smallest, and grows back.
constexpr float kEvolveLength = 1.4f;
// Serves both as the length of the shrink and as the time of the change event, so the picture
// changes exactly when the form is smallest. The growth after it takes another 0.6 s and ends at
// 1.2 s, before the end event at 1.35 s, which still lies inside the 1.4 s clip. Keep that order
// when changing any of these times.
constexpr float kEvolveChange = 0.6f;
constexpr float kEvolveEnd = 1.35f;
constexpr float kCalmGlow = 0.35f;  // the brightest the glow gets with reduced motion

std::string Term(const std::string& term) { return RunningGame::Translate(term); }

HubListeners& Hub(Engine& engine) { return HubListeners::Of(engine); }

}  // namespace

// ---- the authored animator ------------------------------------------------------------------------------

void PlantController::Start() {
    // The flag keeps the states and transitions from being added to the same animator twice. It is
    // set even when there is no animator; the other methods check `anim` for themselves.
    if (anim && !animatorBuilt_) BuildAnimator();
    animatorBuilt_ = true;
    WateringListeners& watering = WateringListeners::Of(engine());
    watering.pouringStarted.AddListener(Bind(this, &PlantController::OnPouringStarted));
    watering.pouringStopped.AddListener(Bind(this, &PlantController::OnPouringStopped));
    watering.beanBurst.AddListener(Bind(this, &PlantController::SpawnBean));
    watering.heartUp.AddListener(Bind(this, &PlantController::PlayEffectHeartUp));
    // Assigned where the others are added: this hook carries a `done` that has to be run once, so
    // it has a single receiver.
    watering.showEvolution = Bind(this, &PlantController::ShowEvolution);
    watering.evolved.AddListener(Bind(this, &PlantController::Refresh));
}

void PlantController::ShowEvolution(const EvolveResult& evolved, Action<> done) {
    // The highlight gets an empty callback and `done` goes to the clip alone. The caller therefore
    // waits about 1.35 s for the evolution, not 5 s for the plant effect.
    if (evolved.finalForm) evolved.newPlant ? ShowNewPlantEffect({}) : ShowOldPlantEffect({});
    PlayEvolveEffect(std::move(done));
}

void PlantController::BuildAnimator() {
    Animator& a = *anim;
    a.AddBool("isWatering");
    a.AddTrigger("HeartUp");
    a.AddTrigger("Evolve");
    // The clips capture these references by value and test the body again when they are built, so
    // a plant authored without a body or glow simply has less to animate.
    Ref<Node> bodyNode = body;
    Ref<SpriteView> glow1 = iconGlow1, glow2 = iconGlow2;
    // With reduced motion the plant's glow never flashes bright: it rises at most to a soft light.
    Engine* engine = &this->engine();
    // Adds one fade for both glows. `join` places the first fade beside the previous step or after
    // it; it is then forced to true so that the second glow runs together with the first. The
    // motion setting is read whenever a clip asks for a fade, not once in BuildAnimator. With
    // reduced motion the heart-up's 0.9 becomes 0.35, while a fade to 0.1 stays as it is.
    auto glowTo = [glow1, glow2, engine](TweenSequence& clip, float alpha, float seconds, bool join) {
        if (DisplayPreferences::ReduceMotion(*engine)) alpha = std::min(alpha, kCalmGlow);
        for (const Ref<SpriteView>& glow : {glow1, glow2}) {
            if (!glow) continue;
            TweenHandle fade = Tweens::Fade(*glow, alpha, seconds);
            join ? clip.Join(fade) : clip.Append(fade);
            join = true;
        }
    };
    // At rest the plant sways slowly in the sun.
    a.AddState("Idle", AnimationClip(2.4f, true, [bodyNode](TweenSequence& clip, Node&) {
        if (!bodyNode) return;
        // The three turns add up to the loop's length, 0.6 + 1.2 + 0.6 = 2.4 s, and end at angle 0
        // where they began, so the loop has no jump. Change a duration and the length has to
        // follow.
        clip.Append(Tweens::LocalRotate(*bodyNode, {0, 0, 2.5f}, 0.6f).SetEase(Ease::InOutSine));
        clip.Append(Tweens::LocalRotate(*bodyNode, {0, 0, -2.5f}, 1.2f).SetEase(Ease::InOutSine));
        clip.Append(Tweens::LocalRotate(*bodyNode, {0, 0, 0}, 0.6f).SetEase(Ease::InOutSine));
    }));
    // Under the can it drinks: a quicker sway and a soft glow.
    a.AddState("Watering", AnimationClip(0.8f, true, [bodyNode, glowTo](TweenSequence& clip, Node&) {
        if (!bodyNode) return;
        // Again the turns fill the loop: 0.2 + 0.4 + 0.2 = 0.8 s. The glow fades are joined to the
        // turns and add no time of their own.
        clip.Append(Tweens::LocalRotate(*bodyNode, {0, 0, -4}, 0.2f).SetEase(Ease::InOutSine));
        glowTo(clip, 0.35f, 0.2f, true);
        clip.Append(Tweens::LocalRotate(*bodyNode, {0, 0, 4}, 0.4f).SetEase(Ease::InOutSine));
        glowTo(clip, 0.1f, 0.4f, true);
        clip.Append(Tweens::LocalRotate(*bodyNode, {0, 0, 0}, 0.2f).SetEase(Ease::InOutSine));
    }));
    // A whole heart: a hop and a flash of the glow.
    a.AddState("HeartUp", AnimationClip(0.45f, false, [bodyNode, glowTo](TweenSequence& clip, Node&) {
        if (!bodyNode) return;
        clip.Append(Tweens::Scale(*bodyNode, Vec3{1.12f, 1.12f, 1}, 0.15f).SetEase(Ease::OutQuad));
        glowTo(clip, 0.9f, 0.15f, true);
        clip.Append(Tweens::Scale(*bodyNode, Vec3{1, 1, 1}, 0.3f).SetEase(Ease::OutBack));
        glowTo(clip, 0, 0.3f, true);
    }));
    a.AddState("Evolve",
               AnimationClip(kEvolveLength, false,
                             [bodyNode, glowTo](TweenSequence& clip, Node&) {
                                 if (!bodyNode) return;
                                 clip.Append(Tweens::Scale(*bodyNode, Vec3{0.25f, 0.25f, 1}, kEvolveChange)
                                                 .SetEase(Ease::InBack));
                                 glowTo(clip, 1, kEvolveChange, true);
                                 clip.Append(Tweens::Scale(*bodyNode, Vec3{1, 1, 1}, 0.6f).SetEase(Ease::OutBack));
                                 glowTo(clip, 0, 0.6f, true);
                             },
                             {AnimationEvent(kEvolveChange, "ChangeToNewForm", Bind(this, &PlantController::ChangeToNewForm)),
                              AnimationEvent(kEvolveEnd, "OnEvolveEffectFinished",
                                             Bind(this, &PlantController::OnEvolveEffectFinished))}));
    a.AddTransition("Idle", "Watering").When("isWatering", true);
    a.AddTransition("Watering", "Idle").When("isWatering", false);
    // A heart-up never cuts an evolution short (its end is awaited); an evolution cuts anything.
    a.AddTransition("Idle", "HeartUp").OnTrigger("HeartUp");
    a.AddTransition("Watering", "HeartUp").OnTrigger("HeartUp");
    // AllowSelf lets a second evolution restart the clip while the first is playing;
    // PlayEvolveEffect has by then already answered whoever waited for the first.
    a.AddAnyStateTransition("Evolve").OnTrigger("Evolve").AllowSelf();
    // Both one-shot clips play to their end before leaving. The way to Idle has no condition and
    // is the fallback, so the one to Watering is listed ahead of it.
    for (const char* from : {"HeartUp", "Evolve"}) {
        a.AddTransition(from, "Watering").AfterExitTime(1).When("isWatering", true);
        a.AddTransition(from, "Idle").AfterExitTime(1);
    }
}

// ---- drawing ----------------------------------------------------------------------------------------------

void PlantController::Refresh() {
    DataManager& state = DataManager::Instance();
    const PlantInfo* info = state.plantData.info();
    // A plant id the content does not know leaves the last picture standing.
    if (!info) return;
    std::string first = info->icon1;
    // A form with a single picture shows it in both slots.
    std::string second = info->icon2.value_or(info->icon1);
    // For form 1 the second picture is not a second slot's image but the alternative for the fruit
    // pot: both slots show it while that pot is in use, and icon1 otherwise.
    if (info->id == 1) {
        bool fruit = state.potDatas.curremtPotId == WaterPot::Fruit;
        first = second = fruit ? info->icon2.value_or(info->icon1) : info->icon1;
    }
    if (icon1) icon1->SetSprite(first);
    if (iconGlow1) iconGlow1->SetSprite(first);
    if (icon2) icon2->SetSprite(second);
    if (iconGlow2) iconGlow2->SetSprite(second);
    if (heartUpEffect) {
        int level = info->levelEvolution();
        Vec3 at = heartUpEffect->localPosition();
        // Local heights that follow the size of the form: 0.5 at level 0, 0.7 at level 1 and 2.5
        // for whatever is above.
        at.y = level == 0 ? 0.5f : level == 1 ? 0.7f : 2.5f;
        heartUpEffect->SetLocalPosition(at);
    }
}

void PlantController::SetState(State state) {
    // Sets just the flag. A heart-up or evolution clip under way plays out first and then picks
    // Watering or Idle by it.
    if (anim) anim->SetBool("isWatering", state == State::Watering);
}

// ---- effects ----------------------------------------------------------------------------------------------

void PlantController::PlayEffectHeartUp() {
    if (anim) anim->SetTrigger("HeartUp");
    if (!heartUpEffect) return;
    // A copy of the effect plays where the effect stands, so hearts in quick succession overlap.
    Node& copy = heartUpEffect->parent()->CreateChild("heartUpEffectCopy");
    copy.SetLocalPosition(heartUpEffect->localPosition());
    copy.SetLocalEulerAngles(heartUpEffect->localEulerAngles());
    auto& hearts = copy.AddComponent<ParticleEmitter>();
    if (auto* sprites = engine().TryGet<SpriteLibrary>()) hearts.sprites = {sprites->Get("emoji:💖")};
    // Six hearts at once, at time 0. The longest lives 1.2 s, so all have faded when the copy is
    // destroyed after 2 s; a longer lifetime needs a longer kHeartUpEffectSeconds.
    hearts.bursts = {{0, 6}};
    hearts.duration = 0.1f;
    hearts.startLifetime = {0.8f, 1.2f};
    hearts.startSpeed = {0.8f, 1.6f};
    hearts.directionDegrees = 90;
    hearts.coneDegrees = 80;
    hearts.gravity = {0, -0.6f};
    hearts.startSize = {0.25f, 0.4f};
    hearts.endSizeMultiplier = 0.6f;
    hearts.sortingOrder = 5;
    hearts.raycastTarget = false;
    Node* made = &copy;
    // The delayed call holds a Ref instead of the bare pointer, since the copy may be gone before
    // the two seconds are up; DestroyNode skips an empty one.
    Ref<Node> alive(made);
    Invoke(kHeartUpEffectSeconds, [this, alive] { DestroyNode(alive.get()); });
}

void PlantController::DestroyNode(Node* node) {
    if (node) Node::Destroy(node);
}

void PlantController::PlayEvolveEffect(Action<> onFinished) {
    // A stretch in progress (a reward evolved the plant under the finger) ends at once: a stopped
    // animator would drop the trigger and the evolution would never end.
    if (stretching_ && body) {
        // Killing the scale-back also drops its completion call, so the scale and OnStretchedBack
        // are done by hand here.
        Tweens::Kill(*body);
        body->SetLocalScale(Vec3{1, 1, 1});
        OnStretchedBack();
    }
    // The finger may still be down and sending drags; without this they would go on stretching the
    // body during the clip.
    isDragToDestroy = false;
    // An evolution not yet ended is ended now: whoever waits for it hears it.
    Action<> earlier = std::move(onEvolveFinished);
    // The new callback is in place before the earlier one runs, so code called from there already
    // finds an evolution under way.
    onEvolveFinished = std::move(onFinished);
    earlier();
    if (anim && anim->isActiveAndEnabled()) {
        anim->SetTrigger("Evolve");
    } else {
        // With no running animator there is nobody to fire the clip's two events, so both are run
        // here in the same order and the caller still hears the end.
        ChangeToNewForm();
        OnEvolveEffectFinished();
    }
}

void PlantController::ChangeToNewForm() {
    PlayEvolveSound();
    // Comes before the check for the sparkle, so the form changes even when no effect was
    // authored.
    Refresh();
    if (!evolveEffect) return;
    evolveEffect->node().SetActive(true);
    evolveEffect->Play();
    // A hide still pending from an earlier evolution would cut this sparkle short.
    StopRoutine(evolveEffectHide_);
    evolveEffectHide_ = Invoke(kEvolveEffectSeconds, [this] { HideEvolveEffect(); });
}

void PlantController::HideEvolveEffect() {
    if (evolveEffect) evolveEffect->node().SetActive(false);
}

void PlantController::OnEvolveEffectFinished() {
    // The callback is taken out and the field cleared before the call. The callback may start
    // another evolution, whose own callback would be wiped if the clearing came afterwards;
    // clearing also lets the plant be stretched again.
    Action<> finished = std::move(onEvolveFinished);
    onEvolveFinished = {};
    finished();
}

void PlantController::PlayEvolveSound() {
    auto* audio = engine().TryGet<AudioSystem>();
    auto* content = GameInformation::Instance();
    if (audio && content) audio->PlaySound(content->soundCollection.plantEvolve);
}

void PlantController::ShowNewPlantEffect(Action<> onFinished) {
    takePictureNewPlant = true;
    // The new and the known plant effect share this callback and one timer, so a later effect
    // takes the place of the earlier one.
    plantEffectFinished_ = std::move(onFinished);
    if (newPlantEffect) {
        Node& glow = *newPlantEffect;
        // The pop grows from nothing to the highlight's own scale. If a pop is still running, the
        // scale read here is some value on the way, so 1 is taken as the target instead.
        Vec3 own = glow.localScale();
        if (Tweens::IsTweening(glow)) {
            Tweens::Kill(glow);
            own = Vec3{1, 1, 1};
        }
        glow.SetActive(true);
        Tweens::Scale(glow, own, 0.3f).From(Vec3{0, 0, 0}).SetEase(Ease::OutBack);
    }
    ShowNewPlantName();
    StopRoutine(plantEffect_);
    plantEffect_ = Invoke(kPlantEffectSeconds, [this] {
        HideNewPlantEffect();
        OnPlantEffectShown();
    });
}

void PlantController::ShowOldPlantEffect(Action<> onFinished) {
    takePictureNewPlant = false;
    plantEffectFinished_ = std::move(onFinished);
    // A known plant gets no highlight or name, just the same 5 s wait before the photo button may
    // appear.
    StopRoutine(plantEffect_);
    plantEffect_ = Invoke(kPlantEffectSeconds, [this] { OnPlantEffectShown(); });
}

// The player learns what was found: the form's name and its rarity, in its colour.
void PlantController::ShowNewPlantName() {
    const PlantInfo* info = DataManager::Instance().plantData.info();
    auto* content = GameInformation::Instance();
    if (!newPlantNameBadge || !txtNewPlantName || !info || !content) return;
    std::string label = info->plantName() + content->RarityLabelInSentence(info->rarity);
    std::string line = Term("UI/newPlantFound");
    // A translation without the placeholder is shown as it is, without the name. The 3 is the
    // length of "{0}".
    if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, label);
    txtNewPlantName->text = line;
    if (newPlantRarityBadge) newPlantRarityBadge->Show(info->rarity);
    Node& badge = *newPlantNameBadge;
    // A pop left from an earlier find would fight the new one over the badge's scale.
    Tweens::Kill(badge);
    badge.SetActive(true);
    Tweens::Scale(badge, Vec3{1, 1, 1}, 0.3f).From(Vec3{0, 0, 0}).SetEase(Ease::OutBack);
}

void PlantController::HideNewPlantEffect() {
    if (newPlantEffect) newPlantEffect->SetActive(false);
    if (newPlantNameBadge) newPlantNameBadge->SetActive(false);
}

void PlantController::OnPlantEffectShown() {
    // The photo button shows only when there is a photo flow to open and the plant was not harvested
    // in the meantime.
    const PlantInfo* info = DataManager::Instance().plantData.info();
    bool finalForm = info && info->isFinalForm();
    if (btnTakePictureNewPlant) btnTakePictureNewPlant->node().SetActive(openPlantPhoto.IsAlive() && finalForm);
    // Cleared before the call, as in OnEvolveEffectFinished, so the callback can start another
    // effect.
    Action<> finished = std::move(plantEffectFinished_);
    plantEffectFinished_ = {};
    finished();
}

// ---- beans ------------------------------------------------------------------------------------------------

void PlantController::SpawnBean() {
    const PlantInfo* info = DataManager::Instance().plantData.info();
    if (!info || !beanSpawnedPosition) return;
    int rarity = static_cast<int>(info->rarity);
    // The upper bound of Range is exclusive: rarity 0 draws from Range(1, 3) and gives 1 or 2
    // beans, rarity 3 from Range(1, 6) and gives 1 to 5.
    int count = rarity >= 0 && rarity <= 3 ? engine().random().Range(1, rarity + 3) : 1;
    for (int i = 0; i < count; ++i) BeanHarvestedController::Create(*beanSpawnedPosition, beanHarvestedPrefab);
}

int PlantController::BeansOnGround() const {
    if (!beanSpawnedPosition) return 0;
    int beans = 0;
    // The beans are counted from the scene, with no counter to keep in step. A tapped bean can
    // still be a child while it is being destroyed, so those are left out.
    for (auto& child : beanSpawnedPosition->children())
        beans += !child->IsDestroying() && child->GetComponent<BeanHarvestedController>() != nullptr;
    return beans;
}

// ---- photo ------------------------------------------------------------------------------------------------

void PlantController::TakePicture(bool showNotice) {
    if (btnTakePictureNewPlant) btnTakePictureNewPlant->node().SetActive(false);
    // Has to be read before the next line hides the button, because the button itself is the
    // record. OnPhotoFlowDone brings it back only if it was showing.
    harvestShownBeforePhoto_ = harvestButtonWanted();
    if (btnHarvest) btnHarvest->node().SetActive(false);
    // Without a photo flow the end is run at once; otherwise the harvest button would stay hidden.
    if (!openPlantPhoto.IsAlive()) {
        OnPhotoFlowDone();
        return;
    }
    openPlantPhoto(DataManager::Instance().plantData.plantId, showNotice, Bind(this, &PlantController::OnPhotoFlowDone));
}

void PlantController::OnPhotoFlowDone() {
    if (btnHarvest && harvestShownBeforePhoto_) btnHarvest->node().SetActive(true);
}

// ---- harvest ----------------------------------------------------------------------------------------------

void PlantController::SetHarvestButtonWanted(bool wanted) {
    if (btnHarvest) btnHarvest->node().SetActive(wanted);
    if (wanted && btnTakePictureNewPlant) btnTakePictureNewPlant->node().SetActive(false);
}

bool PlantController::harvestButtonWanted() const { return btnHarvest && btnHarvest->node().activeSelf(); }

// Reached from the button and from stretching a grown plant. It only asks; the harvest happens in
// the notice's callback. The cases are tried in order: a plant whose heart is not full gets a
// warning, a full one without a photo is offered one, and the rest get the thanks.
void PlantController::OnHarvestClicked() {
    StopDragToDestroy();
    DataManager& state = DataManager::Instance();
    // Having come this far counts as knowing the gesture, whatever the player answers.
    state.didShowTutorialDragUpPlantToRemove = true;
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    const PlantData& plant = state.plantData;
    Action<> harvest = Bind(this, &PlantController::HarvestPlant);
    if (plant.heart < static_cast<float>(state.MaxHeart())) {
        notice->Show(Term("UI/Warning"), Term("UI/Do you want to harvest this plant now?"), Term("UI/OKAY"),
                     Term("UI/Cancel"), harvest, {}, sprRemovePlant3);
        return;
    }
    bool hasPhoto = false;
    // A form not yet in the collection has no entry and so counts as having no photo, as does an
    // entry with an empty address.
    for (auto& entry : plant.plantCollectedDatas)
        if (entry.id == plant.plantId) hasPhoto = entry.imageUrl && !entry.imageUrl->empty();
    // Without a photo flow there is no photo to offer: the plain thanks stand in for the question.
    if (!hasPhoto && openPlantPhoto.IsAlive()) {
        // The second button does not cancel here: it opens the photo flow, without that flow's
        // notice, and leaves the plant on the sill.
        notice->Show("", Term("UI/Harvest but not taked picture"), Term("UI/Harvest"), Term("UI/Take Photo"), harvest,
                     Bind(this, [this] { TakePicture(false); }), notice->sprAngry);
        return;
    }
    notice->Show("", Term("UI/Thanks for taking care of my trees, meow~."), Term("UI/Harvest"), Term("UI/Cancel"),
                 harvest, {}, sprRemovePlant4);
}

// The order matters: the collection entry needs the plant id, so it is written before Reset, while
// the redraw and the listeners come after it and see the sill as it is left.
void PlantController::HarvestPlant() {
    DataManager& state = DataManager::Instance();
    PlantData& plant = state.plantData;
    // A form the content lacks (an edited save) is not collected: it would count towards unlocks and
    // offers as a kind the game does not have.
    if (plant.info()) plant.AddPlantCollected(plant.plantId, 1);
    if (state.missionData) state.missionData->AddValueToMission(MissionType::HavestPlant, 1);
    int harvestedKinds = 0;
    // Counts kinds, not harvests, and includes the one just added: the offer starts with the sixth
    // different kind. Each further harvest moves its time to 30 s from then.
    for (auto& entry : plant.plantCollectedDatas) harvestedKinds += entry.harvest > 0;
    if (harvestedKinds > 5) {
        state.beeDatas.timeToShowBeeAutoPopup = RunningGame::UnbiasedNow().AddSeconds(kZezOfferDelay);
        Hub(engine()).zezChanged.Invoke();
    }
    plant.Reset();
    Refresh();
    WateringListeners::Of(engine()).plantLeft.Invoke();
    Hub(engine()).heartChanged.Invoke();
    if (btnTakePictureNewPlant) btnTakePictureNewPlant->node().SetActive(false);
    // Counts 3, 6 and 9 ask for the dialog, 4 does not. The shown-flag is only read here, so until
    // it is set elsewhere the next multiple asks again.
    if (plant.HarvestCount() % kHarvestsPerRating == 0 && !state.didShowRateDialog) {
        rateDialogWanted = true;
        openRateDialog();
    }
}

// ---- the stretch gesture ----------------------------------------------------------------------------------

void PlantController::OnPointerDown(const PointerEventData& e) {
    // Returning here leaves `stretching_` and `isDragToDestroy` unset, so the drags and the
    // release that follow do not touch the body.
    if (onEvolveFinished.IsAlive()) return;  // an evolution is on screen
    lastWorldPosition = Vec3{e.worldPosition.x, e.worldPosition.y, 0};
    if (body) Tweens::Kill(*body);  // a scale-back still running would restart the animator mid-stretch
    // The clips turn and scale the same body the finger is about to stretch.
    if (anim) anim->SetEnabled(false);
    stretching_ = true;
    isDragToDestroy = true;
}

void PlantController::OnDrag(const PointerEventData& e) {
    // Runs before the stretch test, so listeners hear drags that stretch nothing as well.
    onDrag();
    Vec3 finger{e.worldPosition.x, e.worldPosition.y, 0};
    if (isDragToDestroy && body) {
        Vec3 scale = body->localScale();
        // Adds the travel since the last drag event: one unit up makes the body 0.2 higher. The
        // floor of 1 means that pulling down undoes a stretch but does not squash the plant.
        scale.y = std::max(1.0f, scale.y + (finger.y - lastWorldPosition.y) / kStretchPerUnit);
        body->SetLocalScale(scale);
        if (scale.y >= kStretchToAct) {
            // One press decides once; without this, further drags past the threshold would open
            // the notice again.
            isDragToDestroy = false;
            const PlantInfo* info = DataManager::Instance().plantData.info();
            // A form missing from the content is treated like level 0, so it is refused and not
            // removed.
            int level = info ? info->levelEvolution() : 0;
            if (level == 0) {
                // The refusal does not end the stretch: the body stays pulled up until the finger
                // lifts and OnPointerUp lets it go.
                if (auto* notice = PopupNoticeController::instance())
                    notice->Show(Term("UI/Warning"), Term("UI/Gruuur! You can't remove this plant!"), Term("UI/OKAY"),
                                 {}, sprRemovePlant1);
            } else if (level == 1) {
                StopDragToDestroy();
                AskToRemoveYoungPlant();
            } else {
                StopDragToDestroy();
                OnHarvestClicked();
            }
        }
    }
    // Kept up to date even when nothing stretches, since the next step is measured from here.
    lastWorldPosition = finger;
}

void PlantController::OnPointerUp(const PointerEventData&) { StopDragToDestroy(); }

void PlantController::StopDragToDestroy() {
    isDragToDestroy = false;
    // Also called by the harvest button, with no stretch going on; then there is nothing to bring
    // back.
    if (!stretching_ || !body) return;
    Tweens::Kill(*body);
    // `stretching_` stays true until this tween completes, which is how PlayEvolveEffect knows
    // that the animator is still off.
    Tweens::Scale(*body, Vec3{1, 1, 1}, kStretchBack).OnComplete(Bind(this, &PlantController::OnStretchedBack));
}

void PlantController::OnStretchedBack() {
    stretching_ = false;
    if (anim) anim->SetEnabled(true);
}

void PlantController::AskToRemoveYoungPlant() {
    // Set on asking, not on removing: a player who cancels has learned the gesture too.
    DataManager::Instance().didShowTutorialDragUpPlantToRemove = true;
    if (auto* notice = PopupNoticeController::instance())
        notice->Show(Term("UI/Warning"), Term("UI/Prr! Do you really want to remove this plant?"), kRemovalPrice,
                     ItemType::Bean, Term("UI/Cancel"), Bind(this, &PlantController::RemoveYoungPlant), {},
                     sprRemovePlant2);
}

void PlantController::RemoveYoungPlant() {
    DataManager& state = DataManager::Instance();
    // The question may have stayed open while the plant changed: only a young plant is pulled out, and
    // only with the beans there.
    const PlantInfo* info = state.plantData.info();
    if (!info || info->levelEvolution() != 1 || !state.CanBuyWithPrice(kRemovalPrice, ItemType::Bean)) return;
    // The beans are taken here, after the checks, and not when the question opens. A pulled plant
    // enters neither the collection nor the harvest mission.
    state.ConsumeItem(kRemovalPrice, ItemType::Bean);
    state.plantData.Reset();
    Refresh();
    WateringListeners::Of(engine()).plantLeft.Invoke();
    RefreshCountersAndHeart();
}

// Removal spends beans, so the counters are signalled along with the heart; a harvest costs
// nothing and signals the heart alone.
void PlantController::RefreshCountersAndHeart() {
    HubListeners& hub = Hub(engine());
    hub.heartChanged.Invoke();
    hub.countersChanged.Invoke(false);
}

}  // namespace mossle
