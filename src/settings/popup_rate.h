#pragma once
// PopupRateController: asks the player for a star rating. Five stars open the game's store page; fewer
// offer, once the popup has closed, to write a mail to the developers.
//
// Rules: opening starts at three stars every time and records that the rating was asked for
// (didShowRateDialog). A star's tap lights it and every star before it. The rate button closes the popup,
// then opens the store page (an http(s) address only) or shows the mail offer, a notice whose mail
// button opens a mail draft to the content's feedback address. The close button and the back key close
// it without rating. Made with the settings popup, hidden, on the Popups layer; the harvest flow opens it
// too. Main thread.
//
// Parts, by name under PopupRateController: txtTitle, btnClose, txtMessage, stars (star1...star5, each
// with imgOn), btnRate.

#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Image;
class Text;

class PopupRateStarController final : public Behaviour {
public:
    int num = 0;
    Ref<Image> imgOn;
    Action<PopupRateStarController*> onClicked;
    void OnClicked() { onClicked(this); }
};

class PopupRateController final : public ScenePopup<PopupRateController> {
public:
    PopupRateController() { BuildOnFirstShow(); }
    static constexpr int kStarsForTheStore = 5;
    static constexpr int kStartingStars = 3;
    static constexpr const char* kMailSubject = "Hello Leafkin";

    static PopupRateController* Create(Engine& engine);

    std::vector<Ref<PopupRateStarController>> stars;
    int currentStarNum = kStartingStars;

    void StarOnClicked(PopupRateStarController* star);
    void RateOnClicked();
    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void OfferMail();
    void OnMailClicked();

    Ref<Text> txtTitle_, txtMessage_;
    Ref<Button> btnRate_;
};

}  // namespace mossle
