#pragma once
// The "sponsored break" the desktop shows in place of a rewarded video: a full-screen veil over the
// game with a countdown and a close button. It is a thin view of the RewardedVideoService: the service
// decides when it shows, how many seconds are left and what closing early means.

#include "platform/behaviour.h"
#include "platform/services/rewarded_video_service.h"

namespace mossle {

class Text;

class VideoOverlay final : public Behaviour, public RewardedVideoPresenter {
public:
    // Makes the overlay under the Overlay layer, hidden, and connects it to the service; its veil is
    // built when the first break shows.
    static VideoOverlay& Create(Engine& engine);

    void OnVideoShown(int secondsLeft) override;
    void OnSecondsLeft(int secondsLeft) override;
    void OnVideoHidden() override;
    void OnDestroy() override;
    void OnCloseClicked();

private:
    void EnsureBuilt();
    void Refresh(int secondsLeft);
    Ref<Node> veil_;
    Ref<Text> txtTitle_;
    Ref<Text> txtSecondsLeft_;
};

}  // namespace mossle
