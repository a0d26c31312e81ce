#pragma once
// The game's scenes in build order: "SplashScreen" (0) with the start-up object and the splash screen,
// and "PlayScreen" (1), the main scene. The app registers them once and loads the splash scene.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "state/auto_load_singleton_objects.h"

namespace mossle {

inline constexpr int kSplashScreenBuildIndex = 0;
inline constexpr int kPlayScreenBuildIndex = 1;

struct GameScenes {
    // The services the start-up object creates, in order: the configuration before the manager, which
    // loads the state.
    std::vector<SingletonTemplate> singletonObjects;
    // Builds the main scene; empty until the main screen exists.
    std::function<void(Engine&)> buildPlayScreen;
};

void RegisterGameScenes(Engine& engine, GameScenes scenes);

// Service templates of this subsystem.
SingletonTemplate GameInformationTemplate(std::string contentDir);
SingletonTemplate ApplicationManagerTemplate();

}  // namespace mossle
