/*
 * Credits an acorn's reward first and only then presents it. Give updates the state, opens the
 * dialog, raises the mask and starts a routine that lowers the mask after a delay and sends the
 * icons flying. A doubling repeats the credit and the flight from the reward kept in itemType_ and
 * quantity_. masking_ records whether this object raised the mask, so that both the routine and
 * OnDestroy can call Unmask.
 */
#include "oaks/acorn_reward_delivery.h"

#include "kit/block_interaction_mask.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "kit/popup_reward.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "plants/plant_growth.h"
#include "kit/watering.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

AcornRewardDelivery& AcornRewardDelivery::Create(Engine& engine) {
    return engine.CreateNode(Layer::Effects, "AcornRewardDelivery").AddComponent<AcornRewardDelivery>();
}

int AcornRewardDelivery::WateringsForHeartReward(int hearts) {
    const GameInformation* content = GameInformation::Instance();
    // Without loaded content a default WaterInfo stands in.
    const int waterFor1Heart = WaterFor1Heart(DataManager::Instance(), content ? content->waterInfo : WaterInfo{});
    return WateringsForHearts(hearts, waterFor1Heart);
}

void AcornRewardDelivery::Credit(ItemType itemType, int quantity) {
    if (quantity <= 0) return;
    if (itemType == ItemType::Heart) {
        if (auto* watering = Watering::Instance()) {
            watering->Give(WateringsForHeartReward(quantity), "an acorn");
            // The can has taken the hearts; going on to AddItem would credit them twice.
            return;
        }
        // No can on this screen: the hearts are still the player's, by the same one-watering rule.
    }
    DataManager::Instance().AddItem(itemType, quantity);
}

void AcornRewardDelivery::Give(ItemType itemType, int quantity, bool offerDouble) {
    // Kept for OnDoubleReward, which gets no arguments.
    itemType_ = itemType;
    quantity_ = quantity;
    Credit(itemType, quantity);
    if (auto* dialog = PopupRewardController::Instance()) {
        dialog->Show(quantity, itemType, offerDouble);
        // Set after Show, because the dialog clears its callbacks when it moves on to another
        // reward.
        if (offerDouble) dialog->onDoubleReward = Bind(this, &AcornRewardDelivery::OnDoubleReward);
    }
    // Shown after the dialog, so the mask lies over it: OK waits until the icons set off.
    if (auto* mask = BlockInteractionMaskController::instance()) {
        mask->Show();
        masking_ = true;
    }
    // A second reward within the delay replaces the first one's flight; the first is already
    // credited, so only its icons are lost.
    StopRoutine(flight_);
    flight_ = StartRoutine(UnblockAndFly(itemType, quantity), "acorn reward flight");
}

// The reward is passed by value and so stays the one this flight began with, even if the fields
// change during the wait.
Routine AcornRewardDelivery::UnblockAndFly(ItemType itemType, int quantity) {
    co_await WaitRealSeconds(kUnblockSeconds);
    Unmask();
    Fly(itemType, quantity);
}

void AcornRewardDelivery::Unmask() {
    if (!masking_) return;
    masking_ = false;
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
}

void AcornRewardDelivery::OnDestroy() { Unmask(); }

void AcornRewardDelivery::OnDoubleReward() {
    Credit(itemType_, quantity_);
    Fly(itemType_, quantity_);
}

// Display only: without a screen manager nothing flies and the credit stands. Without the dialog's
// picture the icons start from the zero position.
void AcornRewardDelivery::Fly(ItemType itemType, int quantity) {
    auto* driver = GamePlayScreenManager::Instance();
    auto* dialog = PopupRewardController::Instance();
    if (!driver) return;
    Vec3 from = dialog && dialog->imgIcon ? dialog->imgIcon->node().position() : Vec3{};
    driver->ShowEffectItemFlying(quantity, itemType, from);
}

}  // namespace mossle
