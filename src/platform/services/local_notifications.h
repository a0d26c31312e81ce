#pragma once
// Local notifications: the game schedules a reminder some seconds ahead while it is in the background
// and cancels them all when it comes back. Every request is recorded so the game and tests can see it;
// when a poster is set (the desktop's notification service), PostDue shows each one once it is due.
//
// Rules: a poster that answers false found no service: the service writes one line in the log, drops
// what is pending and posts nothing more (the game goes on, no error). Times are read from the
// service's own clock (steady seconds), so a test can move it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace mossle {

struct ScheduledNotification {
    std::string title;
    std::string description;
    int64_t secondsFromNow = 0;
};

// Shows one notification now; false when no notification service answers.
class NotificationPoster {
public:
    virtual ~NotificationPoster() = default;
    virtual bool Post(const std::string& title, const std::string& body) = 0;
};

class LocalNotifications final : public EngineService {
public:
    using SecondsClock = std::function<double()>;

    LocalNotifications() = default;
    LocalNotifications(std::unique_ptr<NotificationPoster> poster, Logger* log, SecondsClock clock = {});

    void Schedule(std::string title, std::string description, int64_t secondsFromNow);
    void CancelAll();
    // Posts every scheduled notification whose time has come, once.
    void PostDue();

    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    int cancelCount() const { return cancelCount_; }
    bool hasPoster() const { return poster_ != nullptr; }

private:
    double Now() const;

    std::unique_ptr<NotificationPoster> poster_;
    Logger* log_ = nullptr;
    SecondsClock clock_;
    std::vector<ScheduledNotification> scheduled_;
    struct Pending {
        size_t index;
        double dueAt;
    };
    std::vector<Pending> pending_;
    bool serviceMissing_ = false;
    int cancelCount_ = 0;
};

}  // namespace mossle
