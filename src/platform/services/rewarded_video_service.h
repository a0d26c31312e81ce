#pragma once
// The rewarded video of a desktop: a full-screen "sponsored break" that counts down and then rewards.
//
// Rules: Start() brings the service up (it reports so on the next frame). Load() asks for a video;
// in timed mode it is ready after the configured load time, in scripted mode when the driver says
// "ready". Show(onReward, onClosed) plays the ready video: the overlay counts down the show time and
// the reward is earned only when it reaches zero; then the video closes. Closing early (the overlay's
// close button, or the driver's "close") earns nothing and only closes. A video plays once; after it
// the service is not ready until the next load. In scripted mode nothing counts down: the driver
// decides "reward" (earned, then closed) or "close" (closed early), and "notready" drops the loaded
// video and makes loads fail until "ready". Every callback runs on the main thread, in the Late phase
// of the frame after the event, never inside the call that caused it; onReward always runs before
// onClosed. Callbacks are Actions bound to their owner: a screen gone by then hears nothing. Main thread only. Time is the engine's unscaled frame time. Consent answers are kept in
// the preference store.
//
// The overlay view is thin: it is told through a RewardedVideoPresenter when to show, how many whole
// seconds are left and when to hide, and it calls PressClose() from its close button. The presenter
// is not owned: a view that dies first must SetPresenter(nullptr).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/callback.h"
#include "platform/engine.h"

namespace mossle {

class PreferenceStore;

class RewardedVideoPresenter {
public:
    virtual ~RewardedVideoPresenter() = default;
    virtual void OnVideoShown(int secondsLeft) = 0;
    virtual void OnSecondsLeft(int secondsLeft) = 0;
    virtual void OnVideoHidden() = 0;
};

struct RewardedVideoSettings {
    bool scripted = false;     // headless runs and tests: the driver decides
    double loadSeconds = 3.0;  // timed mode: how long a load takes
    double showSeconds = 5.0;  // the countdown of the sponsored break
};

class RewardedVideoService final : public EngineSystem {
public:
    using Callback = Action<>;
    static constexpr const char* kConsentKeyPrefix = "ads.consent.";

    RewardedVideoService(RewardedVideoSettings settings, PreferenceStore* prefs = nullptr);

    void Start(Callback onStarted = {});
    bool isStarted() const { return started_; }
    // Asks for a video when started and none is loaded or loading.
    void Load();
    void SetLoadListeners(Callback onLoaded, Action<const std::string&> onFailedToLoad);
    bool IsReady() const { return started_ && loaded_ && !showing_; }
    bool isLoading() const { return loading_; }

    // False (and nothing shown, no callback) when no video is ready.
    bool Show(Callback onReward, Callback onClosed);
    bool isShowing() const { return showing_; }
    int SecondsLeft() const;
    void PressClose();

    void SetPresenter(RewardedVideoPresenter* presenter) { presenter_ = presenter; }

    // What the player's consent is, per mediation network ("1", "granted"...). Empty when never set.
    void SetConsent(const std::string& network, const std::string& value);
    std::string Consent(const std::string& network) const;

    // The driver's verbs in scripted mode ("ads ready|notready|reward|close"). The last two return
    // false when no video is showing.
    void ScriptReady();
    void ScriptNotReady();
    bool ScriptReward();
    bool ScriptClose();
    bool scripted() const { return settings_.scripted; }

    Phase phase() const override { return Phase::Late; }
    void Run(Engine& engine) override;

private:
    void FinishLoad(bool ok, const std::string& why = {});
    void EndShow(bool rewarded);
    void Later(std::function<void()> c) { if (c) pending_.push_back(std::move(c)); }
    void Later(Callback c) { if (c) pending_.push_back([c = std::move(c)] { c(); }); }

    RewardedVideoSettings settings_;
    PreferenceStore* prefs_;
    std::map<std::string, std::string> consentWithoutStore_;
    RewardedVideoPresenter* presenter_ = nullptr;

    bool starting_ = false;
    bool started_ = false;
    Callback onStarted_;
    bool loading_ = false;
    bool loaded_ = false;
    double loadLeft_ = 0;
    bool scriptAvailable_ = true;
    Callback onLoaded_;
    Action<const std::string&> onFailedToLoad_;

    bool showing_ = false;
    double showLeft_ = 0;
    int shownSeconds_ = 0;
    Callback onReward_, onClosed_;
    std::vector<std::function<void()>> pending_;  // the Actions inside still check their owners when run
};

}  // namespace mossle
