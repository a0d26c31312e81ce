#pragma once
// Behaviours: components attached to nodes that the engine calls back.
//
// Rules: the engine calls, in this order over a behaviour's life, Awake (once, the first time its node is
// active in the hierarchy), OnEnable (each time it becomes enabled and active), Start (once, in the first
// frame after it was enabled, before its first Update), Update (every frame while enabled and active),
// OnDisable, OnDestroy (once, at the end of the frame in which it or its node was destroyed, if it was
// awoken). A behaviour owns the routines it starts: they stop when its node leaves the active hierarchy
// and when it is destroyed. Pointer and trigger handlers are called by the event system and the trigger
// phase of the frame; the default handlers do nothing. All callbacks run on the main thread. Routines
// are only declared here: a behaviour that writes or starts them includes platform/routine.h, so an
// edit of the scheduler rebuilds only those.

#include <functional>
#include <string>
#include <type_traits>

#include "platform/object.h"
#include "platform/pointer_event.h"

namespace mossle {

class Engine;
class Node;
class Routine;
class RoutineHandle;
class TriggerArea;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines owned by this behaviour.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // A delayed action, run as one of this behaviour's routines (stopping them cancels it).
    RoutineHandle Invoke(double seconds, std::function<void()> action);

    // Removes this component at the end of the frame.
    static void Destroy(Behaviour* behaviour);
    bool IsDestroying() const { return destroying_; }

    // --- callbacks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Pointer handlers. A behaviour receives them when its node (or a descendant without a handler of its
    // own) is hit. WantsPointer tells the event system this behaviour handles pointers at all.
    virtual bool WantsPointer() const { return false; }
    // Whether drags go to this behaviour. A handler that only wants taps (a button) says no, so a drag
    // that starts on it goes to the nearest ancestor that drags (a scroll view around the button).
    virtual bool WantsDrag() const { return WantsPointer(); }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // Trigger handlers, for behaviours on a node with a TriggerArea.
    virtual void OnTriggerEnter2D(TriggerArea& /*other*/) {}
    virtual void OnTriggerExit2D(TriggerArea& /*other*/) {}
    // Whether this behaviour overrides a trigger handler: the trigger phase only looks for overlaps of
    // areas that someone hears of. Node::AddComponent works it out from the type.
    bool hearsTriggers() const { return hearsTriggers_; }

private:
    friend class Node;
    friend class Engine;
    Routine InvokeRoutine(double seconds, std::function<void()> action);

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    int startFrame_ = -1;         // frame at which Start may run
    bool hearsTriggers_ = true;   // until its type says otherwise
};

// Whether T overrides a trigger handler of Behaviour (in itself or a base between). A handler that
// cannot be named from here (not public, overloaded) counts as an override.
template <class T>
constexpr bool HandlesTriggers() {
    using Default = void (Behaviour::*)(TriggerArea&);
    if constexpr (requires { &T::OnTriggerEnter2D; &T::OnTriggerExit2D; })
        return !std::is_same_v<decltype(&T::OnTriggerEnter2D), Default> ||
               !std::is_same_v<decltype(&T::OnTriggerExit2D), Default>;
    else
        return true;
}

}  // namespace mossle
