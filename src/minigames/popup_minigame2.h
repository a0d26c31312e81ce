#pragma once
// PopupMiniGame2Controller: the sliding fish. A fish slides back and forth along a bar with a target mark
// on it; the player presses Feed when the fish is over the mark. A hit counts and a shower of fish falls
// for the cat; a miss shows the fail mark. Every turn, hit or miss, the slide is faster (never below a
// second from end to end). Enough hits before the clock runs out win.
//
// Rules: a press is judged on the frame it arrives, from where the fish is drawn then; within 70 units of
// the mark is a hit. The winning hit ends the game at once, with no turn after it. The same fish never
// comes twice in a row. A miss costs no time. Shared rules of the mini-games: minigame_popup.h. Made by
// the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupMiniGame2Controller: the shared ones, fishBar (holding fishDestination and
// imgFishOnBar), imgFishOnHeaven, fishDropDestination, effectFishDisappear, imgFail, btnFeed.

#include <string>

#include "minigames/minigame_popup.h"
#include "minigames/minigame_settings.h"
#include "platform/tween/tween_handle.h"

namespace mossle {

class PopupMiniGame2Controller final : public MiniGamePopupController {
public:
    static constexpr float kHitReach = 70;           // units between the fish and the mark that still hit
    static constexpr Vec2 fishStartPosition{-462, 0};
    static constexpr Vec2 fishEndPosition{470, 0};
    static constexpr int kTargetFrom = -150, kTargetTo = 330;  // where the mark may stand (the top excluded)
    static constexpr int kShowerFish = 7;
    static constexpr double kNextTurn = 0.01;

    PopupMiniGame2Controller() : MiniGamePopupController(2, MissionType::PlayMiniGame2) {}

    static PopupMiniGame2Controller* Create(Engine& engine, MiniGame2Settings settings);

    MiniGame2Settings settings;

    Ref<Image> imgFishOnBar, imgFishOnHeaven, imgFail, effectFishDisappear;
    Ref<Node> fishDestination, fishDropDestination;
    Ref<Button> btnFeed;

    bool isRightAnswer = false;
    std::string previousSelectedFishName;
    float previousTimeFishBar = 0;  // seconds of this turn's slide from end to end
    TweenHandle fishTween;

    void OnFeedClicked();
    // How long the fail mark stays: the same every turn.
    float FailMarkSeconds() const;

protected:
    void Build(UiBuilder& ui) override;
    void OnStartGame() override;
    void OnStopped() override;

private:
    void FishGoingOnBar();
    Routine NextTurn();
    Routine ShowFailMark();
    void StartShower();
    void OnFallingFishGone(int shower);
    void ShowHitEffect(Vec2 at);

    RoutineHandle failMark_;
    int shower_ = 0;      // which shower falls: one of an earlier game leads nowhere
    int stillFalling_ = 0;
};

}  // namespace mossle
