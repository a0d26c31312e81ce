#pragma once
// The start-up object of the splash scene: it creates the game's process-wide services from an authored
// list of templates, one per frame in the splash scene, and then says the game is initialized.
//
// Rules: a template is a factory that builds one service object (its node and behaviour) in the engine;
// an empty entry is skipped. The start-up object is a single instance of the game
// (platform/instance_registry.h), kept across scene loads; a later one destroys its node. Creation starts when the object awakes: in the splash scene (build
// index 0) the routine waits one frame after each creation, in any other scene it creates them all at
// once. isInitialized() is per game and false until the last template has run.

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/instance_registry.h"

namespace mossle {

using SingletonTemplate = std::function<void(Engine&)>;

class AutoLoadSingleTonObjects final : public Behaviour,
                                       public SingleInstance<AutoLoadSingleTonObjects, InstanceScope::Game> {
public:
    explicit AutoLoadSingleTonObjects(std::vector<SingletonTemplate> templates = {})
        : singletonObjects(std::move(templates)) {}

    std::vector<SingletonTemplate> singletonObjects;

    static bool isInitialized();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine CreateSingletons();
};

}  // namespace mossle
