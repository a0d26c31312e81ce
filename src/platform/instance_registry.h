#pragma once
// Single instances ("X::Instance()") backed by the current engine, so every test builds a fresh game and
// nothing is global.
//
// Rules: a popup or service that must exist once derives from SingleInstance as well as from its
// behaviour base, and claims the place in its Awake:
//
//     class PopupWaterController final : public PopupBaseController,
//                                        public SingleInstance<PopupWaterController> { ... };
//     void PopupWaterController::Awake() {
//         if (!ClaimInstance()) return;  // a second one: its node is already being destroyed
//         ...
//     }
//     void PopupWaterController::OnDestroy() { ReleaseInstance(); }
//
// The first live object registers; a later one destroys its own node (at once outside a frame, at the
// end of the frame inside one) and stays unregistered. Instance() gives the registered object, or, when
// none is registered yet (its node was never active), claims the first live one found in the scene.
// With InstanceScope::Game the registered object's node is kept across scene loads (services);
// InstanceScope::Scene (popups, the default) goes with its scene. OnBecameInstance runs once, when the
// object takes the place by either road, so set-up that both roads need goes there. Registrations are
// checked handles: a destroyed instance reads as none, and ReleaseInstance frees the place as soon as
// its OnDestroy runs.

#include <map>
#include <typeindex>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace mossle {

class InstanceRegistry : public EngineService {
public:
    template <class T>
    T* Get() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        if (it == entries_.end()) return nullptr;
        return static_cast<T*>(it->second.get());
    }
    // Registers `object` as the instance of T unless a live one exists. Returns true when it was taken.
    template <class T>
    bool Register(T* object) {
        auto& slot = entries_[std::type_index(typeid(T))];
        if (slot && slot.get() != object) return false;
        slot = Ref<Object>(object);
        return true;
    }
    template <class T>
    void Unregister(T* object) {
        auto it = entries_.find(std::type_index(typeid(T)));
        if (it != entries_.end() && it->second.get() == object) entries_.erase(it);
    }

    static InstanceRegistry& Of(Engine& engine) {
        if (auto* r = engine.TryGet<InstanceRegistry>()) return *r;
        return engine.Add<InstanceRegistry>();
    }
    // The first live behaviour, in tree order over every layer, that `matches`; none if there is none.
    static Behaviour* FindInScene(Engine& engine, bool (*matches)(const Behaviour&));
    // Destroys the node `behaviour` sits on (kept out of line so this header needs no node.h).
    static void DestroyNodeOf(Behaviour& behaviour);

private:
    std::map<std::type_index, Ref<Object>> entries_;
};

enum class InstanceScope { Scene, Game };

// T is the deriving behaviour (it must also derive from Behaviour).
template <class T, InstanceScope kScope = InstanceScope::Scene>
class SingleInstance {
public:
    static T* Instance() {
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        if (T* registered = InstanceRegistry::Of(*engine).Get<T>()) return registered;
        Behaviour* candidate = InstanceRegistry::FindInScene(
            *engine, [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; });
        T* found = dynamic_cast<T*>(candidate);
        return found && found->Claim() ? found : nullptr;
    }

    bool isInstance() const { return registered_; }

protected:
    SingleInstance() = default;
    virtual ~SingleInstance() = default;

    // From Awake: takes the place, or destroys this object's node and answers false.
    bool ClaimInstance() {
        if (Claim()) return true;
        InstanceRegistry::DestroyNodeOf(self());
        return false;
    }
    // From OnDestroy.
    void ReleaseInstance() {
        if (!registered_) return;
        registered_ = false;
        InstanceRegistry::Of(self().engine()).Unregister(&self());
    }
    virtual void OnBecameInstance() {}

private:
    T& self() { return static_cast<T&>(*this); }

    bool Claim() {
        if (registered_) return true;
        if (!InstanceRegistry::Of(self().engine()).template Register<T>(&self())) return false;
        registered_ = true;
        if constexpr (kScope == InstanceScope::Game) self().engine().DontDestroyOnLoad(self().node());
        OnBecameInstance();
        return true;
    }

    bool registered_ = false;
};

}  // namespace mossle
