/*
 * Pays a reward out, then stages how it is seen. Give calls Credit first, and only then does the
 * Rewards object, if there is one, choose between a direct flight and the dialog. On the dialog
 * path ShowInDialog parks the reward in unflown_ and starts a timer; the timer, FlyPending or the
 * next dialog reward leads to FlyUnflown, which empties unflown_ so the icons set off once.
 * inDialog_ is kept longer, because the doubling may come after that flight.
 */
#include "kit/rewards.h"

#include <string>

#include "kit/block_interaction_mask.h"
#include "kit/item_flights.h"
#include "kit/popup_reward.h"
#include "kit/watering.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "state/data_manager.h"

namespace mossle {

Rewards& Rewards::Create(Engine& engine) {
    return engine.CreateNode(Layer::Effects, "Rewards").AddComponent<Rewards>();
}

void Rewards::Credit(ItemType itemType, int quantity, HeartWorth heartWorth, const char* source) {
    if (quantity <= 0) return;
    if (itemType != ItemType::Heart) {
        DataManager::Instance().AddItem(itemType, quantity);
        return;
    }
    // Only whole hearts are converted; with HeartWorth::Waterings a quantity of 3 is already 3
    // waterings.
    const int waterings = heartWorth == HeartWorth::WholeHearts ? Watering::WateringsForHearts(quantity) : quantity;
    if (Watering* watering = Watering::Instance()) {
        watering->Give(waterings, source);
        return;
    }
    if (Engine* engine = Engine::Current())
        engine->log().Info("Rewards: no plant on screen; " + std::to_string(quantity) + " heart(s) from " + source +
                           " not given");
}

void Rewards::Give(ItemType itemType, int quantity, RewardFrom from, RewardOptions options) {
    if (itemType == ItemType::None || quantity <= 0) return;  // nothing to give or to show
    Credit(itemType, quantity, options.heartWorth, from.source);
    Rewards* shows = Instance();
    if (!shows) return;
    // When the dialog is asked for but does not exist, the reward falls through to the plain
    // flight below.
    if (options.dialog && PopupRewardController::Instance()) {
        shows->ShowInDialog({itemType, quantity, options.heartWorth, from.source}, options, from.position);
        return;
    }
    if (auto* flights = ItemFlights::Instance()) flights->Fly(quantity, itemType, from.position, {}, options.iconScale);
}

void Rewards::ShowInDialog(const Shown& reward, RewardOptions options, Vec3 /*from*/) {
    // The earlier timer must stop first: left running, it would lower the mask and send the new
    // reward's icons off too early. A mask still up from the earlier reward stays, and the new
    // timer lowers it.
    StopRoutine(flight_);
    FlyUnflown();  // an earlier reward's icons, still waiting, set off now rather than never
    inDialog_ = reward;
    // Not checked for null, because Give comes here only after finding the dialog.
    auto* dialog = PopupRewardController::Instance();
    dialog->Show(reward.quantity, reward.itemType, options.offerDouble);
    if (options.offerDouble) dialog->onDoubleReward = Bind(this, &Rewards::OnDoubleReward);
    // Shown after the dialog, so the mask lies over it.
    if (options.mask && !masking_)
        if (auto* mask = BlockInteractionMaskController::instance()) {
            mask->Show();
            masking_ = true;
        }
    unflown_ = reward;
    flight_ = StartRoutine(UnblockAndFly(), "reward flight");
}

Routine Rewards::UnblockAndFly() {
    co_await WaitRealSeconds(kFlightDelay);
    Unmask();
    FlyUnflown();
}

void Rewards::FlyPending() {
    Rewards* shows = Instance();
    if (!shows) return;
    // Stopped so that the timer does not fire later; the mask and the icons are dealt with here
    // instead. With nothing waiting, both calls below return at once.
    shows->StopRoutine(shows->flight_);
    shows->Unmask();
    shows->FlyUnflown();
}

Vec3 Rewards::DialogPicture(Vec3 otherwise) {
    auto* dialog = PopupRewardController::Instance();
    return dialog && dialog->imgIcon ? dialog->imgIcon->node().position() : otherwise;
}

void Rewards::FlyUnflown() {
    if (!unflown_) return;
    // Copied and cleared before the flight, so a later call finds nothing left to fly.
    const Shown reward = *unflown_;
    unflown_.reset();
    if (auto* flights = ItemFlights::Instance()) flights->Fly(reward.quantity, reward.itemType, DialogPicture({}));
}

void Rewards::OnDoubleReward() {
    // Give has credited this quantity once already, so a reward of 5 items comes to 10 in all.
    Credit(inDialog_.itemType, inDialog_.quantity, inDialog_.heartWorth, inDialog_.source);
    if (auto* flights = ItemFlights::Instance()) flights->Fly(inDialog_.quantity, inDialog_.itemType, DialogPicture({}));
}

void Rewards::Unmask() {
    // Without this check, FlyPending or OnDestroy could hide a mask that this object had not
    // raised.
    if (!masking_) return;
    masking_ = false;
    if (auto* mask = BlockInteractionMaskController::instance()) mask->Hide();
}

void Rewards::OnDestroy() {
    Unmask();
    ReleaseInstance();
}

}  // namespace mossle
