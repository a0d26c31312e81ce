/*
 * Answers status requests through the main-thread poster, and writes each event to the log before
 * adding it to a bounded in-memory history.
 */
#include "platform/services/analytics_service.h"

#include "platform/log.h"

namespace mossle {

AnalyticsService::AnalyticsService(Logger& log, MainThreadDispatcher::Poster mainThread)
    : log_(log), mainThread_(std::move(mainThread)) {}

void AnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) {
    if (!done) return;
    mainThread_.Post([done = std::move(done)] { done(AnalyticsStatus::Available); });
}

void AnalyticsService::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    log_.Info(std::string("analytics: collection ") + (enabled ? "enabled" : "disabled") + " (nothing is sent)");
}

void AnalyticsService::LogEvent(const std::string& name, std::map<std::string, std::string> parameters) {
    std::string line = "analytics event: " + name;
    // The map yields parameters in key order, whatever order the caller gave.
    for (auto& [k, v] : parameters) line += " " + k + "=" + v;
    log_.Info(line);
    // With 1000 events held, the oldest goes first, so the newest always fits.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin());
    events_.push_back({name, std::move(parameters)});
}

}  // namespace mossle
