/*
 * Lists the factories for the main screen's shared objects; nothing is created until the caller
 * runs an entry with an engine.
 */
#include "mainscreen/shared_services.h"

#include "mainscreen/analytics_starter.h"
#include "mainscreen/block_interaction_mask.h"
#include "mainscreen/popup_notice.h"
#include "mainscreen/popup_reward.h"
#include "mainscreen/press_back_key.h"
#include "mainscreen/video_ad_manager.h"
#include "platform/node.h"

namespace mossle {

// The back-key service has no Create function, so its entry makes the node and adds the component
// itself.
std::vector<SingletonTemplate> SharedDialogsAndServices() {
    return {
        [](Engine& e) { VideoAdManager::Create(e); },
        [](Engine& e) { AnalyticsStarter::Create(e); },
        [](Engine& e) { e.CreateNode(Layer::World, "PressBackKeyController").AddComponent<PressBackKeyController>(); },
        [](Engine& e) { BlockInteractionMaskController::Create(e); },
        [](Engine& e) { PopupNoticeController::Create(e); },
        [](Engine& e) { PopupRewardController::Create(e); },
    };
}

}  // namespace mossle
