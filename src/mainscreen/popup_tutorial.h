#pragma once
// The popups of the first start: a page the player reads and closes with its button (the letter, the
// praise for the cat's name, the thirsty plant), a hint bubble that stands over the screen and lets the
// finger through (choosing the first watering can, dragging it onto the plant), and the naming page.
//
// Rules: each is a popup of the base, built hidden on the Popups layer and opened by the tutorial. A
// page closes only by its button (the back key does nothing while the tutorial runs). Texts are terms,
// read again at every opening, so a change of language shows at the next page; "{0}" in a page's
// message is the cat's name, shown as plain text. The naming page's done button keeps the typed name
// through the one cleaner of cat names (an empty field names him "none") and closes the page.

#include <string>

#include "kit/popup_base.h"

namespace mossle {

class Button;
class InputField;
class Text;

class PopupTutorialController final : public PopupBaseController {
public:
    struct Look {
        std::string picture;     // a sprite drawn above the message
        std::string titleTerm;   // empty: no ribbon
        std::string messageTerm;
        std::string buttonTerm;  // empty: a hint bubble, which takes no taps
        Vec2 at{0, 0};           // where the body stands on the canvas
    };

    static PopupTutorialController& Create(Engine& engine, const char* name, Look look);

    Ref<Text> txtTitle, txtMessage;
    Ref<Button> btnNext;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void BuildPage(UiBuilder& ui);
    void BuildHint(UiBuilder& ui);
    Look look_;
};

class PopupTutorialNameController final : public PopupBaseController {
public:
    static PopupTutorialNameController& Create(Engine& engine);

    Ref<InputField> inputName;
    Ref<Button> btnDone;

    void OnDoneClicked();

protected:
    void Build(UiBuilder& ui) override;
    // The field starts with the name given at an earlier start (empty in a new game), so a second start
    // keeps it.
    void OnOpened() override;

private:
    Ref<Text> txtTitle_, txtMessage_, txtPlaceholder_;
};

}  // namespace mossle
