#pragma once
// PopupTextAndMotionController: how the game shows itself to the player: the size of its text
// (100, 125 or 150 %) and reduced motion (no shaking, short flights, no white flashes).
//
// Rules: both are preferences of the window (DisplayPreferences, preferences.json), never the save.
// A size button applies its size at once: every label of every screen, this popup's included, re-lays
// at the next frame; the chosen size's button is green, the others grey. The motion switch shows the
// current choice and turns it over when tapped. The close button and the back key close it; the
// settings popup that opened it steps aside meanwhile and comes back when it closes. Made with the
// settings popup, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupTextAndMotionController: txtTitle, btnClose, txtTextSize, btnTextSize100,
// btnTextSize125, btnTextSize150, txtTextSample, txtReduceMotion, btnReduceMotionOn,
// btnReduceMotionOff, txtReduceMotionNote.

#include <array>

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Text;

class PopupTextAndMotionController final : public ScenePopup<PopupTextAndMotionController> {
public:
    static PopupTextAndMotionController* Create(Engine& engine);

    void OnTextSizeClicked(int percent);
    void OnReduceMotionOnClicked();
    void OnReduceMotionOffClicked();
    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    std::array<Ref<Button>, 3> btnTextSizes_;
    Ref<Button> btnReduceMotionOn_, btnReduceMotionOff_;
    Ref<Text> txtTitle_, txtTextSize_, txtTextSample_, txtReduceMotion_, txtReduceMotionNote_;
};

}  // namespace mossle
