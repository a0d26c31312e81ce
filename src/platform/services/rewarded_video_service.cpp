/*
 * Drives one rewarded video at a time through starting, loading and showing, held as flags that
 * Run advances with frame time or the Script calls change directly. Outcomes do not call listeners
 * on the spot: they go through Later into pending_, which the next Run empties. The presenter is
 * the exception and is told at once, from inside Show, EndShow and Run.
 */
#include "platform/services/rewarded_video_service.h"

#include <algorithm>
#include <cmath>

#include "platform/services/preference_store.h"

namespace mossle {

RewardedVideoService::RewardedVideoService(RewardedVideoSettings settings, PreferenceStore* prefs)
    : settings_(settings), prefs_(prefs) {}

void RewardedVideoService::Start(Callback onStarted) {
    if (started_ || starting_) return;
    starting_ = true;
    onStarted_ = std::move(onStarted);
}

void RewardedVideoService::SetLoadListeners(Callback onLoaded, Action<const std::string&> onFailed) {
    onLoaded_ = std::move(onLoaded);
    onFailedToLoad_ = std::move(onFailed);
}

void RewardedVideoService::Load() {
    if (!started_ || loaded_ || loading_) return;
    loading_ = true;
    loadLeft_ = settings_.loadSeconds;
    // A scripted load with no video on offer fails at once, though the listener still hears of it
    // from Run. Otherwise a scripted load stays pending until ScriptReady or ScriptNotReady.
    if (settings_.scripted && !scriptAvailable_) FinishLoad(false, "no video available");
}

void RewardedVideoService::FinishLoad(bool ok, const std::string& why) {
    loading_ = false;
    loaded_ = ok;
    // The load listeners are copied, not moved, because they serve every later load too.
    if (ok) Later(onLoaded_);
    else if (onFailedToLoad_) Later(std::function<void()>([cb = onFailedToLoad_, why] { cb(why); }));
}

bool RewardedVideoService::Show(Callback onReward, Callback onClosed) {
    if (!IsReady()) return false;
    loaded_ = false;  // a video plays once
    showing_ = true;
    showLeft_ = settings_.showSeconds;
    shownSeconds_ = SecondsLeft();
    onReward_ = std::move(onReward);
    onClosed_ = std::move(onClosed);
    if (presenter_) presenter_->OnVideoShown(shownSeconds_);
    return true;
}

int RewardedVideoService::SecondsLeft() const {
    // Part seconds round up, so 4.2 left reads as 5. The small subtraction absorbs floating-point
    // residue: 3.0000000001 reads as 3, not 4.
    return showing_ ? static_cast<int>(std::ceil(std::max(0.0, showLeft_) - 1e-9)) : 0;
}

void RewardedVideoService::EndShow(bool rewarded) {
    // A second end of the same show stops here, and since the flag drops before the presenter is
    // told, so does a PressClose made from OnVideoHidden.
    if (!showing_) return;
    showing_ = false;
    showLeft_ = 0;
    if (presenter_) presenter_->OnVideoHidden();
    // Queue order is what puts the reward ahead of the close. On an early close onReward_ is
    // simply dropped by the reset below.
    if (rewarded) Later(std::move(onReward_));
    Later(std::move(onClosed_));
    onReward_ = {};
    onClosed_ = {};
}

void RewardedVideoService::PressClose() { EndShow(false); }

void RewardedVideoService::SetConsent(const std::string& network, const std::string& value) {
    if (prefs_) prefs_->SetString(kConsentKeyPrefix + network, value);
    else consentWithoutStore_[network] = value;
}

std::string RewardedVideoService::Consent(const std::string& network) const {
    if (prefs_) return prefs_->GetString(kConsentKeyPrefix + network);
    auto it = consentWithoutStore_.find(network);
    return it == consentWithoutStore_.end() ? std::string() : it->second;
}

void RewardedVideoService::ScriptReady() {
    scriptAvailable_ = true;
    // This marks a video loaded and notifies the listener even when no Load is pending.
    if (started_ && !loaded_ && !showing_) FinishLoad(true);
}

void RewardedVideoService::ScriptNotReady() {
    scriptAvailable_ = false;
    loaded_ = false;
    if (loading_) FinishLoad(false, "no video available");
}

bool RewardedVideoService::ScriptReward() {
    if (!showing_) return false;
    EndShow(true);
    return true;
}

bool RewardedVideoService::ScriptClose() {
    if (!showing_) return false;
    EndShow(false);
    return true;
}

void RewardedVideoService::Run(Engine& engine) {
    // Callbacks queued by the last frame's events run first, outside the calls that caused them.
    std::vector<std::function<void()>> due;
    // Swapping first lets a callback call Load or Show safely: whatever that queues lands in the
    // emptied pending_ and waits for the next frame, leaving the list being walked unchanged.
    due.swap(pending_);
    for (auto& c : due) c();

    double dt = engine.time().unscaledDeltaTime;
    if (starting_) {
        starting_ = false;
        started_ = true;
        Later(std::move(onStarted_));
        onStarted_ = {};
    }
    // The countdown sits last in the condition, so loadLeft_ shrinks only during a timed load.
    if (loading_ && !settings_.scripted && (loadLeft_ -= dt) <= 0) FinishLoad(true);
    if (showing_ && !settings_.scripted) {
        showLeft_ -= dt;
        if (showLeft_ <= 0) {
            // The presenter hears only changes of the whole second: with 5 seconds and frames of
            // 0.25, 4.75 still reads 5 and the first call comes at 4.
            EndShow(true);
        } else if (int left = SecondsLeft(); left != shownSeconds_) {
            shownSeconds_ = left;
            if (presenter_) presenter_->OnSecondsLeft(left);
        }
    }
}

}  // namespace mossle
