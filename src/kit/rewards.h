#pragma once
// Rewards: the one way a reward reaches the player, whoever gives it (a bee, garbage, an acorn, a
// mission, a bean, …): credited at once, then shown, as icons flying from where it was won to the top
// bar, or first in the reward dialog, with its doubling video when the options ask.
//
// Rules: Give credits before anything shows, so the flight only shows what the state already holds and
// a game closed meanwhile loses nothing. Hearts always go to the plant through the watering
// (kit/watering.h): whole hearts are worth the waterings of one heart with the outfit worn (q × d); a
// bee's or a piece of garbage's hearts are one watering each, as those pick-ups always were. A plant
// that drinks no more (a full final form), or no plant on screen, takes none: the hearts are not given
// and the log channel says so, for every giver alike. With the dialog the icons set off half a second
// after it shows, from its picture (the mask, when asked, blocks the screen meanwhile, so OK waits until
// the icons set off); a reward given while another waits sends the earlier one's icons off at once.
// The doubling, when the dialog's video rewards, credits the same again and flies it. The showing
// belongs to the main scene's Rewards object: with none (no main scene) a reward is credited and shows
// nothing. Main thread.

#include <optional>

#include "platform/behaviour.h"
#include "platform/instance_registry.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "records/shared_records.h"

namespace mossle {

// What a heart of the reward is worth.
enum class HeartWorth { WholeHearts = 0, Waterings = 1 };

// Where a reward was won: its icons fly from there, and the log names its giver.
struct RewardFrom {
    Vec3 position{};
    const char* source = "a reward";
};

struct RewardOptions {
    bool dialog = false;       // shown in the reward dialog first
    bool mask = false;         // with the dialog: the screen is blocked until the icons set off
    bool offerDouble = false;  // with the dialog: it offers the video that doubles the reward
    Vec3 iconScale{};          // the flying icons' scale; zero keeps their own
    HeartWorth heartWorth = HeartWorth::WholeHearts;
};

class Rewards final : public Behaviour, public SingleInstance<Rewards> {
public:
    static constexpr double kFlightDelay = 0.5;  // seconds from the dialog showing to the icons setting off

    static Rewards& Create(Engine& engine);

    static void Give(ItemType itemType, int quantity, RewardFrom from, RewardOptions options = {});
    // Credits without showing: hearts through the watering, anything else to the state root.
    static void Credit(ItemType itemType, int quantity, HeartWorth heartWorth, const char* source);
    // The icons of a reward still waiting on its dialog set off now (its popup is closing).
    static void FlyPending();

    void Awake() override { ClaimInstance(); }
    // Gone before the half second was over (a scene left): the mask it raised comes down.
    void OnDestroy() override;

private:
    struct Shown {
        ItemType itemType = ItemType::None;
        int quantity = 0;
        HeartWorth heartWorth = HeartWorth::WholeHearts;
        const char* source = "";
    };
    void ShowInDialog(const Shown& reward, RewardOptions options, Vec3 from);
    Routine UnblockAndFly();
    void FlyUnflown();
    void OnDoubleReward();
    void Unmask();
    static Vec3 DialogPicture(Vec3 otherwise);

    std::optional<Shown> unflown_;  // the dialog's reward whose icons have not set off yet
    Shown inDialog_;                // what the dialog's doubling gives again
    RoutineHandle flight_;
    bool masking_ = false;          // the mask is up for this reward
};

}  // namespace mossle
