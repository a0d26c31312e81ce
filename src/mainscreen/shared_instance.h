#pragma once
// How the shared dialogs and services of the main screen are single instances: each registers itself
// when it awakes and is kept across scene loads; a second object of the same class destroys its node;
// Instance() finds the registered one through the current engine, or registers the first one found in
// the loaded scenes. Registrations are checked handles, so a destroyed instance reads as none.
//
// Rules: call RegisterOrDestroy from Awake and Unregister from OnDestroy. These
// helpers are the one place the pattern lives, so the classes that use it stay alike.

#include "platform/engine.h"
#include "platform/instance_registry.h"
#include "platform/node.h"

namespace mossle::shared_instance {

// The registered T, else the first live T of the loaded scenes (which is then registered and kept).
template <class T>
T* Find() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto& registry = InstanceRegistry::Of(*engine);
    if (auto* registered = registry.Get<T>()) return registered;
    T* found = nullptr;
    engine->ForEachNode([&](Node& node) {
        if (found || node.IsDestroying()) return;
        if (auto* candidate = node.GetComponent<T>(); candidate && !candidate->IsDestroying()) found = candidate;
    });
    if (found && registry.Register(found)) engine->DontDestroyOnLoad(found->node());
    return found;
}

// From Awake: true when `self` is now the instance; otherwise its node is destroyed.
template <class T>
bool RegisterOrDestroy(T* self) {
    auto& registry = InstanceRegistry::Of(self->engine());
    if (!registry.Register(self)) {
        Node::Destroy(&self->node());
        return false;
    }
    self->engine().DontDestroyOnLoad(self->node());
    return true;
}

// From OnDestroy: forgets `self` if it is the registered instance (a duplicate never was).
template <class T>
void Unregister(T* self) {
    InstanceRegistry::Of(self->engine()).Unregister(self);
}

}  // namespace mossle::shared_instance
