#pragma once
// ZezListeners: how the screens that follow Zez's time hear that a period of Zez starts or ends.
//
// Rules: the screens (the hub's Zez icon, Zez's view) install this service on the engine and fill in
// what they do; the bee state calls each listener that is set, on the main thread, when a period of Zez
// starts or ends. Listeners are Actions bound to their screens (platform/callback.h): one left empty, or
// whose screen is gone, is skipped, so the service never calls into a screen of an unloaded scene.

#include "platform/callback.h"
#include "platform/engine.h"

namespace mossle {

struct ZezListeners : EngineService {
    Action<> refreshZez;  // the hub redraws Zez's icon
    Action<> called;      // Zez's view flies in
};

}  // namespace mossle
