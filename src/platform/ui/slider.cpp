/*
 * Maps a finger position to a value and the value back to anchors on the fill and handle. Value
 * changes from dragging, code or a changed range all go through Set, which constrains, stores,
 * redraws and then notifies. Update repeats the check each time, so edited fields show up without
 * a call.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/node.h"

namespace mossle {

namespace {
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrain(float v) const {
    // The ends may be given in either order, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    return mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;  // no value at all: keep the one there is
    float next = Constrain(v);
    bool changed = next != value_;
    // Stored and drawn before listeners run, so a handler reading value() gets the new one.
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Update() {
    Selectable::Update();
    if (Constrain(value_) != value_) SetValue(value_);
    else UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // For RightToLeft at n = 0.25, the handle sits at 0.75 and the fill spans 0.75 to 1.
    float at = reversed() ? 1 - n : n;
    int a = axis();
    if (Node* fill = fillRect.get()) {
        RectData& r = fill->rectData();
        Along(r.anchorMin, a) = reversed() ? at : 0;
        Along(r.anchorMax, a) = reversed() ? 1 : at;
    }
    if (Node* handle = handleRect.get()) {
        RectData& r = handle->rectData();
        Along(r.anchorMin, a) = at;
        Along(r.anchorMax, a) = at;
    }
}

void Slider::FollowFinger(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Node* area = &node();
    if (Node* h = handleRect.get(); h && h->parent()) area = h->parent();
    else if (Node* f = fillRect.get(); f && f->parent()) area = f->parent();
    // A zero determinant, as from a zero scale, has no inverse to bring the finger into local
    // space.
    Affine m = area->LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return;
    Vec2 local = m.Inverse().Apply(e.worldPosition);
    Rect r = area->LocalRect();
    int a = axis();
    float length = a == 0 ? r.w : r.h;
    if (length <= 0) return;
    // With r.x = -100 and a width of 200, a local x of 50 gives 0.75, or 0.25 once reversed.
    float t = mathf::Clamp01((Along(local, a) - (a == 0 ? r.x : r.y)) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowFinger(e);
}

void Slider::OnDrag(const PointerEventData& e) { FollowFinger(e); }

}  // namespace mossle
