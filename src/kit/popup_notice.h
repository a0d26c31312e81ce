#pragma once
// PopupNoticeController: the one notice dialog of the game. Any feature raises it with texts and
// callbacks in one of four forms:
//
//   notice->Show(title, message, Term("UI/OKAY"), Bind(this, &X::OnNoticed));                 // a message
//   notice->Show(title, message, Term("UI/OK"), Term("UI/Cancel"), onYes, onNo);              // a question
//   notice->Show(title, message, 15, ItemType::Bean, Term("UI/Cancel"), onPay, onNo);         // with a price
//   notice->ShowWithVideo(title, message, Term("UI/watch"), Term("UI/Cancel"), onWatched, onNo);
//
// Rules: callers pass translated texts (titles are often empty: the ribbon is hidden then) and an
// optional icon (a sprite name, or one of the mood pictures sprHappy, sprAngry, sprSad, sprCute).
// Showing any form while the notice is open replaces its content and callbacks: the earlier ones are
// never run. Every button closes the dialog (the back-key entry removed, then the hide) before it runs
// its callback, so a callback may raise the notice again. Confirm runs onSubmit; Cancel, the close
// button and the back key run onCancel, except on a message, where they act as its button. A price
// question never takes the price (onSubmit does): confirmed without the money it stays open and hands
// the shortage to openCashShopForResource (set by the main scene driver), recolouring the price when
// that reports closing. A video question starts a rewarded video and runs onSubmit only when the
// reward is earned; without it the question stays. Callbacks are Actions bound to their owners: a
// screen gone before the player answers hears nothing. One notice per game, made at start-up, hidden,
// kept across scene loads; it shows above the popups open before it. Main thread.
//
// Parts, by name under PopupNoticeController: _title, _message, iconContainer/imgIcon, _buttonDone
// (_buttonDoneTitle), _buttonOk (_buttonOkTitle), _buttonCancel (_buttonCancelTitle), _buttonPrice
// (_priceTitle, _priceCurrency), _buttonVideo (_buttonVideoTitle), btnClose.

#include <string>

#include "kit/popup_base.h"
#include "records/shared_records.h"
#include "platform/instance_registry.h"

namespace mossle {

class Button;
class Image;
class Text;

enum class PopupType { Dialog = 0, Message = 1, DialogWithPrice = 2, DialogWithVideo = 3 };

class PopupNoticeController final : public PopupBaseController, public SingleInstance<PopupNoticeController, InstanceScope::Game> {
public:
    // Builds the notice on the Popups layer, hidden. None when a notice exists already (this one is gone).
    static PopupNoticeController* Create(Engine& engine);
    static PopupNoticeController* instance();
    // The notice exists and is on screen.
    static bool isShowing();

    // Mood pictures callers may pass as the icon.
    std::string sprHappy = "emoji:😸";
    std::string sprAngry = "emoji:😾";
    std::string sprSad = "emoji:😿";
    std::string sprCute = "emoji:😻";

    // What a price confirmed without the money does: the main scene driver's OpenCashShopForResource
    // (currency, onClosed). None outside the main scene: the question then simply stays.
    Action<ItemType, Action<>> openCashShopForResource;

    using PopupBaseController::Show;
    void Show(const std::string& title, const std::string& message, const std::string& buttonTitle,
              Action<> onSubmit = {}, const std::string& icon = {});
    void Show(const std::string& title, const std::string& message, const std::string& buttonOkTitle,
              const std::string& buttonCancelTitle, Action<> onSubmit = {}, Action<> onCancel = {},
              const std::string& icon = {});
    void Show(const std::string& title, const std::string& message, int price, ItemType itemType,
              const std::string& buttonCancelTitle, Action<> onSubmit = {}, Action<> onCancel = {},
              const std::string& icon = {});
    void ShowWithVideo(const std::string& title, const std::string& message, const std::string& buttonVideoTitle,
                       const std::string& buttonCancelTitle, Action<> onSubmit = {}, Action<> onCancel = {},
                       const std::string& icon = {});

    // The buttons.
    void OnDoneClicked();
    void OnOkClicked();
    void OnCancelClicked();
    // The close button and the back key: a message's button, else Cancel.
    void Close() override;
    // The price's colour: whether the player can pay it now.
    void RefreshPrice();

    PopupType popupType = PopupType::Message;
    int price = 0;
    ItemType itemType = ItemType::Bean;
    Action<> onSubmit, onCancel;

    Ref<Text> _title, _message;
    Ref<Button> _buttonDone, _buttonOk, _buttonCancel, _buttonPrice, _buttonVideo, btnClose;
    Ref<Text> _buttonDoneTitle, _buttonOkTitle, _buttonCancelTitle, _priceTitle, _buttonVideoTitle;
    Ref<Image> _priceCurrency;
    Ref<Node> iconContainer;
    Ref<Image> imgIcon;

    void Awake() override;
    void OnDestroy() override;

protected:
    void Build(UiBuilder& ui) override;

private:
    // What every form does first: buttons hidden, texts, callbacks, icon; then Open.
    void Prepare(PopupType type, const std::string& title, const std::string& message, Action<> submit,
                 Action<> cancel, const std::string& icon);
    // Closes the dialog and hands back the callback to run, so it runs after the close.
    Action<> Answer(bool submitted);
    void OnVideoRewarded(int request);
    void PlaceButtons(Button& left, Button* right);

    Ref<Node> body_;
    int shownCount_ = 0;  // which content is on screen: answers meant for an earlier one are dropped
};

}  // namespace mossle
