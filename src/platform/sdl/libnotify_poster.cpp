/*
 * Sends desktop notifications through libnotify, starting the library on first use and giving up
 * for good after any failure.
 */
#include "platform/sdl/libnotify_poster.h"

#include <libnotify/notify.h>

namespace mossle {

LibnotifyPoster::~LibnotifyPoster() {
    if (initialized_) notify_uninit();
}

bool LibnotifyPoster::Post(const std::string& title, const std::string& body) {
    if (broken_) return false;
    if (!initialized_) {
        // The assignment yields true, so this returns false; initialized_ stays false and the
        // destructor skips notify_uninit.
        if (!notify_init(appName_.c_str())) return !(broken_ = true);
        initialized_ = true;
    }
    NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(n));
    if (!shown) broken_ = true;
    return shown;
}

}  // namespace mossle
