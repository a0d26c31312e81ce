#pragma once
// The app store's update information, on a desktop: "no update" unless a setting says otherwise.
//
// Rules: the answer comes through the main-thread dispatcher on a later frame, as a real store's
// would. The setting is fixed when the service is made (by the game from the environment variable
// MOSSLE_UPDATE_AVAILABLE=1, to see the update notice on a desktop, or by a test).

#include <functional>

#include "platform/services/main_thread_dispatcher.h"

namespace mossle {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable };

struct AppUpdateInfo {
    bool succeeded = false;
    UpdateAvailability availability = UpdateAvailability::Unknown;
};

class StoreUpdateService final : public EngineService {
public:
    StoreUpdateService(MainThreadDispatcher::Poster mainThread, bool updateAvailable = false);
    void RequestUpdateInfo(std::function<void(AppUpdateInfo)> done);

private:
    MainThreadDispatcher::Poster mainThread_;
    bool updateAvailable_;
};

}  // namespace mossle
