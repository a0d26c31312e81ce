/*
 * Answers each question by looking up the current engine and its service at the moment of the
 * call, and falls back when either is absent. Authored content travels as a service inside the
 * engine, so it belongs to that engine and not to the process.
 */
#include "records/running_game.h"

#include "platform/engine.h"
#include "platform/services/clocks.h"
#include "platform/services/localization.h"
#include "records/game_content.h"

namespace mossle {

namespace {
struct PublishedContent : EngineService {
    const GameContent* content = nullptr;
};

template <class Service>
Service* Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->TryGet<Service>() : nullptr;
}
}  // namespace

DateTime RunningGame::DeviceNow() {
    auto* clock = Find<DeviceClock>();
    return clock ? clock->Now() : DateTime::MinValue();
}

DateTime RunningGame::UnbiasedNow() {
    auto* clock = Find<UnbiasedClock>();
    return clock ? clock->Now() : DeviceNow();
}

std::string RunningGame::Translate(const std::string& term) {
    auto* localization = Find<Localization>();
    return localization ? localization->Translate(term) : term;
}

const GameContent& RunningGame::Content() {
    // A function static, so the reference handed out stays valid after the call returns.
    static const GameContent kNoContent;
    auto* published = Find<PublishedContent>();
    return published && published->content ? *published->content : kNoContent;
}

Random& RunningGame::Draws() {
    if (Engine* engine = Engine::Current()) return engine->random();
    thread_local Random fallback;  // the seed an engine takes by default
    return fallback;
}

void RunningGame::LogError(std::string_view message) {
    if (Engine* engine = Engine::Current()) engine->log().Error(message);
}

// Publishing again to the same engine swaps the pointer in the service already there. Only the
// pointer is kept: the content must outlive its readers, and null brings back the empty content.
void RunningGame::PublishContent(Engine& engine, const GameContent* content) {
    auto* published = engine.TryGet<PublishedContent>();
    if (!published) published = &engine.Add<PublishedContent>();
    published->content = content;
}

}  // namespace mossle
