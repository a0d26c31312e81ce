#include "kit/press_back_key.h"

#include <algorithm>
#include <exception>
#include <string>

#include "kit/block_interaction_mask.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/services/rewarded_video_service.h"

namespace mossle {

PressBackKeyController* PressBackKeyController::ins() { return Instance(); }

void PressBackKeyController::Awake() { ClaimInstance(); }

void PressBackKeyController::OnDestroy() { ReleaseInstance(); }

// The pause routine stops with the node; the next key must not wait for it forever.
void PressBackKeyController::OnDisable() { canPressButtonEscape = true; }

void PressBackKeyController::RegisterNewCallback(Action<> action) { onKeyBackClicked.push_back(std::move(action)); }

void PressBackKeyController::RemoveCurrentCallback(const Action<>& callBack) {
    auto it = std::find(onKeyBackClicked.begin(), onKeyBackClicked.end(), callBack);
    if (it != onKeyBackClicked.end()) onKeyBackClicked.erase(it);
}

void PressBackKeyController::ClearAllCallback() { onKeyBackClicked.clear(); }

void PressBackKeyController::Update() {
    if (!canPressButtonEscape || !enableCheckBackKey) return;
    if (isTutorialRunning && isTutorialRunning()) return;
    if (IsWaiting()) return;
    auto* input = engine().TryGet<Input>();
    if (!input || !input->backPressed()) return;
    // A screen destroyed without closing left an action that can no longer close anything.
    std::erase_if(onKeyBackClicked, [](const Action<>& a) { return !a.IsAlive(); });
    if (onKeyBackClicked.empty()) return;

    canPressButtonEscape = false;
    Action<> last = onKeyBackClicked.back();
    std::string failure;
    try {
        last();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "the close action failed";
    }
    if (!failure.empty()) {
        engine().log().Error(engine().activeSceneName() + ": " + failure);
        auto it = std::find(onKeyBackClicked.rbegin(), onKeyBackClicked.rend(), last);
        if (it != onKeyBackClicked.rend()) onKeyBackClicked.erase(std::next(it).base());
    }
    StartRoutine(PauseAfterKey(), "PauseAfterKey");
}

// While the game waits behind the mask, or a video is on screen, the popup under it stays as it is: the
// key would otherwise close the dialog whose answer is on its way.
bool PressBackKeyController::IsWaiting() const {
    if (auto* mask = BlockInteractionMaskController::instance(); mask && mask->isShowing()) return true;
    auto* video = engine().TryGet<RewardedVideoService>();
    return video && video->isShowing();
}

Routine PressBackKeyController::PauseAfterKey() {
    co_await WaitRealSeconds(kPauseAfterKey);
    canPressButtonEscape = true;
}

}  // namespace mossle
