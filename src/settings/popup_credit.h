#pragma once
// PopupCreditController: the credits, a page that names the pictures, the fonts and the libraries the
// game is made with, and their licences.
//
// Rules: the close button and the back key close it for good (the settings popup that opened it comes
// back through the action it was opened with). OnCloseWithoutGoBackClicked closes it without that action,
// so the settings popup stays closed (and leaves the back key's list). The developer operation of the
// page, the bean cheat, is offered only when the game runs with --dev. Made with the settings popup,
// hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupCreditController: txtTitle, btnClose, txtCredits, btnCheat (--dev only).

#include "kit/popup_base.h"

namespace mossle {

class Button;
class Text;

class PopupCreditController final : public ScenePopup<PopupCreditController> {
public:
    PopupCreditController() { BuildOnFirstShow(); }
    static constexpr int kCheatGoldFish = 1000000;
    static constexpr int kCheatBeans = 10000000;

    static PopupCreditController* Create(Engine& engine);

    // Closes the credits and leaves the settings popup closed too.
    void OnCloseWithoutGoBackClicked();
    // Developers only: a fortune of gold fish and beans.
    void OnCheatClicked();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    Ref<Text> txtTitle_, txtCredits_;
    Ref<Button> btnCheat_;
};

}  // namespace mossle
