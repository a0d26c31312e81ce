#pragma once
// ProgressBarController: the heart bar of the top bar. Set(current, max, progress) writes "current/max"
// (the whole part of current) and a target; every frame the fill moves half of the remaining way to it,
// so a refill glides instead of jumping.

#include "platform/behaviour.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace mossle {

class ProgressBarController final : public Behaviour {
public:
    Ref<Text> txtHp;
    Ref<Slider> slider;  // optional

    void Set(float current, int max, float progress);
    float targetProgress() const { return target_; }

    void Update() override;

private:
    float target_ = 0;
};

}  // namespace mossle
