#pragma once
// ZezController: Zez on the main screen, the companion who waters the plant by himself while his time
// runs. Called, he flies in beside the plant and pours at once; afterwards he pours whenever the water
// stock is full, each time until it is empty, and a tap on him pours at once. Sent to rest, he says
// goodbye and flies away.
//
// Rules:
// - States: Rest (away, hidden), AnimatingToActive (flying in), Active, AnimatingToRest (flying away).
//   Called from Rest or AnimatingToRest flies in (the flight's end is OnAnimationCalledFinished) and
//   cancels a pending end of the rest, so an available Zez is never left hidden; Called while arriving
//   or active does nothing. Rest from Active or AnimatingToActive stops the tap sound, the pouring and
//   the hover, says goodbye, and 2.2 s later puts Zez back at his place hidden, at Rest; Rest while
//   resting or leaving does nothing. An evolution of the plant sends him to rest.
// - Pouring draws on the player's stock one unit every 0.15 s through the watering (kit/watering.h):
//   the same hearts, beans, evolutions and UseWater missions as the can. It plays a tap sound first
//   (the previous one stopped), and ends by itself when the stock is empty or the plant can drink no
//   more; Zez is pouring while his stream shows. When the can is not over the plant, the idle state
//   (the next refill one interval away, the countdown) returns as his pouring ends.
// - Every frame while Active: an empty stock stops the pouring and shows the out-of-water sign, which
//   goes 2.2 s after the stock is no longer empty; a full stock with a plant that drinks starts
//   pouring. A plant that cannot drink when he arrives or is tapped shows the full-plant sign for 2.2 s
//   (a sign shown again re-arms its hide). Both signs sit on the plant's side of Zez.
// - Hovering: every 2 s and a random 0.7..1.3 s, a one-second glide to a random point within 200 by 50
//   canvas units around his place (x in -200..199, y in -50..49).
// - Refresh shows the skin currentZezSkin (none for an index the content lacks) and gives the stream
//   the colour of the water pot in use. SetVisible hides or shows his pictures and effects for a photo.
// The main scene has one (its Instance()). Main thread.

#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/behaviour.h"
#include "platform/instance_registry.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/render/sprite_view.h"
#include "platform/routine.h"

namespace mossle {

enum class ZezState { Rest = 0, Active = 1, AnimatingToActive = 2, AnimatingToRest = 3 };

class ZezController final : public Behaviour, public SingleInstance<ZezController> {
public:
    static constexpr double kSignSeconds = 2.2;
    static constexpr double kRestSeconds = 2.2;
    static constexpr float kPourPause = 0.15f;
    static constexpr float kArrivalSeconds = 1.0f;
    static constexpr float kCanvasToWorld = 10.0f / 2048;

    // Builds Zez, away, on the World layer of the current scene, with his skins from the content.
    static ZezController& Create(Engine& engine);

    ZezState state = ZezState::Rest;

    // --- the authored parts ---
    Ref<Node> body;                                                        // what flies: skins and tap area
    Ref<Node> wateringEffect;                                              // the stream under Zez
    Ref<ParticleEmitter> wateringEffectRenderer, wateringEffectRenderer2;  // its drops and its mist
    std::vector<Ref<ParticleEmitter>> noteEffects;                         // notes about him
    std::vector<Ref<SpriteView>> skins;                                    // one per skin, in skin order
    Ref<Node> outOfWaterEffect, maxHeartEffect;                            // the two signs over him
    Vec3 defaultAnchoredPosition;  // his place beside the plant (world units)
    Vec3 awayPosition;             // where he flies in from and away to

    // --- run-time ---
    RoutineHandle wateringRoutine, moveAroundRoutine;
    RoutineHandle hideOutOfWaterEffectRoutine, hideMaxHeartEffectRoutine;
    SoundHandle tapAudioObj;
    bool isVisible = true;

    void Called();
    void Rest();
    void OnAnimationCalledFinished();
    void ZezOnTap();
    void Refresh();
    void SetVisible(bool visible);

    // Zez's stream is running.
    bool isPouring() const;

    void Awake() override { ClaimInstance(); }
    void OnDestroy() override { ReleaseInstance(); }
    void Start() override;
    void Update() override;
    bool WantsPointer() const override { return true; }
    bool WantsDrag() const override { return false; }
    void OnPointerClick(const PointerEventData&) override { ZezOnTap(); }

private:
    void StartPouring();
    void StopPouring();
    void ShowSign(Node* sign, RoutineHandle& hide);
    void HideOutOfWaterSign();
    void HideMaxHeartSign();
    void OnRestEnded();
    void FaceSigns();
    Routine WateringPlant();
    Routine MoveAround();
    void RefreshStateStopWatering();

    RoutineHandle restEnd_;
};

}  // namespace mossle
