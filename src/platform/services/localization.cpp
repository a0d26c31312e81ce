/*
 * Keeps the listeners under rising ids, calls the live ones on a change, and translates even for
 * an engine without the service.
 */
#include "platform/services/localization.h"

namespace mossle {

int Localization::AddLanguageChangedListener(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

void Localization::RemoveLanguageChangedListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

void Localization::RaiseLanguageChanged() {
    if (keepChoice_) keepChoice_(CurrentLanguageCode());
    std::erase_if(listeners_, [](auto& p) { return !p.second.IsAlive(); });
    // The loop walks a copy, so a listener may add or remove listeners while it is being called.
    auto copy = listeners_;
    for (auto& [id, l] : copy) l();
}

std::string Translate(Engine& engine, const std::string& term) {
    auto* words = engine.TryGet<Localization>();
    return words ? words->Translate(term) : term;
}

}  // namespace mossle
