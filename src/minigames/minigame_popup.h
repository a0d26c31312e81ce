#pragma once
// MiniGamePopupController: what the three mini-game popups share: the game clock, the require count,
// the cat's face, the win popup and the lose notice with its replay, and how a play ends.
//
// Rules:
// - Open shows the popup (the back key runs Close, which is AutoClose), marks a mini-game as playing,
//   reports the game's mission and starts a game. StartGame starts a full game afresh (also the replay
//   after a loss: the play is not counted again).
// - The clock runs on the game clock (scaled time): it is drawn, then after 0.5 s it goes down a second
//   every second; at 0 the game is lost.
// - A game ends once: EndGame stops every routine of the popup, and from then on the game's input and
//   pending steps do nothing (isPlaying is false) until a new game starts. Won: the reward is drawn and
//   shown in the win popup, whose close closes the game. Lost: the notice offers a replay after a video;
//   "no" closes the game. When the notice is taken over by something else (the message that no video
//   is ready) and then goes away, the lose notice comes back, so a loss never leaves the player stuck.
// - AutoClose ends the play once (the cool-down starts, the count moves on, nothing is playing any
//   more), stops every routine and hides the popup; the back key, the win popup's OK and a declined
//   replay all come here.
// Subclasses build their parts and reset them in OnStartGame; they stop what is theirs in OnStopped.
// Main thread.
//
// Parts shared by name under the popup: panelBody, txtTitle, txtTime, timeSlider, txtRequire,
// requireSlider, ruradFaceAnim (face1, face2).

#include <string>

#include "events/mission_state.h"
#include "kit/popup_base.h"
#include "platform/routine.h"

namespace mossle {

class Animator;
class Image;
class PopupMiniGameWinController;
class Slider;
class Text;

class MiniGamePopupController : public PopupBaseController {
public:
    static constexpr int kTimePenalty = 5;       // seconds a wrong answer costs
    static constexpr double kClockStart = 0.5;   // seconds before the clock first moves

    Ref<PopupMiniGameWinController> popupMiniGameWinController;
    Ref<Text> txtTitle, txtTime, txtRequire;
    Ref<Slider> timeSlider, requireSlider;
    Ref<Animator> ruradFaceAnim;
    Ref<Node> face1, face2;

    int totalRightAnswer = 0;
    int timeLeft = 0;

    void StartGame();
    void EndGame(bool isWin);
    void AutoClose();
    void Close() override { AutoClose(); }

    // A game runs: it takes input.
    bool isPlaying() const { return phase_ == Phase::Playing; }
    bool isLost() const { return phase_ == Phase::Lost; }
    bool isWon() const { return phase_ == Phase::Won; }

protected:
    MiniGamePopupController(int game, MissionType mission) : game_(game), mission_(mission) { BuildOnFirstShow(); }

    // The authored rules every game has.
    void SetRules(int timeToPlay, int requireToPass, std::string iconRuradFaceWhenLose);

    // The card, the title and the clock, require and face parts; returns a builder for the card.
    UiBuilder BuildFrame(UiBuilder& ui, const std::string& titleTerm);

    void OnOpened() override;
    virtual void OnStartGame() = 0;
    // The game stopped (ended or closed): what is the game's own stops too.
    virtual void OnStopped() {}

    // "Time :   1:05" and the bar at timeLeft - 0.5.
    void DrawClock();
    // "Require : 7" and, with bar, the bar at totalRightAnswer - 0.5.
    void DrawRequire(bool bar);
    // A wrong answer: the clock loses the penalty, never below 0.
    void LoseTime();
    // One more right answer; true when that wins the game (which has then ended).
    bool CountRightAnswer();
    void ChangeFace();
    void PlayTapOnEgg() const;
    void PlayPopupClose() const;
    int requireToPass() const { return requireToPass_; }

    // A bar that shows a value (no finger moves it).
    static Ref<Slider> BuildBar(UiBuilder& ui, const std::string& name, Vec2 size, Color fill);

private:
    enum class Phase { Closed, Playing, Won, Lost };

    Routine GameClock();
    Routine WatchLoseNotice();
    void ShowLoseNotice();
    void OnReplayWatched();

    int game_;
    MissionType mission_;
    int timeToPlay_ = 60;
    int requireToPass_ = 10;
    std::string iconLose_;
    Phase phase_ = Phase::Closed;
    bool open_ = false;  // opened and not yet closed: the play has not ended
};

}  // namespace mossle
