/*
 * Start launches a routine that stays suspended until AutoLoadSingleTonObjects reports itself
 * initialized; only then does it ask the engine for the play scene.
 */
#include "state/splash_screen_controller.h"

#include "platform/engine.h"
#include "platform/routine.h"
#include "state/auto_load_singleton_objects.h"

namespace mossle {

void SplashScreenController::Start() { StartRoutine(LoadPlayScreen(), "LoadPlayScreen"); }

Routine SplashScreenController::LoadPlayScreen() {
    co_await WaitUntil([] { return AutoLoadSingleTonObjects::isInitialized(); });
    engine().LoadScene(kPlayScreenBuildIndex);
}

}  // namespace mossle
