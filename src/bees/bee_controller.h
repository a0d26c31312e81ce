#pragma once
// BeeController: the view of one flying bee on the main screen: a summoned bee hovering about its
// anchor, or the acorn-carrying bee flying once along its path. A tap makes it tumble down, and the
// spawner hears of it (onDied) when the fall is over.
//
// Rules: made by Create (the bee template) as a child of the spawner, hidden; the spawner shows it
// when it gives it an anchor. The view keeps a copy of its summoned record: the record in the bee
// state is matched by its id, since the state's list moves as bees come and go. Its tap area is on
// `body`, so a bee hidden for a photo (or not yet shown) cannot be tapped. Die runs once: later taps
// do nothing. The view destroys itself at the end of its fall or of its path.

#include <functional>
#include <optional>
#include <vector>

#include "bees/bee_state.h"
#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/physics/trigger_area.h"
#include "platform/render/sprite_view.h"
#include "platform/routine.h"

namespace mossle {

// Mirrors the bee's body so that it faces the way it moves.
class AutoRotateYBasedOnMovement final : public Behaviour {
public:
    Ref<Node> body;  // the part mirrored; it faces left unmirrored

    void Start() override;
    void Update() override;

private:
    float lastX_ = 0;
};

class BeeController final : public Behaviour {
public:
    enum State { kFlying = 0, kFalling = 1 };

    Action<BeeController*> onDied;
    Ref<AutoRotateYBasedOnMovement> autoRotateYBasedOnMovement;
    Ref<Node> body;
    Ref<Animator> anim;           // the wings' flap and a little bob
    Ref<TriggerArea> collider2D;  // the tap area, on the body
    Ref<SpriteView> icon1, icon2;
    std::function<void(Engine&, Vec3)> effectDie;  // made where the fall ends
    Ref<ParticleEmitter> effectSparkle;           // trails the bee along a path
    Ref<Node> transformMovedAround;
    int state = kFlying;
    std::optional<BeeSummonedData> data;  // none for the acorn-carrying bee

    // The bee template: a hidden bee view named `name` under `parent`.
    static BeeController& Create(Node& parent, const std::string& name);

    void SetData(const BeeSummonedData& record);
    void SetData(const BeeInfo& info);
    void Show(bool shown);

    // Hovers about the anchor (a node beside the bee, under the same parent).
    void MoveAroundPosition(Node& anchor);
    // Flies once through the local points at `speed` local units a second, then runs onFinished and
    // destroys the view.
    void MoveWithPaths(std::vector<Vec3> points, float speed, Action<> onFinished);
    // The tap: the bee rises, turns over and falls; at the end the spawner hears onDied.
    void Die();

    bool WantsPointer() const override { return true; }
    bool WantsDrag() const override { return false; }
    void OnPointerClick(const PointerEventData&) override { Die(); }

private:
    void ShowPictures(const BeeInfo* info);
    Routine Hover(Vec3 centre);
    void OnPathFinished();
    void OnFallFinished();

    RoutineHandle hover_;
    Action<> onPathFinished_;
};

}  // namespace mossle
