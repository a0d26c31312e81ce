#pragma once
// Toggle: an on/off widget with a checkmark graphic shown while on, optionally one of a ToggleGroup
// in which at most one is on.
//
// Rules: a tap on an interactable toggle flips it; in a group that does not allow switching off, a tap
// on the toggle that is on keeps it on. Turning a grouped toggle on turns the others of its group off
// (they notify first, then it). onValueChanged runs only on a real change; SetIsOnWithoutNotify never
// runs it. The checkmark is shown by enabling its graphic.

#include <vector>

#include "platform/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mossle {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;  // the checkmark
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnEnable() override;
    void OnDestroy() override { SetGroup(nullptr); }
    bool WantsDrag() const override { return false; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void TurnedOn(Toggle* t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace mossle
