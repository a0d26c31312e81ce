#pragma once
// Slider: a value between minValue and maxValue set by dragging or tapping along its rect, shown by a
// fill rect and a handle rect that it positions through their anchors.
//
// Rules: the value is always clamped to the range and, with wholeNumbers, rounded to the nearest whole
// number; onValueChanged runs only when the value actually changes (SetValueWithoutNotify never runs
// it). The finger's position is measured along the handle's parent rect (else the fill's parent, else
// the slider's own rect), in its direction. Changing the range or wholeNumbers takes effect at the next
// Update or SetValue. Only an interactable slider follows the finger.

#include "platform/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mossle {

class Node;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Node> fillRect;
    Ref<Node> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(mathf::Lerp(minValue, maxValue, n)); }

    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowFinger(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
};

}  // namespace mossle
