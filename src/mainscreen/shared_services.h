#pragma once
// The process-wide objects of the main screen that start-up makes, in order: the video-ad manager,
// the analytics starter, the back-key service, the interaction mask, the notice and the reward dialog.
// Each survives scene loads; the dialogs and the mask start hidden on the Popups layer.

#include <vector>

#include "state/auto_load_singleton_objects.h"

namespace mossle {

std::vector<SingletonTemplate> SharedDialogsAndServices();

}  // namespace mossle
