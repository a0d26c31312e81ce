#pragma once
// ZezListeners: how the screens that follow Zez's time hear that a period of Zez starts or ends.
//
// Rules: the screens (the hub's Zez icon, Zez's view) install this service on the engine and fill in
// what they do; the bee state calls each listener that is set, on the main thread, when a period of Zez
// starts or ends. A listener left empty is skipped.

#include <functional>

#include "platform/engine.h"

namespace mossle {

struct ZezListeners : EngineService {
    std::function<void()> refreshZez;  // the hub redraws Zez's icon
    std::function<void()> called;      // Zez's view flies in
};

}  // namespace mossle
