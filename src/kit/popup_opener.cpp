/*
 * Keeps one opening action per popup kind and runs it on request, passing over entries whose popup
 * is gone.
 */
#include "kit/popup_opener.h"

#include "kit/popup_base.h"

namespace mossle {

PopupOpener& PopupOpener::Of(Engine& engine) {
    auto* opener = engine.TryGet<PopupOpener>();
    return opener ? *opener : engine.Add<PopupOpener>();
}

void PopupOpener::Set(PopupKind kind, Opener open) {
    if (open.empty()) openers_.erase(kind);
    else openers_[kind] = std::move(open);
    // Runs a copy, so a listener may replace `changed` while it is being called.
    Action<> tell = changed;
    tell();
}

void PopupOpener::Register(PopupKind kind, PopupBaseController& popup) {
    PopupBaseController* p = &popup;
    // Bound to the popup, so IsAlive can tell Has, Open and Kinds when it is gone.
    Set(kind, Bind(p, [p](Action<> closed) { p->Open(std::move(closed)); }));
}

bool PopupOpener::Has(PopupKind kind) const {
    auto it = openers_.find(kind);
    return it != openers_.end() && it->second.IsAlive();
}

bool PopupOpener::Open(PopupKind kind, Action<> onClosed) {
    if (!Has(kind)) return false;
    Opener open = openers_[kind];  // the popup may change the openers while it opens
    open(std::move(onClosed));
    return true;
}

std::vector<PopupKind> PopupOpener::Kinds() const {
    std::vector<PopupKind> kinds;
    for (auto& [kind, open] : openers_)
        if (open.IsAlive()) kinds.push_back(kind);
    return kinds;
}

}  // namespace mossle
