#pragma once
// PopupAcornDetailController: one acorn in detail: the oak it will become, the time left to hatch, and
// what the player can do with it: wait, open it early for beans (an acorn in a slot) or for a video (an
// acorn without a slot), throw it away (without a slot), or open it once hatched for a random reward.
//
// Rules:
// - Show(slotIndex) shows the acorn of a slot of the acorn store. The popup keeps the index and reads
//   the record from the state root at every step, so it never holds a record across frames.
//   ShowTemporary(acorn) shows an acorn that has no slot (the acorn bee's, when every open slot is busy):
//   the popup keeps its own copy, which is gone once the popup closes.
// - While the acorn hatches the popup counts down once a second on the unbiased clock (the clock ticks,
//   the time and the open-now price follow); at 0 the acorn is hatched and the popup shows its open
//   button. An acorn whose end passed a whole second before Show is hatched at once.
// - Opening: open-now pays the price shown (a shortage goes to the main scene driver's shop and the
//   acorn keeps hatching); the video counts toward the day's acorn videos as soon as it is asked for and
//   opens the acorn when it rewards. Either way the acorn is hatched at once, so a game closed during the
//   opening keeps a hatched acorn for what was paid. Opening blocks the screen, plays "Open" on the
//   acorn; its end (OnAnimOpenFinished) draws the reward, empties the record, counts the OpenAcorn
//   mission, credits the reward, shows the reward dialog (with the doubling offer when a video is
//   ready and the reward is not gold fish), closes this popup and runs onStatusChanged. Half a second
//   later the screen is unblocked and the icons fly from the dialog to the top bar. A second tap while
//   an opening runs does nothing, so nothing is paid or given twice.
// - Crediting: the kit's reward path (kit/rewards.h), with the dialog and the mask: hearts go to the
//   plant through the watering with the waterings they are worth (q hearts = q × the waterings of one
//   heart, the outfit's bonus included); everything else AddItem. The reward is credited in the frame
//   the acorn empties, so a game closed while the icons fly loses nothing; the icons show it. A
//   doubling credits the same again when its video rewards.
// - Throwing empties the record (a temporary acorn's own copy: no slot changes), closes the popup and
//   runs onStatusChanged. The close button and the back key close the popup and run nothing else.
// - A record that is missing or empty logs "Something Error Here!" and offers nothing to do.
// Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupAcornDetailController: txtInfo1 (in imgTitleRibbon), txtInfo2, btnClose,
// acorn (animAcorn: imgOak, imgOak1), btnOdds, hatchingInProgressContainer (countdownContainer with
// clockController/needle, txtCountdown and txtHatchingIn; btnSpeedUp with txtSpeedUpDiamond;
// btnSpeedUpWithVideo; btnThrow), hatchedContainer (txtReady, btnOpen). Button labels are the button's
// name + "Label" (txtSpeedUpTitle for btnSpeedUp, beside its price).

#include <string>

#include "kit/popup_base.h"
#include "oaks/acorn_state.h"
#include "platform/routine.h"
#include "records/shared_records.h"

namespace mossle {

class Button;
class ClockController;
class Image;
class Text;

class PopupAcornDetailController final : public ScenePopup<PopupAcornDetailController> {
public:
    static constexpr double kUnblockAfterReward = 0.5;
    static constexpr float kOpenSeconds = 1.1f;

    // Builds the popup on the Popups layer of the current scene, hidden; a second call answers the
    // scene's one.
    static PopupAcornDetailController* Create(Engine& engine);

    // Runs after the acorn was opened or thrown away (the main screen refreshes its slots).
    Action<> onStatusChanged;

    Ref<Animator> animAcorn;
    Ref<Image> imgOak, imgOak1;
    Ref<ClockController> clockController;
    Ref<Text> txtInfo1, txtInfo2, txtCountdown, txtSpeedUpDiamond;
    Ref<Node> hatchingInProgressContainer, countdownContainer, hatchedContainer;
    Ref<Button> btnSpeedUp, btnSpeedUpWithVideo, btnThrow, btnOpen, btnClose;
    bool isTemporaryAcorn = false;

    using ScenePopup::Show;
    // The acorn in slot `slotIndex` (0 to 3) of the acorn store.
    void Show(int slotIndex);
    // An acorn caught while every open slot was busy: it belongs to no slot and is gone once closed.
    void ShowTemporary(const AcornSlotData& acorn);
    // What the main screen hands its acorn slots: shows the slot; `statusChanged` runs after its acorn
    // was opened or thrown away.
    void Open(int slotIndex, Action<> statusChanged);

    // The acorn shown: the store's record of the slot, or the temporary acorn; none when there is none.
    AcornSlotData* data();

    void OnButtonOpenClick();
    void OnButtonOpenNowClick();
    void OnButtonOpenNowWithVideoClick();
    void OnButtonThrowClick();
    // What opening this kind of acorn gives, and which kind the acorn bee brings.
    void OnOddsClicked();
    // Closes the popup and runs nothing else; an opening under way gives nothing.
    void Close() override;
    // The end of the "Open" clip (its animation event).
    void OnAnimOpenFinished();

    void Refresh();

    // Hidden or gone in the middle of an opening (a scene left, say): the screen is not left blocked.
    void OnDisable() override;

    // The term of an acorn type's oak ("Acorn/CommonOak").
    static std::string OakNameTerm(AcornType type);

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void BuildAcorn(UiBuilder& card);
    void BuildHatching(UiBuilder& card);
    void BuildHatched(UiBuilder& card);
    void AddAcornClips();
    void ShowAcorn();
    void PlaceHatchingButtons();
    void StopCountdown();
    void OnCountdownEnded();
    Routine FinishHatching();
    double SecondsToHatch();
    bool IsHatching();
    void ShowTick(int64_t secondsLeft);
    void ShowTimeLeft(int timeLeft);
    void OnOpenVideoWatched(int shown);
    // Empties the acorn, counts the mission, draws and credits the reward and shows it.
    void GiveReward(AcornSlotData& acorn);
    void CloseAndReport();
    void StopOpening();
    DateTime UnbiasedNow() const;

    int slotIndex_ = -1;            // the slot shown; -1 for a temporary acorn
    AcornSlotData temporary_;       // the temporary acorn's own record
    int shownCount_ = 0;            // which showing a video's answer belongs to
    int shownPrice_ = 0;            // the open-now price on screen
    bool opening_ = false;          // from the open tap until the reward is given
    RoutineHandle finishing_;  // the steps after the countdown
    int ticks_ = 0;  // readings shown by the running countdown
    Ref<Text> txtHatchingIn_, txtReady_, txtSpeedUpTitle_, txtSpeedUpWithVideoTitle_, txtThrowTitle_, txtOpenTitle_;
};

}  // namespace mossle
