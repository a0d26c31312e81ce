/*
 * Keeps a record of scheduled reminders and hands them to a poster once due. Schedule adds to the
 * record and, where posting is possible, to a waiting list that PostDue compares with the clock;
 * waiting entries point into the record by index, so CancelAll empties both together.
 */
#include "platform/services/local_notifications.h"

#include <chrono>

namespace mossle {

LocalNotifications::LocalNotifications(std::unique_ptr<NotificationPoster> poster, Logger* log, SecondsClock clock)
    : poster_(std::move(poster)), log_(log), clock_(std::move(clock)) {}

double LocalNotifications::Now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void LocalNotifications::Schedule(std::string title, std::string description, int64_t secondsFromNow) {
    scheduled_.push_back({std::move(title), std::move(description), secondsFromNow});
    // The index stays right when the record's vector reallocates. At clock 100, a reminder 60
    // seconds ahead is due at 160.
    if (poster_ && !serviceMissing_) pending_.push_back({scheduled_.size() - 1, Now() + double(secondsFromNow)});
}

void LocalNotifications::CancelAll() {
    scheduled_.clear();
    pending_.clear();
    ++cancelCount_;
}

void LocalNotifications::PostDue() {
    if (pending_.empty()) return;
    const double now = Now();
    for (size_t i = 0; i < pending_.size();) {
        // Erasing shifts the next entry into slot i, so i moves on only past entries not yet due.
        if (pending_[i].dueAt > now) {
            ++i;
            continue;
        }
        const ScheduledNotification& n = scheduled_[pending_[i].index];
        if (!poster_->Post(n.title, n.description)) {
            serviceMissing_ = true;
            pending_.clear();
            if (log_) log_->Info("Notifications: no desktop notification service answers; none will be shown");
            return;
        }
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace mossle
