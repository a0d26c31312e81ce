#pragma once
// RuradController: the cat on the sill. He shows one of four moods, laughs when he is tapped and while the
// plant is watered, falls back to crying when nobody attends to him, and leaves garbage (caterpillars and
// leaves) on an 18-slot field around himself, which the player taps away for hearts.
//
// Rules: ChangeToState is the only way the mood changes, and it first stops every routine of the cat, so
// the pending cry, the laugh timer and the garbage timer are all cancelled by the next mood (and by the
// cat's node going inactive). Garbage lives in the state root's garbageDatas from the moment it appears
// until it is cleaned; the views here only show it, one per saved piece, each in its own slot. The look
// of a mood is the equipped skin's body (happy or sad), the face in his mood bubble (the skin's eye colour
// picks the face set) and the animator's clip ("Normal", "Smile", "Laugh", "Cry", "Touch").

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/render/sprite_view.h"
#include "platform/routine.h"
#include "rurad/garbage_state.h"
#include "rurad/rurad_settings.h"

namespace mossle {

class CatOutfitView;

class Animator;
class GarbageController;

// The cat's mood.
enum class RuradState { Normal = 0, Smile = 1, Laugh = 2, Cry = 3 };

class RuradController final : public Behaviour {
public:
    static constexpr int kGarbageSlots = 18;  // 6 columns of 3 rows
    static constexpr int kGarbageColumns = 6;

    // --- the view ---
    Ref<Animator> anim;
    Ref<SpriteView> body, leftHand, rightHand, face1, face2;
    Ref<CatOutfitView> outfit;  // his hat and tail, and the pot the plant stands in
    Ref<Node> faceBubble;    // the bubble by his head that shows his face
    Ref<Node> tailBase;      // where the worn tail meets his back; his moods turn it
    Ref<SpriteView> tear;    // falls while he cries
    RuradFaces faces;
    Ref<GarbageController> garbagePrefab;  // inactive template
    Ref<Node> garbageContainer;
    Vec2 garbageArea{0.95f, 0.55f};        // half-extent of the garbage field

    // --- run-time ---
    std::string bodyHappy, bodySad;
    // Where the worn tail meets a whole cat, and its order, as the scene built them: a skin may move it.
    std::optional<Vec3> tailRestAt;
    int tailRestOrder = 0;
    std::vector<int> usedSlots;
    std::vector<Ref<GarbageController>> garbageControllers;
    bool isHidingAllGarbage = false;
    RoutineHandle generateGarbageRoutine;

    // The only way the mood changes (the watering flows make him laugh, photos hold a chosen mood).
    void ChangeToState(RuradState state, bool stayLong = false, bool forceKeepState = false);
    // What watering makes of the cat: a long laugh while pouring and when the plant fills, a short one at
    // each heart.
    void LaughLong() { ChangeToState(RuradState::Laugh, true, false); }
    void LaughShort() { ChangeToState(RuradState::Laugh, false, false); }
    RuradState state() const { return state_; }
    // Takes the pictures of the equipped skin (on creation and when the fashion popup equips).
    void RefreshSkin();
    // Hide or show every garbage view and pause or resume new garbage (around plant photos).
    void HideAllGarbageRenderer();
    void ShowAllGarbageRenderer();
    // Shows a saved piece of garbage in a free slot of the field.
    void AddGarbage(const GarbageData& data);

    void Awake() override;
    void Start() override;

    // A tap on the cat.
    bool WantsPointer() const override { return true; }
    bool WantsDrag() const override { return false; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    void SetUpAnimator();  // the clips of his moods (rurad_clips.cpp)
    RoutineHandle StartDelayed(Routine routine);
    void Cry();
    void StartLaughTimer(bool stayLong);
    void StartGarbageTimer();
    void ShowMood(const std::string& bodyPicture, const std::string& face1Picture, const std::string& face2Picture,
                  const char* trigger);
    bool IsWhiteEyed() const;
    void OnGarbageCleaned(GarbageController* garbage);
    void ShowWaitingGarbage();
    void PlayOneOf(const std::string& first, const std::string& second);
    Vec3 SlotOffset(int slot);

    Routine LaughTimer(bool stayLong);
    Routine GenerateGarbage();
    Routine CryLater(float seconds);

    RuradState state_ = RuradState::Normal;
    bool animatorSetUp_ = false;
};

}  // namespace mossle
