#pragma once
// ItemFlights: reward icons flying from a world position to their counter on the top bar, one icon per
// frame, with the receive sound of the item; the counter bounces as each lands and is refreshed when the
// last one does.
//
// Rules: one per main scene, its Instance(). The flights only show a change the caller has already made
// to the state. The hub registers where each item lands (SetCounter, SetOtherCounter) and what refreshes
// a counter (onLanded); an item with no counter flies to where it starts. Icons are named "ItemFlyEffect",
// live on the Effects layer and are removed on arrival. The flights belong to this object: leaving the
// scene ends them.

#include <map>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/instance_registry.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_event.h"
#include "records/shared_records.h"

namespace mossle {

// The view of one flying icon: a single picture.
class ItemFlyEffectController final : public Behaviour {
public:
    Ref<Image> icon;
};

class ItemFlights final : public Behaviour, public SingleInstance<ItemFlights> {
public:
    static ItemFlights& Create(Engine& engine);

    // Flies icons of an item from a world position to its counter, then refreshes that counter. An
    // overideScale of zero keeps the icons' own scale. onFinished runs when the last icon lands (at once
    // when none flies).
    void Fly(int quantity, ItemType itemType, Vec3 fromPosition, Action<> onFinished = {}, Vec3 overideScale = {});

    // Where icons of `itemType` land; SetOtherCounter for every item without a counter of its own.
    void SetCounter(ItemType itemType, Ref<Image> picture) { counters_[itemType] = std::move(picture); }
    void SetOtherCounter(Ref<Image> picture) { otherCounter_ = std::move(picture); }
    // Refreshes the counter of an item whose last icon landed, with the number of icons flown.
    Action<ItemType, int> onLanded;
    // Heard as each flight sets off: the quantity, the item and where it starts (tests, logs).
    UiEvent<int, ItemType, Vec3> flightStarted;

    // How many icons a reward of `quantity` shows: the quantity up to 10, else three times it within
    // 40 to 60.
    static int FlyingIconCount(int quantity);
    // The icons' scale: 1, or 1.7 for one or two icons of anything but beans.
    static float FlyingIconScale(int count, ItemType itemType);

    // The parts of a flight, for other flights of the main screen (an acorn to its slot): with reduced
    // motion a flight is shorter.
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kReducedFlightSeconds = 0.35f;
    static float FlightSeconds(const Engine& engine);
    Node& MakeFlyingIcon(const std::string& sprite, Vec3 at, float scale);
    std::vector<Vec3> PathTo(Vec3 from, Vec3 target, float spread);

    void Awake() override { ClaimInstance(); }
    void OnDestroy() override { ReleaseInstance(); }

private:
    Routine FlyItems(int count, ItemType itemType, Vec3 fromPosition, Action<> onFinished, Vec3 overideScale);
    void OnIconArrived(Node* icon, Ref<Image> target);
    void Landed(ItemType itemType, int count);
    Ref<Image> CounterPicture(ItemType itemType) const;
    void PlayReceiveSound(ItemType itemType);

    std::map<ItemType, Ref<Image>> counters_;
    Ref<Image> otherCounter_;
};

}  // namespace mossle
