#pragma once
// AnalyticsStarter: starts the analytics platform once per game. No analytics events are sent by the
// game; the platform is only made ready and its collection switched on.
//
// Rules: when its object starts it asks the platform to check and repair its dependencies (the answer
// comes later, on the main thread). When the answer says the platform is available, collection is
// enabled and isAnalyticsInitialized() becomes true; otherwise the status is written to the error log,
// as is the failure of the request itself. It runs once per game: a second start does nothing.
// isAnalyticsInitialized() and dependencyStatus() are class-wide, kept per game (initially false and
// unavailable). One starter per game, made at start-up and kept across scene loads.

#include "platform/behaviour.h"
#include "platform/services/analytics_service.h"
#include "platform/instance_registry.h"

namespace mossle {

class Engine;

class AnalyticsStarter final : public Behaviour, public SingleInstance<AnalyticsStarter, InstanceScope::Game> {
public:
    // None when a starter exists already (this one is gone).
    static AnalyticsStarter* Create(Engine& engine);

    static bool isAnalyticsInitialized();
    static AnalyticsStatus dependencyStatus();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace mossle
