#pragma once
// PopupDragUpPlantToRemoveController: the one-time hint that a plant can be dragged up to take it off
// the sill. It stands over the main screen without a dim backdrop and lets the finger through, so the
// drag it asks for reaches the plant; the first drag of the plant closes it (Close), as does the back key.

#include "kit/popup_base.h"

namespace mossle {

class PopupDragUpPlantToRemoveController final : public PopupBaseController {
public:
    // Builds the hint on the Popups layer, hidden.
    static PopupDragUpPlantToRemoveController& Create(Engine& engine);

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    Ref<Text> txtHint;
};

}  // namespace mossle
