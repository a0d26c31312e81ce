/*
 * Takes a rewarded video from the service's start to its close. Awake claims the single instance
 * and starts the service; once the start is reported, OnAdsStarted sets the load listeners and
 * begins the loading routine. ShowRewardedVideo stores the requester's actions and plays, and the
 * reward and close reports reach OnRewarded and OnClosed through OnMainThread. Until the start is
 * reported, isInitialized and rewardBasedVideo hold back loading and showing.
 */
#include "kit/video_ad_manager.h"

#include "kit/popup_notice.h"
#include "platform/routine.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/services/rewarded_video_service.h"

namespace mossle {

VideoAdManager* VideoAdManager::Create(Engine& engine) {
    // Held by a Ref because a second manager's node may be going once the component is added; the
    // manager's address is handed out only if the node is still there.
    Ref<Node> node = &engine.CreateNode(Layer::World, "VideoAdManager");
    auto& manager = node->AddComponent<VideoAdManager>();
    return node && !node->IsDestroying() ? &manager : nullptr;  // a second one is gone already, or going
}

void VideoAdManager::Awake() {
    // A manager that loses the claim stops here, so the service is not started a second time.
    if (!ClaimInstance()) return;
    mainThread_ = std::this_thread::get_id();
    // The poster and the self reference are taken now, so that a report from another thread needs
    // no engine lookup.
    if (auto* dispatcher = engine().TryGet<MainThreadDispatcher>()) poster_ = dispatcher->poster();
    self_ = this;
    StartAds();
}

void VideoAdManager::OnDestroy() { ReleaseInstance(); }

void VideoAdManager::StartAds() {
    auto* video = engine().TryGet<RewardedVideoService>();
    if (!video) {
        engine().log().Error("VideoAdManager: no rewarded-video service; videos stay unavailable");
        return;
    }
    // The consent the mediation networks are told about, as the game ships it.
    video->SetConsent(std::string(kConsentTextNetwork) + ".privacyRegulationApplies", "false");
    video->SetConsent(kConsentTextNetwork, "1");
    for (const char* network : kConsentGrantedNetworks) video->SetConsent(network, "granted");
    // Comes after the consent calls, so the settings are handed over before the service starts.
    video->Start(Bind(this, &VideoAdManager::HandleAdsStarted));
}

void VideoAdManager::OnAdsStarted() {
    auto* video = engine().TryGet<RewardedVideoService>();
    if (!video) return;
    isInitialized = true;
    rewardBasedVideo = video;
    video->SetLoadListeners(Bind(this, &VideoAdManager::HandleRewardBasedVideoLoaded),
                            Bind(this, &VideoAdManager::HandleRewardBasedVideoFailedToLoad));
    StartRoutine(LoadingRoutine(), "LoadingRoutine");
}

Routine VideoAdManager::LoadingRoutine() {
    co_await WaitRealSeconds(kFirstLoadDelay);
    while (true) {
        // Runs about 2, 32 and 62 seconds after the reported start, and so on; a check that finds
        // a video loaded asks for nothing.
        LoadAdIfNeeded();
        co_await WaitRealSeconds(kLoadCheckInterval);
    }
}

bool VideoAdManager::IsRewardedVideoReady() const {
    return isInitialized && rewardBasedVideo && rewardBasedVideo->IsReady();
}

void VideoAdManager::LoadAdIfNeeded() {
    // Can be called at any point on the main thread: before the start is reported, or while a
    // loaded video waits, it returns without a request.
    if (!isInitialized || !rewardBasedVideo || rewardBasedVideo->IsReady()) return;
    rewardBasedVideo->Load();
}

bool VideoAdManager::ShowRewardedVideo(Action<> onAdRewarded, Action<> onClosed) {
    onAdRewarded2 = std::move(onAdRewarded);
    if (!IsRewardedVideoReady()) {
        auto* words = engine().TryGet<Localization>();
        // Without a Localization service the terms themselves are shown.
        auto term = [words](const char* t) { return words ? words->Translate(t) : std::string(t); };
        if (auto* notice = PopupNoticeController::instance())
            notice->Show(term("UI/Error"), term("UI/Video has not ready yet!"), term("UI/OKAY"));
        else engine().log().Error("VideoAdManager: no video ready, and no notice to say so");
        return false;
    }
    // The closing belongs to the video that plays; a refused request leaves the one on screen its own.
    onAdClosed_ = std::move(onClosed);
    return rewardBasedVideo->Show(Bind(this, &VideoAdManager::HandleRewardBasedVideoRewarded),
                                  Bind(this, &VideoAdManager::HandleRewardBasedVideoClosed));
}

// ---- the service's reports ----------------------------------------------------------------------------

void VideoAdManager::OnMainThread(void (VideoAdManager::*work)()) {
    if (std::this_thread::get_id() == mainThread_) {
        (this->*work)();
        return;
    }
    // The posted work holds a Ref instead of a bare `this`: if the manager is gone when the work
    // runs, get() gives null and the report is dropped.
    Ref<VideoAdManager> self = self_;
    poster_.Post([self, work] {
        if (VideoAdManager* manager = self.get()) (manager->*work)();
    });
}

void VideoAdManager::HandleAdsStarted() { OnMainThread(&VideoAdManager::OnAdsStarted); }
void VideoAdManager::HandleRewardBasedVideoRewarded() { OnMainThread(&VideoAdManager::OnRewarded); }
void VideoAdManager::HandleRewardBasedVideoClosed() { OnMainThread(&VideoAdManager::OnClosed); }
void VideoAdManager::HandleRewardBasedVideoLoaded() {
    if (std::this_thread::get_id() != mainThread_) return;  // only a note: readiness is asked of the service
    engine().log().Info("VideoAdManager: a video is ready");
}
void VideoAdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    if (std::this_thread::get_id() != mainThread_) return;  // only a note; the loading routine asks again
    engine().log().Info("VideoAdManager: no video loaded (" + message + ")");
}

void VideoAdManager::OnRewarded() {
    // Taken out and cleared before the call, so a request made inside the callback can store its
    // own action without losing it, and a repeated report does not pay twice.
    Action<> rewarded = std::move(onAdRewarded2);
    onAdRewarded2 = {};
    rewarded();
}

void VideoAdManager::OnClosed() {
    // Taken out first for the same reason as the reward. The next load is asked for before the
    // callback, so it does not depend on what the requester does there.
    Action<> closed = std::move(onAdClosed_);
    onAdClosed_ = {};
    LoadAdIfNeeded();
    closed();
}

}  // namespace mossle
