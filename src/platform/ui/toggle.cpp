/*
 * Keeps a toggle's state, its checkmark and its group in step. Changes of state go through
 * Toggle::Set, which stores the new state before it tells the group, and the group then calls
 * Set(false) on the other members. Turning off never calls back into the group, so this ends after
 * one round.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/render/graphic.h"

namespace mossle {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Remove(this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->Add(this);
        // A toggle that joins while on wins: the members already on are turned off, and their
        // listeners are told.
        if (isOn_) group->TurnedOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    if (on && group_) group_->TurnedOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // Listeners run inside Set and may move toggles between groups, so the loop walks a copy of
    // the list.
    std::vector<Ref<Toggle>> snapshot = toggles_;
    for (auto& t : snapshot)
        if (t) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::Add(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
    // Also clears out entries whose toggle no longer exists.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on, bool notify) {
    std::vector<Ref<Toggle>> snapshot = toggles_;
    for (auto& t : snapshot)
        if (t && t.get() != on) t->Set(false, notify);
}

}  // namespace mossle
