#pragma once
// Trigger areas: boxes and circles on nodes that report when they start and stop overlapping, and that
// serve as the world's colliders for pointer raycasts.
//
// Rules: size, radius and offset are in the node's local units (world units on world nodes, canvas
// units on UI nodes); the world transform of the node places them, so areas on the world and on the
// canvas meet. A circle scales by the larger of the node's two scales. A rotated box is exact for
// raycasts but overlaps by its world bounding box. The TriggerSystem (Phase::Triggers) looks once per
// frame for new overlaps of active, enabled areas and calls OnTriggerEnter2D(other) /
// OnTriggerExit2D(other) on every behaviour of both nodes (exits before enters). Only pairs that
// someone hears of are looked for: at least one of the two nodes has a behaviour that overrides a
// trigger handler (Behaviour::hearsTriggers), so a heap of tap-only areas (beans on the sill) never
// tests its members against each other, and the cost grows with the areas times the few that listen.
// An area that is disabled, deactivated or destroyed while overlapping sends exit to its partners only
// (a destroyed one at once, while it still exists; a disabled one in the next trigger phase). Handlers
// may move, create, disable or destroy areas; the system re-checks each pair before each call, and an
// overlap that a handler brings about is reported in the next trigger phase.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace mossle {

enum class TriggerShape { Box, Circle };

class TriggerArea : public Behaviour {
public:
    TriggerShape shape = TriggerShape::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    Vec2 offset{0, 0};
    std::string tag;
    // Which of the areas under a finger takes the tap first: the highest order, as the sprite drawn on
    // top is; areas of one order go by reverse tree order.
    int hitOrder = 0;

    bool CompareTag(std::string_view t) const { return tag == t; }

    // The area in world space: a circle, or the bounding box of the (possibly rotated) box.
    struct WorldShape {
        TriggerShape shape = TriggerShape::Box;
        Vec2 center;
        float radius = 0;
        Rect bounds;
    };
    WorldShape World() const;
    bool ContainsWorldPoint(Vec2 world) const;
    bool Overlaps(const TriggerArea& other) const;
    // Active, enabled, and neither it nor its node about to be destroyed.
    bool IsLive() const;

    void OnEnable() override;

private:
    friend class TriggerSystem;
    bool registered_ = false;  // in its system's list (which drops only destroyed areas)
};

class TriggerSystem : public EngineSystem {
public:
    Phase phase() const override { return Phase::Triggers; }
    void Run(Engine& engine) override;
    void OnNodeDestroyed(Node& node) override { PartnersExit(node); }
    void OnNodeDeactivated(Node& node) override { PartnersExit(node); }
    void OnBehaviourDestroyed(Behaviour& behaviour) override;

    void Register(TriggerArea& area);
    // The areas `area` currently overlaps, as last reported (pairs that no one hears of are not kept).
    std::vector<TriggerArea*> PartnersOf(const TriggerArea& area) const;

    static TriggerSystem& Of(Engine& engine);

private:
    // A pair's identity, the same whichever side comes first: the two areas' life tokens, which the
    // pair's handles keep from being reused while it is held.
    struct Key {
        const void* lo = nullptr;
        const void* hi = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            auto a = reinterpret_cast<std::uintptr_t>(k.lo), b = reinterpret_cast<std::uintptr_t>(k.hi);
            return std::hash<std::uintptr_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
        }
    };
    struct Pair {
        Ref<TriggerArea> a, b;
        Key key;
        // Whether each side has heard the enter: a side is told of an exit only after its enter (a
        // handler of the first enter may end the pair before the second is sent).
        bool aEntered = true, bEntered = true;
    };
    static Key KeyOf(const TriggerArea& a, const TriggerArea& b);
    bool Paired(const TriggerArea& a, const TriggerArea& b) const { return keys_.contains(KeyOf(a, b)); }
    Pair* Find(const Key& key);
    void PartnersExit(Node& leaving);
    // Ends the pairs for which `leave(pair)` holds, keeping the order of the rest.
    template <class Leave>
    void ErasePairs(Leave&& leave);
    // Ends the pairs for which `leaving(area)` holds of exactly one side, telling the other side.
    template <class Leaving>
    void EndPairs(Leaving&& leaving);
    void FindNewPairs();

    std::vector<Ref<TriggerArea>> areas_;
    std::vector<Pair> pairs_;  // in the order they began: exits go in this order
    std::unordered_set<Key, KeyHash> keys_;
};

}  // namespace mossle
