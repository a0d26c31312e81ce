#pragma once
// PopupBeeAutoGuideController: the guide to Zez, opened from his information popup: who he is, how long
// a video brings him, when he pours, the signs he shows, and his skins and music. A page to read; the
// close button and the back key close it (popup_base.h). Made with the information popup, hidden, on
// the Popups layer. Main thread.
//
// Parts, by name under PopupBeeAutoGuideController: panelBody, txtTitle, btnClose, and the lines
// guideLine1..4 (each imgGuideLineN and txtGuideLineN).

#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Text;

class PopupBeeAutoGuideController final : public ScenePopup<PopupBeeAutoGuideController> {
public:
    static PopupBeeAutoGuideController* Create(Engine& engine);

    Ref<Text> txtTitle;
    std::vector<Ref<Text>> lines;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;
};

}  // namespace mossle
