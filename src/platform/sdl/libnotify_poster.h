#pragma once
// Shows notifications through the freedesktop notification service of the session bus (libnotify).
// No SDL here: it sits with the window's backends because only the desktop game links it.
//
// Rules: the library is set up on the first post; a post fails (false) when the session bus or the
// notification service cannot be reached, and then every later post fails at once too.

#include <string>

#include "platform/services/local_notifications.h"

namespace mossle {

class LibnotifyPoster final : public NotificationPoster {
public:
    explicit LibnotifyPoster(std::string appName) : appName_(std::move(appName)) {}
    ~LibnotifyPoster() override;
    bool Post(const std::string& title, const std::string& body) override;

private:
    std::string appName_;
    bool initialized_ = false;
    bool broken_ = false;
};

}  // namespace mossle
