#pragma once
// PopupBeeAutoController: the offer of Zez. It tells who Zez is (a little bee who waters the plant by
// himself for a while and plays music) and offers his time for a rewarded video.
//
// Rules: opening it, by the hub's Zez icon or by the offer's own timing, puts its next own showing at
// the start of the next (unbiased) day. The watch button plays a rewarded video; when the video rewards,
// a period of Zez starts (BeeDatas::ZezAvailableStart, ending the content's timeZezAvailable seconds from
// now on the unbiased clock: the hub's icon redraws and Zez flies in) and the popup closes. No video
// ready: the video service's notice says so and nothing starts. The close button and the back key close
// it (popup_base.h). Made by the main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupBeeAutoController: panelBody, txtTitle (in imgTitleRibbon), btnClose,
// imgZez, txtDescription, btnWatchAd10Minute.

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Text;

class PopupBeeAutoController final : public ScenePopup<PopupBeeAutoController> {
public:
    static PopupBeeAutoController* Create(Engine& engine);

    Ref<Text> txtTitle, txtDescription;
    Ref<Button> btnWatchAd10Minute, btnClose;

    void WatchAd10MinuteOnClick();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void OnVideoRewarded();
};

}  // namespace mossle
