#pragma once
// Single instances ("X.Instance") backed by the current engine, so every test builds a fresh game and
// nothing is global. A service object registers itself when it is created; a second object of the same
// class finds the first registered and alive, and destroys itself. Registrations are checked handles,
// so a destroyed instance reads as none.

#include <map>
#include <typeindex>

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

private:
    std::map<std::type_index, Ref<Object>> entries_;
};

}  // namespace mossle
