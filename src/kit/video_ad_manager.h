#pragma once
// VideoAdManager: the one gateway of the game to the rewarded-video service. It starts the service
// (with the players' consent settings), keeps one video loaded, plays it on request and calls the
// requester back when the viewer has earned the reward.
//
//   if (VideoAdManager::Instance()->IsRewardedVideoReady()) ...enable the video button...
//   VideoAdManager::Instance()->ShowRewardedVideo(Bind(this, &PopupAcornController::OnVideoWatched));
//
// Rules: ShowRewardedVideo keeps one pending request: a second request before the first reward
// replaces the first, whose callback never runs. When no video is ready it shows the notice
// "UI/Video has not ready yet!" (replacing whatever the notice showed) and returns false; the callback
// is kept but never run for that request. The reward callback runs once, on the main thread, when the
// viewer earns the reward; nothing is reported for a video closed early, failed or missing, except to
// the optional onClosed of the request, which runs when that video closes, rewarded or not (after the
// reward), so a caller can take down what it put up while waiting. After each close a new video is
// asked for, and a loading routine asks every 30 s (the first time 2 s after the start) when none is
// loaded. The service's reports may come from any thread: they are brought to the main thread (at once
// when they already are on it, else through the main-thread dispatcher) before the game is touched.
// Callbacks are Actions bound to their owners: a requester gone by then hears nothing. One manager per
// game, made at start-up and kept across scene loads; a second one destroys itself.

#include <functional>
#include <string>
#include <thread>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/instance_registry.h"

namespace mossle {

class Engine;
class RewardedVideoService;

class VideoAdManager final : public Behaviour, public SingleInstance<VideoAdManager, InstanceScope::Game> {
public:
    static constexpr double kFirstLoadDelay = 2;
    static constexpr double kLoadCheckInterval = 30;
    // The consent given to the mediation networks behind the service (the player is not asked).
    static constexpr const char* kConsentTextNetwork = "mediationA";
    static constexpr const char* kConsentGrantedNetworks[] = {"mediationB", "mediationC", "mediationD"};

    // None when a manager exists already (this one is gone).
    static VideoAdManager* Create(Engine& engine);
    using SingleInstance::Instance;

    // Identifiers at the video service, per platform (settings; the desktop's service needs none).
    std::string androidAppId, iosAppId;
    std::string androidRewardedUnitId, iosRewardedUnitId;

    bool isInitialized = false;
    RewardedVideoService* rewardBasedVideo = nullptr;  // the engine's service, once started
    Action<> onAdRewarded2;

    // True when the video started; false when none was ready (the notice says so).
    bool ShowRewardedVideo(Action<> onAdRewarded, Action<> onClosed = {});
    bool IsRewardedVideoReady() const;
    void LoadAdIfNeeded();

    // The service's reports; any thread.
    void HandleAdsStarted();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

    void Awake() override;
    void OnDestroy() override;

private:
    void StartAds();
    void OnAdsStarted();
    void OnRewarded();
    void OnClosed();
    Routine LoadingRoutine();
    // Runs `work` on the main thread: now when called there, else at the next frame.
    void OnMainThread(void (VideoAdManager::*work)());

    Action<> onAdClosed_;
    std::thread::id mainThread_;
    MainThreadDispatcher::Poster poster_;
    Ref<VideoAdManager> self_;  // what a report from another thread checks on the main thread
};

}  // namespace mossle
