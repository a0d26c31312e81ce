/*
 * The text changes at once while the fill catches up over the following frames: from 0 towards 1
 * it reads 0.5, 0.75, then 0.875.
 */
#include "kit/progress_bar_controller.h"

#include <cmath>
#include <string>

namespace mossle {

void ProgressBarController::Set(float current, int max, float progress) {
    if (txtHp) txtHp->text = std::to_string(static_cast<long long>(std::floor(current))) + "/" + std::to_string(max);
    target_ = progress;
}

void ProgressBarController::Update() {
    if (!slider) return;
    float value = slider->value();
    slider->SetValueWithoutNotify(value + (target_ - value) * 0.5f);
}

}  // namespace mossle
