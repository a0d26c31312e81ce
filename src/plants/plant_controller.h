#pragma once
// PlantController: the plant on the sill. It draws the current form (by the water pot in use for the
// seed), plays what watering asks of it (the watering sway, the heart-up, the evolution with its change
// point, the new or known final form), springs the beans of a final form, and carries out the two ways
// a plant leaves the sill: harvest (its button, or stretching a grown plant upwards) and removal
// (stretching a young plant upwards, for 15 beans).
//
// Rules: the view keeps no copy of the plant state; Refresh reads it afresh and every operation that
// changes the plant calls it. The animator's "Evolve" clip calls ChangeToNewForm at its change point and
// OnEvolveEffectFinished at its end; a second evolution started before the first ended finishes the
// first at once, so whoever waits for an evolution always hears its end. While an evolution runs the
// plant cannot be stretched. The stretch stops the animator and the scale-back restarts it. Notices go
// through PopupNoticeController with term keys translated here. The harvest and photo buttons sit on the
// hub's canvas over the plant ("MainUIController/btnHarvest"); the hub's heart refresh shows or hides
// the harvest button. The new-plant photo belongs to the photo flow: until it hands its opener over
// (openPlantPhoto), the photo button stays hidden and the harvest question offers no photo.

#include <string>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/routine.h"
#include "platform/render/sprite_view.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "plants/plant_growth_rules.h"

namespace mossle {

class RarityBadge;

class PlantController final : public Behaviour {
public:
    enum class State { Idle = 0, Watering = 1 };

    // --- the authored parts ---
    Ref<Animator> anim;
    Ref<Node> body;                       // the part that stretches when dragged
    Ref<SpriteView> icon1, icon2;          // the form's two picture slots
    Ref<SpriteView> iconGlow1, iconGlow2;  // their glow copies
    Ref<Node> heartUpEffect;               // where the hearts of a heart-up rise from (a copy plays there)
    Ref<ParticleEmitter> evolveEffect;     // the sparkle of an evolution
    std::string beanHarvestedPrefab = "emoji:🫘";  // the picture a bean is made with
    Ref<Node> beanSpawnedPosition;         // where beans appear; they live under it
    std::string sprRemovePlant1 = "emoji:😾", sprRemovePlant2 = "emoji:🙀", sprRemovePlant3 = "emoji:😿",
                sprRemovePlant4 = "emoji:😻";
    Ref<Node> newPlantEffect;              // the highlight behind a plant new to the collection
    Ref<Node> newPlantNameBadge;           // over the plant while it grows in: its name and rarity
    Ref<Text> txtNewPlantName;
    Ref<RarityBadge> newPlantRarityBadge;  // on the name's panel: the rarity by letter and shape too
    Ref<Button> btnTakePictureNewPlant;
    Ref<Button> btnHarvest;

    // --- run-time ---
    Action<> onDrag;                  // every drag over the plant (the drag-up hint closes on the first)
    Action<> onTapped;                // a tap on the plant (a press and release with no drag): the tapped can
    bool takePictureNewPlant = false;  // the last final form reached was new to the collection
    Action<> onEvolveFinished;        // set from the start of an evolution animation to its end
    Vec3 lastWorldPosition;
    bool isDragToDestroy = false;

    // Hooks of features built elsewhere. The photo flow: the plant id, whether to show its notice, and
    // what to run when it is done; none hides the photo button and leaves photos out of the harvest
    // question. The rating dialog: opened when a harvest brings the count to a multiple of three and the
    // dialog was never shown (rateDialogWanted says that the rule asked for it).
    Action<int, bool, Action<>> openPlantPhoto;
    Action<> openRateDialog;
    bool rateDialogWanted = false;

    // Draws the current form and places the heart-up point by the form's evolution level.
    void Refresh();
    void SetState(State state);
    void OnPouringStarted() { SetState(State::Watering); }
    void OnPouringStopped() { SetState(State::Idle); }
    // The evolution the watering made: the final form's highlight, then the evolution clip; `done` runs
    // at its end.
    void ShowEvolution(const EvolveResult& evolved, Action<> done);
    void PlayEffectHeartUp();
    void PlayEvolveEffect(Action<> onFinished);
    void ChangeToNewForm();          // the evolution clip's change point
    void OnEvolveEffectFinished();   // the evolution clip's end
    void PlayEvolveSound();
    void ShowNewPlantEffect(Action<> onFinished);
    void ShowOldPlantEffect(Action<> onFinished);
    // One burst of beans: 1 to rarity + 2 of them (1 for a rarity outside Common..Legendary).
    void SpawnBean();

    void OnTakePictureClicked() { TakePicture(true); }
    void TakePicture(bool showNotice);
    void OnHarvestClicked();
    void HarvestPlant();
    void StopDragToDestroy();

    // The hub's heart refresh: the harvest button shows only for a full final form, and then the
    // new-plant photo button hides.
    void SetHarvestButtonWanted(bool wanted);
    bool harvestButtonWanted() const;
    // The beans on the ground now.
    int BeansOnGround() const;

    void Start() override;  // authors the animator from the parts
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData&) override { onTapped(); }

private:
    void BuildAnimator();
    void OnStretchedBack();
    void HideEvolveEffect();
    void HideNewPlantEffect();
    void ShowNewPlantName();
    void OnPlantEffectShown();
    void AskToRemoveYoungPlant();
    void RemoveYoungPlant();
    void OnPhotoFlowDone();
    void RefreshCountersAndHeart();
    void DestroyNode(Node* node);

    bool animatorBuilt_ = false;
    bool stretching_ = false;          // the gesture has stopped the animator
    bool harvestShownBeforePhoto_ = false;
    Action<> plantEffectFinished_;     // the onFinished of the last new/known plant effect
    RoutineHandle plantEffect_, evolveEffectHide_;
};

}  // namespace mossle
