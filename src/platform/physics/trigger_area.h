#pragma once
// Trigger areas: boxes and circles on nodes that report when they start and stop overlapping, and that
// serve as the world's colliders for pointer raycasts.
//
// Rules: size, radius and offset are in the node's local units (world units on world nodes, canvas
// units on UI nodes); the world transform of the node places them, so areas on the world and on the
// canvas meet. A circle scales by the larger of the node's two scales. A rotated box is exact for
// raycasts but overlaps by its world bounding box. The TriggerSystem (Phase::Triggers) compares every
// active, enabled area with every other once per frame and calls OnTriggerEnter2D(other) /
// OnTriggerExit2D(other) on every behaviour of both nodes (exits before enters). An area that is
// disabled, deactivated or destroyed while overlapping sends exit to its partners only (a destroyed
// one at once, while it still exists; a disabled one in the next trigger phase). Handlers may move,
// create, disable or destroy areas; the system re-checks each pair before each call.

#include <string>
#include <string_view>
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
};

class TriggerSystem : public EngineSystem {
public:
    Phase phase() const override { return Phase::Triggers; }
    void Run(Engine& engine) override;
    void OnNodeDestroyed(Node& node) override { PartnersExit(node); }
    void OnNodeDeactivated(Node& node) override { PartnersExit(node); }
    void OnBehaviourDestroyed(Behaviour& behaviour) override;

    void Register(TriggerArea& area);
    // The areas `area` currently overlaps, as last reported.
    std::vector<TriggerArea*> PartnersOf(const TriggerArea& area) const;

    static TriggerSystem& Of(Engine& engine);

private:
    struct Pair {
        Ref<TriggerArea> a, b;
        // Whether each side has heard the enter: a side is told of an exit only after its enter (a
        // handler of the first enter may end the pair before the second is sent).
        bool aEntered = true, bEntered = true;
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    bool Paired(const TriggerArea* a, const TriggerArea* b) const;
    void PartnersExit(Node& leaving);
    // Ends the pairs for which `leaving(area)` holds of exactly one side, telling the other side.
    template <class Leaving>
    void EndPairs(Leaving&& leaving);

    std::vector<Ref<TriggerArea>> areas_;
    std::vector<Pair> pairs_;
};

}  // namespace mossle
