#pragma once
// AcornRewardDelivery: hands an opened acorn's reward to the player: credits it, shows it in the reward
// dialog (with the doubling offer when asked), keeps the screen blocked for half a second and then flies
// its icons from the dialog's picture to the top bar.
//
// Rules: it lives on a node of its own, beside the acorn popup, because the popup closes as the reward
// shows and a hidden popup runs no routines. The reward is credited at once (hearts through the watering
// can, see Credit), so the flight only shows what the state already holds and a game closed meanwhile
// loses nothing. The doubling, when the dialog's video rewards, credits the same again and flies it.
// Callbacks are bound to this object; the dialog clears them when it moves on to another reward.
// Main thread.

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "records/shared_records.h"

namespace mossle {

class AcornRewardDelivery final : public Behaviour {
public:
    static constexpr double kUnblockSeconds = 0.5;

    static AcornRewardDelivery& Create(Engine& engine);

    // Credits the reward, shows it and starts the half-second block before its icons fly.
    void Give(ItemType itemType, int quantity, bool offerDouble);
    // q hearts are q × the waterings of one heart (the outfit's bonus included) poured by the watering
    // can's HandleAddWater; anything else goes to AddItem.
    static void Credit(ItemType itemType, int quantity);

    // The waterings `hearts` hearts are worth for the outfit worn now.
    static int WateringsForHeartReward(int hearts);

    // Gone before the half second was over (a scene left): the mask it raised comes down.
    void OnDestroy() override;

private:
    void OnDoubleReward();
    Routine UnblockAndFly(ItemType itemType, int quantity);
    void Fly(ItemType itemType, int quantity);
    void Unmask();

    ItemType itemType_ = ItemType::None;
    int quantity_ = 0;
    RoutineHandle flight_;
    bool masking_ = false;  // the mask is up for this reward
};

}  // namespace mossle
