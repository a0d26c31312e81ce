#pragma once
// Local notifications: hooks only. Requests are recorded so the game and tests can see them; nothing
// is ever posted to the desktop.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace mossle {

struct ScheduledNotification {
    std::string title;
    std::string description;
    int64_t secondsFromNow = 0;
};

class LocalNotifications final : public EngineService {
public:
    void Schedule(std::string title, std::string description, int64_t secondsFromNow) {
        scheduled_.push_back({std::move(title), std::move(description), secondsFromNow});
    }
    void CancelAll() {
        scheduled_.clear();
        ++cancelCount_;
    }
    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    int cancelCount() const { return cancelCount_; }

private:
    std::vector<ScheduledNotification> scheduled_;
    int cancelCount_ = 0;
};

}  // namespace mossle
