/*
 * Lists, as functions that take an engine, the objects start-up has to create. The shared entries
 * make nothing until a caller runs them, and DefaultSingletonObjects appends them behind the
 * configuration and the application manager.
 */
#include "kit/shared_services.h"

#include "kit/analytics_starter.h"
#include "kit/block_interaction_mask.h"
#include "kit/display_preferences.h"
#include "kit/popup_notice.h"
#include "kit/popup_reward.h"
#include "kit/press_back_key.h"
#include "kit/video_ad_manager.h"
#include "platform/node.h"
#include "state/game_scenes.h"

namespace mossle {

std::vector<SingletonTemplate> SharedDialogsAndServices() {
    // The lambdas capture nothing, so each depends only on the engine it is given.
    return {
        [](Engine& e) { DisplayPreferences::Of(e).Load(); },
        [](Engine& e) { VideoAdManager::Create(e); },
        [](Engine& e) { AnalyticsStarter::Create(e); },
        [](Engine& e) { e.CreateNode(Layer::World, "PressBackKeyController").AddComponent<PressBackKeyController>(); },
        [](Engine& e) { BlockInteractionMaskController::Create(e); },
        [](Engine& e) { PopupNoticeController::Create(e); },
        [](Engine& e) { PopupRewardController::Create(e); },
    };
}

std::vector<SingletonTemplate> DefaultSingletonObjects(const std::string& contentDir) {
    std::vector<SingletonTemplate> templates{GameInformationTemplate(contentDir), ApplicationManagerTemplate()};
    // The returned vector lives until the loop ends, so its entries can be moved out.
    for (auto& shared : SharedDialogsAndServices()) templates.push_back(std::move(shared));
    return templates;
}

}  // namespace mossle
