/*
 * Keeps the analytics start-up state in a service of the engine instead of in the component, so
 * the static getters can answer with no starter at hand. Start sets the started flag, then asks
 * the platform for a dependency check; the callback stores the status and, if it is Available,
 * turns collection on.
 */
#include "kit/analytics_starter.h"

#include <exception>
#include <string>

#include "platform/engine.h"
#include "platform/node.h"

namespace mossle {

namespace {
// The class-wide part, kept per game.
struct AnalyticsStartState : EngineService {
    bool started = false;
    bool isAnalyticsInitialized = false;
    AnalyticsStatus dependencyStatus = AnalyticsStatus::UnavailableOther;
};
// The state is added on first use, so a getter called before Start reads the defaults. Without an
// engine the result is null, which both getters test for.
AnalyticsStartState* StateOf(Engine* engine) {
    if (!engine) return nullptr;
    if (auto* s = engine->TryGet<AnalyticsStartState>()) return s;
    return &engine->Add<AnalyticsStartState>();
}
const char* StatusName(AnalyticsStatus status) {
    return status == AnalyticsStatus::Available ? "Available" : "UnavailableOther";
}
}  // namespace

AnalyticsStarter* AnalyticsStarter::Create(Engine& engine) {
    // Held by Ref because adding the component can destroy the node, and the return test must be
    // able to notice that.
    Ref<Node> node = &engine.CreateNode(Layer::World, "AnalyticsStarter");
    auto& starter = node->AddComponent<AnalyticsStarter>();
    return node && !node->IsDestroying() ? &starter : nullptr;  // a second one is gone already, or going
}

bool AnalyticsStarter::isAnalyticsInitialized() {
    auto* state = StateOf(Engine::Current());
    return state && state->isAnalyticsInitialized;
}

AnalyticsStatus AnalyticsStarter::dependencyStatus() {
    auto* state = StateOf(Engine::Current());
    return state ? state->dependencyStatus : AnalyticsStatus::UnavailableOther;
}

void AnalyticsStarter::Awake() { ClaimInstance(); }

void AnalyticsStarter::OnDestroy() { ReleaseInstance(); }

void AnalyticsStarter::Start() {
    AnalyticsStartState* state = StateOf(&engine());
    if (state->started) return;
    // Set before the request and never reset, so a missing platform or a failed check is not tried
    // again in this game.
    state->started = true;
    auto* analytics = engine().TryGet<AnalyticsService>();
    Logger* log = &engine().log();
    if (!analytics) {
        log->Error("Analytics: no analytics platform in this build");
        return;
    }
    // The engine holds the state, the platform and the log, and drops the answer if it ends first.
    try {
        analytics->CheckAndFixDependencies([state, analytics, log](AnalyticsStatus status) {
            state->dependencyStatus = status;
            if (status == AnalyticsStatus::Available) {
                analytics->SetCollectionEnabled(true);
                // Set last, so the flag stays false if enabling collection throws.
                state->isAnalyticsInitialized = true;
            } else {
                log->Error(std::string("Could not resolve all analytics dependencies: ") + StatusName(status));
            }
        });
    } catch (const std::exception& failure) {
        log->Error(std::string("Analytics: the dependency check failed: ") + failure.what());
    }
}

}  // namespace mossle
