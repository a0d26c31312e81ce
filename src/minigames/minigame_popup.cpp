/*
 * Runs one timed play of a mini-game popup, from opening through win, loss and replay to closing.
 * OnOpened marks the play and calls StartGame, which resets the figures and starts GameClock; the
 * game then ends through CountRightAnswer or the clock, both by way of EndGame. A win leads to the
 * reward popup and a loss to the notice, and each leads on to AutoClose or, after a loss, back to
 * StartGame. phase_ tells how the current game stands, while open_ spans the whole play, replays
 * included.
 */
#include "minigames/minigame_popup.h"

#include <algorithm>

#include "kit/hub_listeners.h"
#include "kit/popup_notice.h"
#include "kit/time_texts.h"
#include "minigames/minigame_state.h"
#include "minigames/popup_minigame_win.h"
#include "platform/animator.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1080, 1800};
constexpr Color kBarTrack{0.87f, 0.8f, 0.7f, 1};
constexpr Color kClockFill{0.45f, 0.66f, 0.86f, 1};
constexpr Color kRequireFill{0.45f, 0.74f, 0.45f, 1};
constexpr float kFaceChange = 0.35f;
}  // namespace

void MiniGamePopupController::SetRules(int timeToPlay, int requireToPass, std::string iconRuradFaceWhenLose) {
    // A time of 0 is allowed and loses right after the clock's opening delay. At least one answer
    // is required, which keeps the require bar's maximum above 0.
    timeToPlay_ = std::max(0, timeToPlay);
    requireToPass_ = std::max(1, requireToPass);
    iconLose_ = std::move(iconRuradFaceWhenLose);
}

Ref<Slider> MiniGamePopupController::BuildBar(UiBuilder& ui, const std::string& name, Vec2 size, Color fill) {
    auto track = ui.Image(name, "shape:bar,w=420,h=32", size, kBarTrack);
    track->raycastTarget = false;
    UiBuilder in = ui.In(track);
    auto fillPart = in.Image("Fill", "shape:bar,w=64,h=32", {100, 100}, fill).Stretch();
    fillPart->type = ImageType::Sliced;
    fillPart->raycastTarget = false;
    auto& slider = track.node().AddComponent<Slider>();
    // The bar only displays a value. White as the disabled colour keeps the fill's own colour from
    // being tinted.
    slider.interactable = false;
    slider.fillRect = &fillPart.node();
    slider.colors.disabledColor = Color::White();
    return &slider;
}

UiBuilder MiniGamePopupController::BuildFrame(UiBuilder& ui, const std::string& titleTerm) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    if (txtTitle) txtTitle->text = Term(titleTerm);

    // The clock and what is still required, each a line over its bar, on either side of the cat.
    auto time = card.Text("txtTime", "", 44, ui_look::kInk, TextAnchor::MiddleLeft).Size({380, 70}).Anchor({0, 1}).At({50, -150});
    time->ShrinkToFit(26, 44);
    txtTime = time;
    timeSlider = BuildBar(card, "timeSlider", {380, 44}, kClockFill);
    timeSlider->node().SetAnchors({0, 1}, {0, 1});
    timeSlider->node().SetPivot({0, 1});
    timeSlider->node().SetAnchoredPosition({50, -226});

    auto require = card.Text("txtRequire", "", 44, ui_look::kInk, TextAnchor::MiddleRight).Size({380, 70}).Anchor({1, 1}).At({-50, -150});
    require->ShrinkToFit(26, 44);
    txtRequire = require;
    requireSlider = BuildBar(card, "requireSlider", {380, 44}, kRequireFill);
    requireSlider->node().SetAnchors({1, 1}, {1, 1});
    requireSlider->node().SetPivot({1, 1});
    requireSlider->node().SetAnchoredPosition({-50, -226});

    // The cat watches the game: one face while it goes on, the other for a moment at each answer.
    auto face = card.Group("ruradFaceAnim", {200, 200}).Anchor({0.5f, 1}).At({0, -140});
    UiBuilder faces = card.In(face);
    face1 = &faces.Image("face1", "emoji:😺", {190, 190}).node();
    face2 = &faces.Image("face2", "emoji:😸", {190, 190}).node();
    face2->SetActive(false);
    auto& anim = face.node().AddComponent<Animator>();
    anim.AddTrigger("ChangeIcon");
    anim.AddState("Idle", AnimationClip(0.1f, true));
    anim.AddState("ChangeIcon", AnimationClip(kFaceChange, false, [](TweenSequence& clip, Node& node) {
                      // A punch cut short by the next answer may leave the node at an odd scale,
                      // so each one begins from full size.
                      node.SetLocalScale({1, 1, 1});
                      clip.Insert(0, Tweens::PunchScale(node, {0.18f, 0.18f, 0}, kFaceChange, 6));
                  }));
    // AllowSelf lets a quick second answer restart the clip while the first is still playing.
    anim.AddAnyStateTransition("ChangeIcon").OnTrigger("ChangeIcon").AllowSelf();
    anim.AddTransition("ChangeIcon", "Idle").AfterExitTime();
    ruradFaceAnim = &anim;
    return card;
}

void MiniGamePopupController::OnOpened() {
    open_ = true;
    // WelcomeBackWatch reads this flag and keeps its popup back while it is set. It stays set
    // through a loss and a replay, until AutoClose clears it.
    DataManager::isPlayingMiniGame() = true;
    DataManager& state = DataManager::Instance();
    if (state.missionData) state.missionData->AddValueToMission(mission_, 1);
    StartGame();
}

void MiniGamePopupController::StartGame() {
    // A replay comes here with the previous loss's WatchLoseNotice possibly still waiting; it must
    // stop before the new game begins.
    StopAllRoutines();
    phase_ = Phase::Playing;
    timeLeft = timeToPlay_;
    totalRightAnswer = 0;
    if (timeSlider) {
        timeSlider->maxValue = static_cast<float>(timeToPlay_);
        timeSlider->SetValueWithoutNotify(static_cast<float>(timeToPlay_));
    }
    if (txtTime) txtTime->text = Term("UI/time") + " :   " + TimeText(TimeStyle::Clock, timeLeft);
    if (requireSlider) {
        requireSlider->maxValue = static_cast<float>(requireToPass_);
        requireSlider->SetValueWithoutNotify(0);
    }
    DrawRequire(false);
    OnStartGame();
    // OnStartGame may already have ended or closed the game; the clock must not start then.
    if (isPlaying()) StartRoutine(GameClock(), "GameClock");
}

void MiniGamePopupController::DrawClock() {
    if (txtTime) txtTime->text = Term("UI/time") + " :   " + TimeText(TimeStyle::Clock, timeLeft);
    // The bar runs half a second below the text: with 60 seconds left it stands at 59.5.
    if (timeSlider) timeSlider->SetValueWithoutNotify(static_cast<float>(timeLeft) - 0.5f);
}

void MiniGamePopupController::DrawRequire(bool bar) {
    // With 10 required and 3 right the text says 7 and the bar, when asked for, stands at 2.5. The
    // text stops at 0.
    if (txtRequire) txtRequire->text = Term("UI/require") + " : " + std::to_string(std::max(0, requireToPass_ - totalRightAnswer));
    if (bar && requireSlider) requireSlider->SetValueWithoutNotify(static_cast<float>(totalRightAnswer) - 0.5f);
}

void MiniGamePopupController::LoseTime() {
    // With 3 seconds left the penalty gives 0, not -2. The game is not ended here: GameClock
    // notices after its current one-second wait, and until then a right answer can still win.
    timeLeft = std::max(0, timeLeft - kTimePenalty);
    DrawClock();
}

bool MiniGamePopupController::CountRightAnswer() {
    ++totalRightAnswer;
    DrawRequire(false);
    // With 10 required, the ninth answer moves the bar to 8.5 and returns false; the tenth shows 0
    // in the text, leaves the bar where it was and wins.
    if (totalRightAnswer < requireToPass_) {
        DrawRequire(true);
        return false;
    }
    EndGame(true);
    return true;
}

void MiniGamePopupController::ChangeFace() {
    if (ruradFaceAnim) ruradFaceAnim->SetTrigger("ChangeIcon");
}

void MiniGamePopupController::PlayTapOnEgg() const {
    if (auto* info = GameInformation::Instance()) PlaySoundNamed(info->soundCollection.tapOnEgg);
}

void MiniGamePopupController::PlayPopupClose() const {
    if (auto* info = GameInformation::Instance()) PlaySoundNamed(info->soundCollection.popupClose);
}

Routine MiniGamePopupController::GameClock() {
    DrawClock();
    co_await WaitSeconds(kClockStart);
    while (true) {
        if (timeLeft <= 0) {
            EndGame(false);
            co_return;
        }
        co_await WaitSeconds(1);
        --timeLeft;
        // LoseTime may have brought the time to 0 during the wait, which makes it -1 here; that is
        // not drawn, and the check above then ends the game. Without penalties a 60-second game is
        // lost after 60.5 seconds.
        if (timeLeft >= 0) DrawClock();
    }
}

void MiniGamePopupController::EndGame(bool isWin) {
    if (!isPlaying()) return;  // a game ends once, however many taps or steps arrive in its last frame
    phase_ = isWin ? Phase::Won : Phase::Lost;
    // The phase has changed already, so OnStopped sees isPlaying as false. Stopping must come
    // before ShowLoseNotice, or the watcher started there would be stopped with the rest.
    StopAllRoutines();
    OnStopped();
    if (isWin) {
        const ItemData reward = MiniGameData::PickReward();
        PlayTapOnEgg();
        if (popupMiniGameWinController) {
            popupMiniGameWinController->onCloseClicked = Bind(this, &MiniGamePopupController::AutoClose);
            popupMiniGameWinController->Show(reward.quantity, reward.type);
        }
        return;
    }
    ShowLoseNotice();
}

void MiniGamePopupController::ShowLoseNotice() {
    auto* notice = PopupNoticeController::instance();
    if (!notice) {
        AutoClose();  // nothing to ask with: the loss closes the game
        return;
    }
    notice->ShowWithVideo("", Term("UI/youFail") + "\n" + Term("UI/howAboutTryAgain"), Term("UI/tryAgain"), Term("UI/no"),
                          Bind(this, &MiniGamePopupController::OnReplayWatched),
                          Bind(this, &MiniGamePopupController::AutoClose), iconLose_);
    StartRoutine(WatchLoseNotice(), "WatchLoseNotice");
}

// The notice answers the lose question by replaying or closing the game; when it goes away with the
// game still lost, something else took it over, and the question comes back.
Routine MiniGamePopupController::WatchLoseNotice() {
    co_await NextFrame();
    co_await WaitWhile([] { return PopupNoticeController::isShowing(); });
    // A replay has set the phase to Playing and a refusal has cleared open_, so neither asks
    // again. Asking again starts a fresh watcher, and this one ends.
    if (isLost() && open_) ShowLoseNotice();
}

void MiniGamePopupController::OnReplayWatched() {
    // An answer arriving after the popup closed, or once a new game runs, must not restart
    // anything.
    if (!open_ || !isLost()) return;
    StartGame();
}

void MiniGamePopupController::AutoClose() {
    if (!open_) return;  // the play ends once
    // Cleared first, so a second call during the steps below returns at once.
    open_ = false;
    phase_ = Phase::Closed;
    StopAllRoutines();
    // After a won or lost game this is the second call, since EndGame made the first; overrides
    // must bear being called twice.
    OnStopped();
    if (DataManager::HasInstance()) {
        DataManager& state = DataManager::Instance();
        if (!state.miniGameData) state.miniGameData.emplace();
        // The play is recorded here and not in EndGame, so a loss with its replays counts as one
        // play. It comes before badgesChanged, so listeners find the new cool-down.
        state.miniGameData->EndPlay(game_);
    }
    DataManager::isPlayingMiniGame() = false;
    HubListeners::Of(engine()).badgesChanged.Invoke();
    // The base class is named because a plain Close() would come back to AutoClose, return at the
    // open_ check and leave the popup up.
    PopupBaseController::Close();
}

}  // namespace mossle
