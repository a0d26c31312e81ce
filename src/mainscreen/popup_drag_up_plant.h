#pragma once
// PopupDragUpPlantToRemoveController: the one-time hint that a plant can be dragged up to take it off
// the sill. It stands over the main screen without a dim backdrop and lets the finger through, so the
// drag it asks for reaches the plant; the first drag of the plant or any tap closes it (onTapped, set by
// the main scene driver), as does the back key. It sits above the plant, below the top bar, clear of the
// menu and of the bees' anchors.

#include "kit/popup_base.h"
#include "platform/callback.h"
#include "platform/math.h"

namespace mossle {

class PopupDragUpPlantToRemoveController final : public PopupBaseController {
public:
    // Builds the hint on the Popups layer, hidden.
    static PopupDragUpPlantToRemoveController& Create(Engine& engine);

    // Canvas units about the screen's centre.
    static constexpr Vec2 kBodyCentre{171, 598};
    static constexpr Vec2 kBodySize{430, 124};

    Action<> onTapped;  // a tap while the hint shows

    void Update() override;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    Ref<Text> txtHint;
};

}  // namespace mossle
