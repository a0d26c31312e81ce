#pragma once
// How the fashion popups tell the main scene that the cat's outfit changed (a pot, hat, skin or tail
// equipped, the hat switched off or on), without knowing the cat's views: the main scene listens and
// redraws the cat and the pot. Main thread.

#include "platform/engine.h"
#include "platform/ui/ui_event.h"

namespace mossle {

struct FashionListeners : EngineService {
    UiEvent<> outfitChanged;

    static FashionListeners& Of(Engine& engine) {
        auto* listeners = engine.TryGet<FashionListeners>();
        return listeners ? *listeners : engine.Add<FashionListeners>();
    }
};

}  // namespace mossle
