#pragma once
// The process-wide objects of the main screen that start-up makes, in order: the player's display
// preferences (read and applied, so the first screen already shows the chosen text size), the video-ad manager,
// the analytics starter, the back-key service, the interaction mask, the notice and the reward dialog.
// Each survives scene loads; the dialogs and the mask start hidden on the Popups layer.

#include <string>
#include <vector>

#include "state/auto_load_singleton_objects.h"

namespace mossle {

std::vector<SingletonTemplate> SharedDialogsAndServices();

// What the start-up object makes, in order: the configuration read from `contentDir`, the application
// manager (which loads the state), then the shared dialogs and services above.
std::vector<SingletonTemplate> DefaultSingletonObjects(const std::string& contentDir);

}  // namespace mossle
