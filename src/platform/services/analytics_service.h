#pragma once
// Analytics of a desktop: reports that it is available and sends nothing anywhere.
//
// Rules: CheckAndFixDependencies answers through the main-thread dispatcher, so the answer comes on a
// later frame as a real platform's would. Events are kept in memory (the latest kMaxEvents) and
// written to the log; nothing leaves the machine. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/main_thread_dispatcher.h"

namespace mossle {

enum class AnalyticsStatus { Available, UnavailableOther };

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

class AnalyticsService final : public EngineService {
public:
    static constexpr size_t kMaxEvents = 1000;

    AnalyticsService(Logger& log, MainThreadDispatcher::Poster mainThread);

    void CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done);
    void SetCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collectionEnabled_; }
    void LogEvent(const std::string& name, std::map<std::string, std::string> parameters = {});
    const std::vector<AnalyticsEvent>& events() const { return events_; }

private:
    Logger& log_;
    MainThreadDispatcher::Poster mainThread_;
    bool collectionEnabled_ = false;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace mossle
