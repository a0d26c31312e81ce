#pragma once
// BeeSpawnerController: keeps the flying bees of the main screen in step with the bee state. Once a
// second it lets the summoning slots summon; each uncaught summoned bee gets a view that hovers about a
// free anchor (saved bees reappear one by one, half a second apart); a caught bee gives one item of one
// of its bonus types. Now and then the acorn-carrying bee crosses the window once along its path; caught,
// it gives an acorn and opens its detail popup.
//
// Rules: one per main scene (Instance()), at the world's origin; anchors and path points are child nodes
// in its local space. Its two routines start two frames after the scene and run for the scene's life.
// A bee's record leaves the bee state when its fall ends, not at the tap; until then it keeps its view
// and its anchor. Items are credited at the catch and only shown flying (a game closed mid-flight loses
// nothing); a heart waters the plant when its icon lands. While hidden for a photo (isHidingAllBee) the
// slots still summon but new views wait until the bees are shown again. When every anchor is taken (more
// bees than the content allows for), a new bee shares an anchor picked among all of them; with no
// anchor at all it hovers about the spawner itself.

#include <vector>

#include "bees/bee_controller.h"
#include "bees/bee_spawner_settings.h"
#include "oaks/acorn_state.h"
#include "platform/behaviour.h"
#include "platform/instance_registry.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "records/shared_records.h"

namespace mossle {

class BeeSpawnerController final : public Behaviour, public SingleInstance<BeeSpawnerController> {
public:
    static constexpr float kBeeWithOakSpeed = 0.5f;  // local units per second along the path

    std::vector<Ref<Node>> beePositions;
    std::vector<Ref<Node>> beeWithOakMovePaths;
    std::vector<Ref<Node>> usedBeePositions;  // one entry per hovering bee (shared anchors appear twice)
    std::vector<Ref<BeeController>> beeControllers;
    Ref<BeeController> beeWithOakController;
    bool isHidingAllBee = false;

    // Makes the anchors and path points from the authored layout.
    void Build(const BeeSpawnerControllerSettings& settings);

    void HideAllBeeRenderer();
    void ShowAllBeeRenderner();

    void OnDied(BeeController* view);
    void OnBeeWithAcornDied(BeeController* view);

    // The bonus a caught bee gives: one entry of its list, a Bean entry weighing 1 and any other 5.
    static ItemType PickBonusType(const std::vector<ItemType>& bonusTypes, Random& random);
    // The same walk for a given r from 0 to the total weight.
    static ItemType PickBonusTypeAt(const std::vector<ItemType>& bonusTypes, float r);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine BeginAfterTwoFrames();
    Routine BeeRoutine();
    Routine BeeWithAcornRoutine();
    void MakeNewViews(std::vector<Ref<BeeController>>& batch);
    // The most bees that fly at once: as many as the slots may summon (an edited save may hold more
    // records; those wait in the state until a flying one is caught).
    static size_t MostFlying();
    void DropViewsWithoutRecord();
    Node& TakeAnchor();
    void CarryAnAcorn(BeeController& view);
    void LeaveATrail(BeeController& view);
    void FreeAnchor(const Ref<Node>& anchor);
    void Reward(ItemType type, Vec3 from);
    void OnBeeWithAcornFlewOff();
    void OpenAcornDetail(int slotIndex, const AcornSlotData* temporary);
    // The bees wait for the first-start tutorial to end (the back-key service knows whether it runs).
    static bool IsInTutorial();

    RoutineHandle begin_, bees_, beeWithAcorn_;
};

}  // namespace mossle
