#include "platform/tween/tween_system.h"

#include <cmath>

namespace mossle {

TweenSystem::~TweenSystem() { life_->alive = false; }

TweenSystem& TweenSystem::Of(Engine& engine) {
    if (auto* system = engine.TryGet<TweenSystem>()) return *system;
    return engine.Add<TweenSystem>();
}

Tween& TweenSystem::Create(bool sequence) {
    Tween* t = nullptr;
    if (!free_.empty()) {
        t = free_.back();
        free_.pop_back();
    } else {
        pool_.push_back(std::make_unique<Tween>());
        t = pool_.back().get();
    }
    t->system = this;
    t->isSequence = sequence;
    if (sequence) t->ease = Ease::Linear;
    active_.push_back(t);
    return *t;
}

bool TweenSystem::Nest(Tween& child, Tween& sequence, double at, Logger& log) {
    // A nested sequence is already laid out in its parent, so it takes nothing more (this also rules out
    // cycles); tweens of another engine live in another pool.
    if (&child == &sequence || child.killed || child.parent || child.started || child.system != this ||
        sequence.started || sequence.killed || sequence.parent) {
        log.Error("Tween sequence: a tween can join a sequence only before either has started, only once, "
                  "and not once the sequence is itself nested");
        return false;
    }
    if (child.loops < 0) log.Error("Tween sequence: a nested tween cannot loop forever; it plays once");
    child.parent = &sequence;
    child.playing = false;
    const double end = at + child.Span();
    sequence.children.push_back({&child, nullptr, at, end});
    sequence.duration = std::max(sequence.duration, end);
    sequence.lastInsert = at;
    return true;
}

void TweenSystem::Step(Tween& t, double time) {
    t.inUpdate = true;
    t.SetTime(time);
    t.inUpdate = false;
    if (t.killed) return;
    // Requests made by the tween's own callbacks wait until its step is over. A kill wins; a restart
    // asked for by its OnComplete brings it back instead of letting it die.
    if (t.pendingKill) {
        t.pendingKill = t.pendingRestart = t.pendingComplete = false;
        Kill(t, true);
        return;
    }
    if (t.pendingRestart) {
        t.pendingRestart = t.pendingComplete = false;
        Restart(t);
        return;
    }
    if (t.completed) {
        Die(t);
        return;
    }
    if (t.pendingComplete) {
        t.pendingComplete = false;
        Complete(t);
    }
}

void TweenSystem::Die(Tween& t) {
    if (t.killed) return;
    t.MarkDead();  // the whole tree reads dead before any OnKill runs
    RunOnKill(t);
}

void TweenSystem::RunOnKill(Tween& t) {
    // Nested tweens first, in timeline order: the sequence's own OnKill says everything in it is over.
    // Memory is released only at the end of the phase, so the tree stays whole while callbacks run.
    for (size_t i = 0; i < t.children.size(); ++i)
        if (Tween* child = t.children[i].tween) RunOnKill(*child);
    if (t.onKill) {
        auto onKill = std::move(t.onKill);
        t.onKill = nullptr;
        onKill();
    }
}

void TweenSystem::Kill(Tween& t, bool complete) {
    if (t.killed || t.parent) return;
    if (complete && !std::isinf(t.SettledFullDuration())) {
        if (t.inUpdate) {
            t.pendingKill = true;  // finished when its own callback returns
            return;
        }
        // Requests its callbacks make on the way are moot: it dies here either way.
        t.inUpdate = true;
        t.SetTime(t.FullDuration());
        t.inUpdate = false;
    }
    Die(t);
}

void TweenSystem::Complete(Tween& t) {
    if (t.killed || t.parent || std::isinf(t.SettledFullDuration())) return;
    if (t.inUpdate) {
        t.pendingComplete = true;
        return;
    }
    Step(t, t.FullDuration());
}

void TweenSystem::Restart(Tween& t) {
    if (t.killed || t.parent) return;
    if (t.inUpdate) {
        t.pendingRestart = true;
        return;
    }
    t.Rewind();
    t.playing = true;
}

void TweenSystem::Goto(Tween& t, double time) {
    if (t.killed || t.parent || t.inUpdate) return;
    Step(t, time);
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // Completing runs callbacks that may add tweens; those are not asked for and are left alone.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = active_[i];
        if (t->killed || t->parent || t->target.object.get() != target) continue;
        Kill(*t, complete);
        ++count;
    }
    return count;
}

int TweenSystem::Complete(const Object* target) {
    if (!target) return 0;
    int count = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = active_[i];
        if (t->killed || t->parent || t->target.object.get() != target) continue;
        Complete(*t);
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const Tween* t : active_)
        if (!t->killed && !t->parent && t->target.object.get() == target) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const Tween* t : active_)
        if (!t->killed && !t->parent) ++count;
    return count;
}

namespace {
bool Finite(const Tween& t) { return !t.killed && !t.completed && !t.parent && t.playing && t.EffectiveLoops() >= 0; }
}  // namespace

void TweenSystem::NoteMovingNodes(double now) {
    // A pause shorter than this between two steps of a motion does not break it (a bee rests about
    // two seconds between its hops).
    constexpr double kBreak = 3.0;
    animating_ = false;
    for (const Tween* t : active_) {
        if (!Finite(*t)) continue;
        const Node* node = t->target.node.get();
        Moving& m = moving_.try_emplace(node, Moving{now, now}).first->second;
        if (now - m.seen > kBreak) m.since = now;
        m.seen = now;
        if (!node || now - m.since < kAmbientSeconds) animating_ = true;
    }
    std::erase_if(moving_, [&](const auto& entry) { return now - entry.second.seen > kBreak; });
}

bool TweenSystem::Animating() const { return animating_; }

void TweenSystem::KillDependingOn(const Node& node, bool deactivated) {
    for (size_t i = 0; i < active_.size(); ++i) {
        Tween* t = active_[i];
        bool nested = !(deactivated && t->keepThroughNestedDeactivation);
        if (!t->killed && !t->parent && t->DependsOn(node, nested)) Die(*t);
    }
}

void TweenSystem::OnNodeDestroyed(Node& node) { KillDependingOn(node, false); }
void TweenSystem::OnNodeDeactivated(Node& node) { KillDependingOn(node, true); }

void TweenSystem::Run(Engine& engine) {
    const Time& clock = engine.time();
    running_ = true;
    const size_t n = active_.size();  // tweens made from callbacks start next frame
    for (size_t i = 0; i < n; ++i) {
        Tween* t = active_[i];
        if (t->killed || t->parent) continue;
        if (t->HasDeadTarget()) {
            Die(*t);
            continue;
        }
        if (!t->playing) continue;
        const double dt = t->unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
        Step(*t, t->time + dt);
    }
    running_ = false;
    Compact();
    NoteMovingNodes(clock.realtimeSinceStartup);
}

void TweenSystem::Release(Tween& t) {
    for (auto& c : t.children)
        if (c.tween) Release(*c.tween);
    t.Reset();
    free_.push_back(&t);
}

void TweenSystem::Compact() {
    // Filter first, release after: releasing a sequence resets the tweens nested in it, which may still
    // sit further down this list.
    size_t keep = 0;
    dying_.clear();
    for (Tween* t : active_) {
        if (t->parent) continue;  // lives in its sequence's timeline from now on
        if (t->killed) dying_.push_back(t);
        else active_[keep++] = t;
    }
    active_.resize(keep);
    for (Tween* t : dying_) Release(*t);
    dying_.clear();
}

}  // namespace mossle
