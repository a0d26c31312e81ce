#pragma once
// DeveloperMode: present on the engine only when the game runs with --dev, so a screen can offer its
// developer operations (the credits page's bean cheat) to developers alone.

#include "platform/engine.h"

namespace mossle {

class DeveloperMode final : public EngineService {
public:
    static bool On(Engine& engine) { return engine.TryGet<DeveloperMode>() != nullptr; }
};

}  // namespace mossle
