#include "oaks/clock_controller.h"

#include "platform/node.h"
#include "platform/tween/tweens.h"

namespace mossle {

void ClockController::Tick() {
    if (!needle) return;
    Tweens::Kill(*needle, true);  // the last tick ends where it was going
    if (angle_ <= -360) {
        angle_ += 360;  // a full turn: the same look, a smaller number
        needle->SetLocalEulerAngles({0, 0, angle_});
    }
    angle_ += kTickDegrees;
    Tweens::LocalRotate(*needle, {0, 0, angle_}, kTickSeconds).SetEase(Ease::OutBack);
}

}  // namespace mossle
