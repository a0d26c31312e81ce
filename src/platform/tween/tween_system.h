#pragma once
// The tween system: runs every tween of one engine in the tween phase of each frame.
//
// Rules: added with engine.Add<TweenSystem>() (TweenSystem::Of adds it on first use). Each frame it
// advances every playing top-level tween by the frame's scaled delta (or the unscaled one for tweens set
// to unscaled time), in creation order. A tween created before the tween phase moves in that same frame;
// one created during the phase (from a callback) first moves in the next frame. Kills take effect at
// once (handles read dead, nothing more is written) and the memory is recycled at the end of the phase,
// so a steady stream of tweens allocates nothing per frame. Tweens belong to their target: when the
// target's node (or the node of anything a sequence animates) is destroyed or leaves the active
// hierarchy, the tween is killed without completing; a dead target found during a frame does the same.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace mossle {

class TweenSystem final : public EngineSystem {
public:
    TweenSystem() = default;
    ~TweenSystem() override;

    // The engine's tween system, added on first use.
    static TweenSystem& Of(Engine& engine);

    Phase phase() const override { return Phase::Tweens; }
    void Run(Engine& engine) override;
    void OnNodeDestroyed(Node& node) override;
    void OnNodeDeactivated(Node& node) override;

    // A fresh playing top-level tween (or sequence) from the pool.
    Tween& Create(bool sequence);
    // Moves a fresh tween into a sequence's timeline. False (and logged) when it cannot be nested.
    bool Nest(Tween& child, Tween& sequence, double at, Logger& log);

    // Control of top-level tweens (nested ones follow their sequence and ignore these).
    void Kill(Tween& tween, bool complete);
    void Complete(Tween& tween);
    void Restart(Tween& tween);
    void Goto(Tween& tween, double time);

    // Every top-level tween whose target is `target`; returns how many.
    int Kill(const Object* target, bool complete);
    int Complete(const Object* target);
    bool IsTweening(const Object* target) const;
    int ActiveCount() const;
    // A playing top-level tween that will end, on a node that has not been moving without a break for
    // longer than kAmbientSeconds: endless loops (idle sway) and motion that goes on and on in steps (a
    // bee wandering from point to point) are the scene's idle life, not something happening.
    bool Animating() const override;
    static constexpr double kAmbientSeconds = 5;

    const std::shared_ptr<LifeToken>& life() const { return life_; }

private:
    void Step(Tween& tween, double time);
    void Die(Tween& tween);
    void RunOnKill(Tween& tween);
    void Release(Tween& tween);
    void Compact();
    void KillDependingOn(const Node& node, bool deactivated);
    void NoteMovingNodes(double now);

    std::vector<std::unique_ptr<Tween>> pool_;
    std::vector<Tween*> free_;
    std::vector<Tween*> active_;  // top-level tweens, creation order (dead and nested ones until compaction)
    std::vector<Tween*> dying_;   // scratch of Compact, kept for its capacity
    bool running_ = false;
    // Nodes moved by tweens that end: since when without a break, and when last seen moving.
    struct Moving {
        double since = 0, seen = 0;
    };
    std::unordered_map<const Node*, Moving> moving_;
    bool animating_ = false;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

}  // namespace mossle
