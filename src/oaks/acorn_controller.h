#pragma once
// AcornController: the main-screen view of one acorn slot. The hub hands it a slot on every acorn
// refresh, with what to do when the slot is tapped and when a hatching countdown ends.
//
// Rules: the view keeps the slot's index, not the record, and reads the record from the state root
// each time, so a state replaced meanwhile is never read through a stale pointer. A locked slot shows
// only its lock. A hatched acorn shows it is ready to open: it bounces in a pulsing light, a mark in the
// slot's corner. While its acorn hatches the view counts down once a second on the unbiased clock;
// showing the slot again restarts the count. Main thread only.

#include <string>

#include "oaks/acorn_state.h"
#include "platform/routine.h"
#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mossle {

class AcornController final : public Behaviour {
public:
    Action<AcornController*> onFinishCountdown;
    Action<AcornController*> onClick;
    Ref<Animator> anim;
    Ref<Node> content;        // what shows an acorn
    Ref<Image> imgAcorn;
    Ref<Image> readyGlow;     // the light behind a hatched acorn
    Ref<Node> readyMark;      // the mark in the corner of a hatched acorn's slot
    Ref<Node> notUnlocked;    // the lock over a locked slot
    Ref<Text> txtCountdown;   // the hatching time left
    Ref<Button> button;       // the slot's button, which runs OnClick

    // Shows slot `slotIndex` (0 to 3) of the acorn store.
    void SetData(int slotIndex);
    int slotIndex() const { return slotIndex_; }
    // The slot shown, or none before SetData.
    AcornSlotData* data() const;
    // Bound to the slot's button.
    void OnClick();

    // The animator's clips: resting, wobbling while it hatches, bouncing when new, bouncing with its
    // light pulsing (when given) once hatched.
    static void AddClips(Animator& animator, Node& acorn, Image* glow = nullptr);

private:
    void ShowCountdown(int64_t secondsLeft);
    void OnCountdownEnded();
    Routine FinishHatching();
    double SecondsLeft() const;

    int slotIndex_ = -1;
    RoutineHandle finishing_;  // the steps after the countdown
};

}  // namespace mossle
