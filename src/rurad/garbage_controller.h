#pragma once
// GarbageController: one piece of the cat's garbage on the field around him. A tap leaves a little puff
// where it lay, tells the cat (onClicked, which cleans it: the saved piece goes, hearts fly to the plant)
// and removes the view.
//
// Rules: the view keeps a copy of its saved piece; pieces of one type and flip are alike, so cleaning
// removes the first saved piece equal to it. The view belongs to the cat's garbage container; the cat's
// Refs on it go empty when it is destroyed.

#include <string>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/render/sprite_view.h"
#include "rurad/garbage_state.h"

namespace mossle {

class GarbageController final : public Behaviour {
public:
    Action<GarbageController*> onClicked;
    Ref<SpriteView> spriteRenderer;
    GarbageData garbageData;  // a copy of the saved piece it shows
    int slotIndex = -1;

    // Stores the piece and its slot, mirrors the picture when the piece is flipped and shows its picture
    // (none when the content has no picture for its type).
    void SetData(const GarbageData& data, int slot);

    // A copy of this view (the template) named `name` under `parent`, at the template's local place.
    GarbageController& CopyUnder(Node& parent, const std::string& name) const;

    bool WantsPointer() const override { return true; }
    bool WantsDrag() const override { return false; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowVanishEffect();
    bool cleaned_ = false;  // a second tap in the frame of the first cleans nothing more
};

}  // namespace mossle
