/*
 * Turns a reward into a stream of icons. Fly works out how many to show and starts a routine that,
 * frame by frame, looks up the counter, lays a scattered path, launches an icon and plays its
 * sound. Each arrival bounces the counter and destroys the icon; the last one launched also runs
 * the caller's callback and then onLanded. The counter pictures are shared by all flights, so
 * flights that overlap bounce the same picture.
 */
#include "kit/item_flights.h"

#include <algorithm>

#include "kit/display_preferences.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/tween/tweens.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr const char* kFlyingIconName = "ItemFlyEffect";
}  // namespace

ItemFlights& ItemFlights::Create(Engine& engine) {
    return engine.CreateNode(Layer::World, "ItemFlights").AddComponent<ItemFlights>();
}

// Examples: 7 gives 7, 11 gives 33 raised to 40, 15 gives 45, and 25 gives 75 cut to 60. Zero or
// less gives 0, which Fly treats as nothing to show.
int ItemFlights::FlyingIconCount(int quantity) {
    if (quantity <= 10) return std::max(quantity, 0);
    int tripled = static_cast<int>(static_cast<float>(quantity) * 3.0f);
    if (quantity > 1000) tripled = 60;  // three times a huge reward would overflow; it is 60 either way
    return std::clamp(tripled, 40, 60);
}

float ItemFlights::FlyingIconScale(int count, ItemType itemType) {
    return count <= 2 && itemType != ItemType::Bean ? 1.7f : 1.0f;
}

// Listeners get the quantity as passed, even when it is zero, while onLanded gets the number of
// icons.
void ItemFlights::Fly(int quantity, ItemType itemType, Vec3 fromPosition, Action<> onFinished, Vec3 overideScale) {
    flightStarted.Invoke(quantity, itemType, fromPosition);
    int count = FlyingIconCount(quantity);
    if (count <= 0) {
        // Nothing flies, but the caller still hears that the effect is over and the counter is right.
        onFinished();
        Landed(itemType, count);
        return;
    }
    StartRoutine(FlyItems(count, itemType, fromPosition, std::move(onFinished), overideScale), "flying rewards");
}

// The result may be an empty Ref when neither kind of counter was set; callers must test it.
Ref<Image> ItemFlights::CounterPicture(ItemType itemType) const {
    auto found = counters_.find(itemType);
    return found != counters_.end() ? found->second : otherCounter_;
}

Node& ItemFlights::MakeFlyingIcon(const std::string& sprite, Vec3 at, float scale) {
    Node& node = engine().CreateNode(Layer::Effects, kFlyingIconName);
    node.SetSizeDelta({100, 100});
    node.SetPosition(at);
    node.SetLocalScale(scale);
    auto& view = node.AddComponent<ItemFlyEffectController>();
    auto& picture = node.AddComponent<Image>();
    // With no sprite the picture is made transparent instead of being left out, so the flight
    // still runs and its end is still reported.
    if (!sprite.empty()) picture.SetSprite(sprite);
    else picture.color = Color::Clear();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    view.icon = &picture;
    return node;
}

float ItemFlights::FlightSeconds(const Engine& engine) {
    return DisplayPreferences::ReduceMotion(engine) ? kReducedFlightSeconds : kFlightSeconds;
}

std::vector<Vec3> ItemFlights::PathTo(Vec3 from, Vec3 target, float spread) {
    Random& random = engine().random();
    Vec3 p0 = from + Vec3{random.Range(-spread, spread), random.Range(-spread, spread), 0};
    Vec3 p3 = target + Vec3{random.Range(-0.15f, 0.15f), random.Range(-0.15f, 0.15f), 0};
    Vec3 p1 = p0 + (p3 - p0) * random.Range(0.2f, 0.3f) + Vec3{random.Range(-0.5f, 0.5f), 0, 0};
    Vec3 p2 = p0 + (p3 - p0) * random.Range(0.5f, 0.7f) + Vec3{random.Range(-0.5f, 0.5f), 0, 0};
    return {p0, p1, p2, p3};
}

// The parameters are taken by value because the routine runs on after Fly has returned.
Routine ItemFlights::FlyItems(int count, ItemType itemType, Vec3 fromPosition, Action<> onFinished, Vec3 overideScale) {
    const ItemInfo* info = GameInformation::Instance() ? GameInformation::Instance()->FindItemInfo(itemType) : nullptr;
    std::string sprite = info ? info->icon : std::string();
    bool overridden = overideScale.x != 0 || overideScale.y != 0 || overideScale.z != 0;
    float scale = overridden ? overideScale.x : FlyingIconScale(count, itemType);
    // One icon starts exactly at the source, 5 scatter by up to 0.4, and 11 or more by 1, all
    // multiplied by the x of an override.
    float spread = std::min(static_cast<float>(count - 1) * 0.1f, 1.0f) * (overridden ? overideScale.x : 1.0f);
    for (int i = 0; i < count; ++i) {
        // Looked up again for each icon, so a counter registered or moved during the flight is
        // followed by the icons still to leave.
        Ref<Image> target = CounterPicture(itemType);
        Vec3 targetPosition = target ? target->node().position() : fromPosition;
        std::vector<Vec3> path = PathTo(fromPosition, targetPosition, spread);
        Node& icon = MakeFlyingIcon(sprite, path[0], scale);
        // MakeFlyingIcon takes a single scale, so an override with differing axes is set whole
        // here.
        if (overridden) icon.SetLocalScale(overideScale);
        Ref<Node> iconRef(&icon);
        bool last = i == count - 1;
        auto flight = Tweens::Path(icon, {path[1], path[2], path[3]}, FlightSeconds(engine()), PathType::Linear, 10)
                          .SetEase(Ease::InQuad);
        flight.OnComplete(Bind(this, [this, iconRef, target, last, itemType, count, onFinished] {
            OnIconArrived(iconRef.get(), target);
            if (!last) return;
            onFinished();
            Landed(itemType, count);
        }));
        PlayReceiveSound(itemType);
        co_await NextFrame();
    }
}

void ItemFlights::OnIconArrived(Node* icon, Ref<Image> target) {
    if (target) {
        Node& picture = target->node();
        // Icons can land closer together than the 0.1 s bounce lasts. The running bounce is ended
        // first, so two tweens do not pull at one scale, and each bounce starts from 1.3 instead
        // of building on the last.
        Tweens::Kill(picture);
        picture.SetLocalScale(1.3f);
        Tweens::Scale(picture, 1.0f, 0.1f);
    }
    if (icon) Node::Destroy(icon);
}

void ItemFlights::Landed(ItemType itemType, int count) {
    // Called through a copy, so the handler may replace onLanded while it runs.
    Action<ItemType, int> landed = onLanded;
    landed(itemType, count);
}

void ItemFlights::PlayReceiveSound(ItemType itemType) {
    auto* audio = engine().TryGet<AudioSystem>();
    auto* content = GameInformation::Instance();
    // The sound is optional: with no audio system or no game content the icons fly in silence.
    if (!audio || !content) return;
    const SoundCollection& sounds = content->soundCollection;
    audio->PlaySound(itemType == ItemType::Bean       ? sounds.receiveCoin
                     : itemType == ItemType::GoldFish ? sounds.receiveGem
                                                      : sounds.petReceiveStar);
}

}  // namespace mossle
