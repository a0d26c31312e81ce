/*
 * Runs the list of factories from one routine and records its completion in a service held by the
 * engine, so the static query can answer without a start-up object at hand.
 */
#include "state/auto_load_singleton_objects.h"

#include "platform/routine.h"

namespace mossle {

namespace {
// The class-wide flag, kept per game.
struct StartupState : EngineService {
    bool isInitialized = false;
};
// Added on first use: a query made before the start-up object awakes creates the state and reads
// false.
StartupState& State(Engine& engine) {
    if (auto* s = engine.TryGet<StartupState>()) return *s;
    return engine.Add<StartupState>();
}
}  // namespace

bool AutoLoadSingleTonObjects::isInitialized() {
    Engine* engine = Engine::Current();
    return engine && State(*engine).isInitialized;
}

void AutoLoadSingleTonObjects::Awake() {
    // A duplicate that fails the claim starts no routine.
    if (!ClaimInstance()) return;
    StartRoutine(CreateSingletons(), "CreateSingletons");
}

void AutoLoadSingleTonObjects::OnDestroy() { ReleaseInstance(); }

Routine AutoLoadSingleTonObjects::CreateSingletons() {
    const bool inSplashScene = engine().activeSceneIndex() == 0;
    for (size_t i = 0; i < singletonObjects.size(); ++i) {
        if (!singletonObjects[i]) continue;
        singletonObjects[i](engine());
        if (inSplashScene) co_await NextFrame();
    }
    State(engine()).isInitialized = true;
}

}  // namespace mossle
