#pragma once
// ZezListeners: how the screens that follow Zez hear of him: a period of Zez that starts or ends, and
// the choices of his information popup (skin, music) that the hub plays.
//
// Rules: the screens (the hub's Zez icon and music, Zez's view) install this service on the engine and
// fill in what they do; the bee state and Zez's popups call each listener that is set, on the main
// thread. Listeners are Actions bound to their screens (platform/callback.h): one left empty, or whose
// screen is gone, is skipped, so the service never calls into a screen of an unloaded scene.

#include "platform/callback.h"
#include "platform/engine.h"

namespace mossle {

struct ZezListeners : EngineService {
    Action<> refreshZez;    // the hub redraws Zez's icon (and Zez's view its skin)
    Action<> called;        // Zez's view flies in
    Action<> refreshMusic;  // the hub plays the background music and Zez's selected track

    static ZezListeners& Of(Engine& engine) {
        auto* listeners = engine.TryGet<ZezListeners>();
        return listeners ? *listeners : engine.Add<ZezListeners>();
    }
};

}  // namespace mossle
