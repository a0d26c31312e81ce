/*
 * Answers an update query from a flag fixed at construction, always marked as succeeded.
 */
#include "platform/services/store_update_service.h"

namespace mossle {

StoreUpdateService::StoreUpdateService(MainThreadDispatcher::Poster mainThread, bool updateAvailable)
    : mainThread_(std::move(mainThread)), updateAvailable_(updateAvailable) {}

void StoreUpdateService::RequestUpdateInfo(std::function<void(AppUpdateInfo)> done) {
    if (!done) return;
    AppUpdateInfo info{true, updateAvailable_ ? UpdateAvailability::UpdateAvailable
                                              : UpdateAvailability::UpdateNotAvailable};
    // The answer is captured by value because this call has returned by the time the dispatcher
    // runs it.
    mainThread_.Post([done = std::move(done), info] { done(info); });
}

}  // namespace mossle
