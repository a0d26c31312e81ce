/*
 * Pairs OnEnable with OnDisable as the enabled flag changes, ties routines to the behaviour that
 * starts them and hands removal to the engine. The engine is reached through node_, so most
 * methods test that pointer first. SetEnabled also records the frame from which Start may run,
 * which the engine's Tick compares with its frame count.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace mossle {

Behaviour::~Behaviour() {
    if (node_) node_->engine().routines().StopAllOf(this);
}

Engine& Behaviour::engine() const { return node_->engine(); }

bool Behaviour::isActiveAndEnabled() const { return node_ && enabled_ && node_->activeInHierarchy() && !destroying_; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        // Both cases lead to the next Tick: enabling during frame 7 gives 8, and enabling after it
        // gives 7, which frame 8 passes.
        startFrame_ = engine().time().frameCount + (engine().inFrame() ? 1 : 0);
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    // A routine cannot run on an inactive object: like the engines we know, it is refused.
    if (!node_ || !node_->activeInHierarchy() || destroying_) {
        if (node_) engine().log().Error("StartRoutine refused: " + node_->Path() + " is not active");
        return {};
    }
    return engine().routines().Start(this, std::move(routine), name.empty() ? node_->name() : std::move(name));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (node_) engine().routines().Stop(handle);
    handle.reset();
}

void Behaviour::StopAllRoutines() {
    if (node_) engine().routines().StopAllOf(this);
}

Routine Behaviour::InvokeRoutine(double seconds, std::function<void()> action) {
    // Both parameters are taken by value, so they live in the coroutine's own frame until the wait
    // is over.
    co_await WaitSeconds(seconds);
    action();
}

RoutineHandle Behaviour::Invoke(double seconds, std::function<void()> action) {
    return StartRoutine(InvokeRoutine(seconds, std::move(action)), "Invoke");
}

void Behaviour::Destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->destroying_) return;
    behaviour->destroying_ = true;
    // Outside a frame this can free the behaviour before it returns, so nothing may touch it
    // afterwards.
    behaviour->engine().QueueDestroy(behaviour);
}

}  // namespace mossle
