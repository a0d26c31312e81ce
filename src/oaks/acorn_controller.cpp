/*
 * Draws one acorn slot and follows its hatching to the end. SetData is the single entry point: it
 * stops whatever ran for the previous slot, reads the record through data() and sets the lock,
 * picture, glow and animation from its status. For a hatching slot it also starts a countdown,
 * whose end runs FinishHatching; that brings the store up to date, calls SetData again and then
 * tells the owner through onFinishCountdown.
 */
#include "oaks/acorn_controller.h"

#include "kit/countdown.h"
#include "kit/time_texts.h"
#include "platform/node.h"
#include "platform/services/clocks.h"
#include "platform/text_format.h"
#include "platform/tween/tweens.h"
#include "state/data_manager.h"

namespace mossle {

// Null before the first SetData (the index is still -1), for an index outside 0 to 3, and when
// there is no DataManager, which is tested first so that this never asks for a missing one.
AcornSlotData* AcornController::data() const {
    if (slotIndex_ < 0 || slotIndex_ > 3 || !DataManager::HasInstance()) return nullptr;
    return DataManager::Instance().acornStoreData.slots()[slotIndex_];
}

void AcornController::SetData(int slotIndex) {
    slotIndex_ = slotIndex;
    // Both are stopped before the record is looked at, so a countdown or finishing step of the
    // slot shown before cannot act on the new one.
    CountdownTimer::On(*this).Stop();
    StopRoutine(finishing_);
    AcornSlotData* slot = data();
    if (!slot) return;
    // Hidden in every state; ShowCountdown turns it on again when there is time left to show.
    if (txtCountdown) txtCountdown->node().SetActive(false);
    const bool ready = slot->isUnlocked && slot->status == AcornStatus::Hatched;
    if (readyGlow) readyGlow->node().SetActive(ready);
    if (readyMark) readyMark->SetActive(ready);
    if (!slot->isUnlocked) {
        if (notUnlocked) notUnlocked->SetActive(true);
        if (content) content->SetActive(false);
        return;
    }
    if (notUnlocked) notUnlocked->SetActive(false);
    if (slot->status == AcornStatus::Empty) {
        if (imgAcorn) imgAcorn->node().SetActive(false);
        if (content) content->SetActive(false);
        // A looping clip may have left the acorn tilted or enlarged, and Idle brings it back to
        // rest.
        if (anim) anim->SetTrigger("Idle");
        return;
    }
    if (content) content->SetActive(true);
    if (imgAcorn) {
        imgAcorn->node().SetActive(true);
        if (const AcornInfo* info = slot->info()) imgAcorn->SetSprite(info->iconOnMainScreen);
    }
    if (!anim) return;
    switch (slot->status) {
        case AcornStatus::Hatching:
            anim->SetTrigger("Hatching");
            // The timer is given a function, not a number, so the time left is worked out from the
            // slot's end time instead of being counted down here.
            CountdownTimer::On(*this).Begin([this] { return SecondsLeft(); },
                                            Bind(this, &AcornController::ShowCountdown),
                                            Bind(this, &AcornController::OnCountdownEnded));
            break;
        case AcornStatus::NewAcorn:
            // A new acorn bounces only while the store's canHatch() holds; otherwise it rests.
            anim->SetTrigger(DataManager::Instance().acornStoreData.canHatch() ? "NewAcorn" : "Idle");
            break;
        case AcornStatus::Hatched: anim->SetTrigger("Hatched"); break;
        case AcornStatus::Empty: break;
    }
}

void AcornController::OnClick() { onClick(this); }

void AcornController::ShowCountdown(int64_t secondsLeft) {
    if (secondsLeft <= 0 || !txtCountdown) return;  // a hatched slot shows no time
    txtCountdown->node().SetActive(true);
    txtCountdown->text = TimeText(TimeStyle::Clock, secondsLeft);
}

// End time minus present time: an end at 12:00:00 seen at 11:58:30 gives 90. It turns negative
// once the end has passed, and is 0 when there is no slot or no clock.
double AcornController::SecondsLeft() const {
    AcornSlotData* slot = data();
    auto* clock = engine().TryGet<UnbiasedClock>();
    if (!slot || !clock) return 0;
    return (slot->endTime - clock->Now()).TotalSeconds();
}

// The handle is kept so that a later SetData can stop the routine while it waits for its next
// frame.
void AcornController::OnCountdownEnded() { finishing_ = StartRoutine(FinishHatching(), "acorn hatched"); }

Routine AcornController::FinishHatching() {
    DataManager::Instance().acornStoreData.ReCalculateHatchTime();
    // Hatching ends strictly after its end time: at the very instant the acorn is still hatching, and
    // showing it again at once would count down nothing and start over within the same frame.
    if (AcornSlotData* slot = data(); slot && slot->status == AcornStatus::Hatching) {
        co_await NextFrame();
        DataManager::Instance().acornStoreData.ReCalculateHatchTime();
    }
    int index = slotIndex_;
    // Comes after the recalculation, so the view shows the new status, and before
    // onFinishCountdown, so the owner is called with the view already redrawn.
    SetData(index);
    onFinishCountdown(this);
}

// Each state shares its name with the trigger that starts it, which is what SetData sends. The
// clips hold Refs and test them when they are built, so a node that has gone adds no tweens.
void AcornController::AddClips(Animator& animator, Node& acorn, Image* glow) {
    Ref<Node> target(&acorn);
    Ref<Image> light(glow);
    for (const char* trigger : {"Idle", "Hatching", "NewAcorn", "Hatched"}) animator.AddTrigger(trigger);
    // Returns scale and rotation to neutral in a tenth of a second, undoing whatever the other
    // clips left.
    animator.AddState("Idle", AnimationClip(0.1f, false, [target](TweenSequence& clip, Node&) {
                          if (!target) return;
                          clip.Append(Tweens::Scale(*target, 1.0f, 0.1f));
                          clip.Join(Tweens::LocalRotate(*target, {0, 0, 0}, 0.1f));
                      }));
    // The steps add up to the clip's length, 0.4 + 0.8 + 0.4 = 1.6 seconds. The middle one takes
    // twice as long because it swings 16 degrees, not 8, and the last ends at 0, so the loop has
    // no jump.
    animator.AddState("Hatching", AnimationClip(1.6f, true, [target](TweenSequence& clip, Node&) {
                          if (!target) return;
                          clip.Append(Tweens::LocalRotate(*target, {0, 0, 8}, 0.4f).SetEase(Ease::InOutSine));
                          clip.Append(Tweens::LocalRotate(*target, {0, 0, -8}, 0.8f).SetEase(Ease::InOutSine));
                          clip.Append(Tweens::LocalRotate(*target, {0, 0, 0}, 0.4f).SetEase(Ease::InOutSine));
                      }));
    animator.AddState("NewAcorn", AnimationClip(0.8f, true, [target](TweenSequence& clip, Node&) {
                          if (!target) return;
                          clip.Append(Tweens::Scale(*target, 1.12f, 0.4f).SetEase(Ease::OutQuad));
                          clip.Append(Tweens::Scale(*target, 1.0f, 0.4f).SetEase(Ease::InQuad));
                      }));
    // Join runs the light's fade alongside the scaling before it: up to full in 0.3 seconds, down
    // to 0.6 in the next 0.3, then a pause of 0.6, 1.2 seconds in all.
    animator.AddState("Hatched", AnimationClip(1.2f, true, [target, light](TweenSequence& clip, Node&) {
                          if (!target) return;
                          clip.Append(Tweens::Scale(*target, 1.2f, 0.3f).SetEase(Ease::OutBack));
                          if (light) clip.Join(Tweens::Fade(*light, 1.0f, 0.3f));
                          clip.Append(Tweens::Scale(*target, 1.0f, 0.3f).SetEase(Ease::InQuad));
                          if (light) clip.Join(Tweens::Fade(*light, 0.6f, 0.3f).SetEase(Ease::InOutSine));
                          clip.AppendInterval(0.6);
                      }));
    // Any state can lead to any other, and AllowSelf lets a state start over when a refresh sends
    // its own trigger again.
    for (const char* state : {"Idle", "Hatching", "NewAcorn", "Hatched"})
        animator.AddAnyStateTransition(state).OnTrigger(state).AllowSelf();
}

}  // namespace mossle
