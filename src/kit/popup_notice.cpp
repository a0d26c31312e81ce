/*
 * Runs one shared dialog that can be a message, a question, a price question or a video question.
 * Each form goes through Prepare, which replaces the whole content and hides the buttons, then
 * PlaceButtons for the one or two it needs, then the base's Open. A click handler first checks
 * isShown, then Answer takes the callback out, starts the hide and returns the callback to be run.
 * Price and video questions can leave the dialog open instead. shownCount_ ties a video's reward
 * to the question that started it.
 */
#include "kit/popup_notice.h"

#include "kit/video_ad_manager.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/constants.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{940, 820};
// A height only: the card keeps its 940 width without an icon.
constexpr float kCardSizeWithoutIcon = 640;
constexpr Vec2 kButtonSize{390, 140};
constexpr float kButtonRowY = 64;
constexpr Color kPriceColor{1.0f, 0.93f, 0.76f, 1};
constexpr Color kVideoColor{0.42f, 0.66f, 0.86f, 1};

// The builder names a button's label and icon after the button; the notice's parts have their own names.
template <class T>
Ref<T> Rename(Button& button, const std::string& suffix, const std::string& name) {
    // Searches for the builder's name, such as _buttonDone + Label = _buttonDoneLabel, so it finds
    // a part only until that part is renamed.
    Node* part = button.node().FindDescendant(button.node().name() + suffix);
    if (!part) return nullptr;
    part->SetName(name);
    return part->GetComponent<T>();
}

}  // namespace

PopupNoticeController* PopupNoticeController::Create(Engine& engine) {
    // Held as a Ref because a second notice fails to claim the instance in Awake and its node may
    // be gone when AddComponent returns. The Ref is tested before the node or the component is
    // used again.
    Ref<Node> node = &engine.CreateNode(Layer::Popups, "PopupNoticeController");
    auto& notice = node->AddComponent<PopupNoticeController>();
    if (!node || node->IsDestroying()) return nullptr;  // a second notice: it is gone already, or going
    node->SetActive(false);
    return &notice;
}

PopupNoticeController* PopupNoticeController::instance() { return Instance(); }

bool PopupNoticeController::isShowing() {
    auto* notice = instance();
    // Stays true while the hide clip plays, since the node is deactivated only at its end; isShown
    // is already false by then.
    return notice && notice->node().activeInHierarchy();
}

void PopupNoticeController::Awake() {
    // A second notice leaves before the base builds anything, so its part Refs stay null.
    if (!ClaimInstance()) return;
    PopupBaseController::Awake();
}

void PopupNoticeController::OnDestroy() { ReleaseInstance(); }

void PopupNoticeController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "_title", &_title);

    btnClose = BuildCloseButton(card);

    auto icon = card.Group("iconContainer", {230, 230}).At({0, 170});
    iconContainer = icon;
    imgIcon = card.In(icon).Image("imgIcon", "emoji:😸", {230, 230}).Stretch();

    auto message = card.Text("_message", "", 50).Size({820, 300});
    message->horizontalOverflow = HorizontalWrapMode::Wrap;
    message->ShrinkToFit(26);
    _message = message;

    auto button = [&](const char* name, void (PopupNoticeController::*click)(), ButtonLook look) {
        // All five buttons start on the same spot at the bottom centre; PlaceButtons later shows
        // and spreads the ones a form uses.
        auto part = card.Button(name, Bind(this, click), " ", kButtonSize, look).Anchor({0.5f, 0}).At({0, kButtonRowY});
        return Ref<Button>(part.get());
    };
    _buttonDone = button("_buttonDone", &PopupNoticeController::OnDoneClicked, ButtonLook{});
    _buttonDoneTitle = Rename<Text>(*_buttonDone, "Label", "_buttonDoneTitle");
    _buttonOk = button("_buttonOk", &PopupNoticeController::OnOkClicked, ButtonLook{});
    _buttonOkTitle = Rename<Text>(*_buttonOk, "Label", "_buttonOkTitle");
    _buttonCancel = button("_buttonCancel", &PopupNoticeController::OnCancelClicked, ButtonLook{ui_look::kRose});
    _buttonCancelTitle = Rename<Text>(*_buttonCancel, "Label", "_buttonCancelTitle");

    ButtonLook priceLook{kPriceColor, "emoji:🫘"};
    priceLook.labelColor = Constants::normalColor;
    _buttonPrice = button("_buttonPrice", &PopupNoticeController::OnOkClicked, priceLook);
    _priceTitle = Rename<Text>(*_buttonPrice, "Label", "_priceTitle");
    _priceCurrency = Rename<Image>(*_buttonPrice, "Icon", "_priceCurrency");

    _buttonVideo = button("_buttonVideo", &PopupNoticeController::OnOkClicked, ButtonLook{kVideoColor, "emoji:🎬"});
    _buttonVideoTitle = Rename<Text>(*_buttonVideo, "Label", "_buttonVideoTitle");
    // Uses the Refs taken by Rename, as LabelOf would no longer find the renamed labels.
    // KeepOnOneLine skips a null one.
    for (Text* label : {_buttonDoneTitle.get(), _buttonOkTitle.get(), _buttonCancelTitle.get(), _priceTitle.get(),
                        _buttonVideoTitle.get()})
        KeepOnOneLine(label, kButtonSize.y);
    body_ = node().FindDescendant("panelBody");
}

// ---- the four forms ------------------------------------------------------------------------------------

void PopupNoticeController::Show(const std::string& title, const std::string& message, const std::string& buttonTitle,
                                 Action<> submit, const std::string& icon) {
    // No cancel callback is passed, because Close sends a message to OnDoneClicked. Prepare has to
    // run before PlaceButtons, since it hides every button.
    Prepare(PopupType::Message, title, message, std::move(submit), {}, icon);
    if (_buttonDoneTitle) _buttonDoneTitle->text = buttonTitle;
    PlaceButtons(*_buttonDone, nullptr);
    Open();
}

void PopupNoticeController::Show(const std::string& title, const std::string& message, const std::string& buttonOkTitle,
                                 const std::string& buttonCancelTitle, Action<> submit, Action<> cancel,
                                 const std::string& icon) {
    Prepare(PopupType::Dialog, title, message, std::move(submit), std::move(cancel), icon);
    if (_buttonOkTitle) _buttonOkTitle->text = buttonOkTitle;
    if (_buttonCancelTitle) _buttonCancelTitle->text = buttonCancelTitle;
    PlaceButtons(*_buttonCancel, _buttonOk.get());
    Open();
}

void PopupNoticeController::Show(const std::string& title, const std::string& message, int thePrice, ItemType currency,
                                 const std::string& buttonCancelTitle, Action<> submit, Action<> cancel,
                                 const std::string& icon) {
    Prepare(PopupType::DialogWithPrice, title, message, std::move(submit), std::move(cancel), icon);
    // Both are stored before RefreshPrice, which reads them for the text and the colour, and
    // OnOkClicked reads them again at the click.
    price = thePrice;
    itemType = currency;
    if (_buttonCancelTitle) _buttonCancelTitle->text = buttonCancelTitle;
    auto* info = GameInformation::Instance();
    const ItemInfo* item = info ? info->FindItemInfo(currency) : nullptr;
    if (_priceCurrency && item) _priceCurrency->SetSprite(item->icon);
    RefreshPrice();
    PlaceButtons(*_buttonCancel, _buttonPrice.get());
    Open();
}

void PopupNoticeController::ShowWithVideo(const std::string& title, const std::string& message,
                                          const std::string& buttonVideoTitle, const std::string& buttonCancelTitle,
                                          Action<> submit, Action<> cancel, const std::string& icon) {
    Prepare(PopupType::DialogWithVideo, title, message, std::move(submit), std::move(cancel), icon);
    if (_buttonVideoTitle) _buttonVideoTitle->text = buttonVideoTitle;
    if (_buttonCancelTitle) _buttonCancelTitle->text = buttonCancelTitle;
    PlaceButtons(*_buttonCancel, _buttonVideo.get());
    Open();
}

void PopupNoticeController::Prepare(PopupType type, const std::string& title, const std::string& message,
                                    Action<> submit, Action<> cancel, const std::string& icon) {
    // Each content gets a new number. If a video starts under question 1 and another Show makes
    // the count 2, the reward arrives with request 1 and is dropped.
    ++shownCount_;
    for (auto* button : {_buttonDone.get(), _buttonOk.get(), _buttonCancel.get(), _buttonPrice.get(), _buttonVideo.get()})
        if (button) button->node().SetActive(false);
    popupType = type;
    // Overwriting drops the callbacks of a question still open without running them.
    onSubmit = std::move(submit);
    onCancel = std::move(cancel);
    if (_title) {
        _title->text = title;
        _title->node().parent()->SetActive(!title.empty());  // no ribbon for an untitled notice
    }
    if (_message) _message->text = message;
    const bool hasIcon = !icon.empty();
    if (iconContainer) iconContainer->SetActive(hasIcon);
    if (imgIcon && hasIcon) imgIcon->SetSprite(icon);
    // Without a picture the card is shorter and the message takes its middle.
    if (body_) body_->SetSizeDelta({kCardSize.x, hasIcon ? kCardSize.y : kCardSizeWithoutIcon});
    if (_message) {
        _message->node().SetAnchoredPosition({0, hasIcon ? -50.0f : 40.0f});
        _message->node().SetSizeDelta({820, hasIcon ? 280.0f : 300.0f});
    }
}

void PopupNoticeController::PlaceButtons(Button& left, Button* right) {
    left.node().SetActive(true);
    // A lone button is centred. A pair sits at -215 and 215, 430 apart, which leaves a gap of 40
    // between buttons 390 wide.
    left.node().SetAnchoredPosition({right ? -215.0f : 0.0f, kButtonRowY});
    if (!right) return;
    right->node().SetActive(true);
    right->node().SetAnchoredPosition({215, kButtonRowY});
}

// ---- answers -------------------------------------------------------------------------------------------

Action<> PopupNoticeController::Answer(bool submitted) {
    Action<> run = submitted ? onSubmit : onCancel;
    // Both are emptied, not just the chosen one, so a question gets a single answer.
    onSubmit = {};
    onCancel = {};
    // Hide rather than Close: the override of Close leads back to Answer while the notice is still
    // shown, and the two would call each other without end.
    Hide();
    return run;
}

void PopupNoticeController::OnDoneClicked() {
    if (!isShown()) return;
    // Answer has started the hide before the returned callback runs. If the callback raises the
    // notice again, the base's Show ends that hide first and the new content stays up.
    Answer(true)();
}

void PopupNoticeController::OnOkClicked() {
    if (!isShown()) return;
    switch (popupType) {
        case PopupType::DialogWithPrice:
            // A missing DataManager counts as being unable to pay. Returning here keeps both
            // callbacks, so after the shop closes and RefreshPrice runs the player has to confirm
            // again.
            if (!DataManager::HasInstance() || !DataManager::Instance().CanBuyWithPrice(price, itemType)) {
                if (openCashShopForResource) openCashShopForResource(itemType, Bind(this, &PopupNoticeController::RefreshPrice));
                return;
            }
            break;
        case PopupType::DialogWithVideo: {
            auto* ads = VideoAdManager::Instance();
            if (!ads) return;
            // Copied into the lambda, because shownCount_ may have moved on by the time the reward
            // comes.
            const int request = shownCount_;
            ads->ShowRewardedVideo(Bind(this, [this, request] { OnVideoRewarded(request); }));
            return;
        }
        case PopupType::Dialog:
        case PopupType::Message:
            break;
    }
    Answer(true)();
}

// The number alone is not enough: cancelling hides the notice without raising shownCount_, so
// isShown is checked too.
void PopupNoticeController::OnVideoRewarded(int request) {
    // The question asked then is still the one on screen.
    if (request != shownCount_ || popupType != PopupType::DialogWithVideo || !isShown()) return;
    Answer(true)();
}

void PopupNoticeController::OnCancelClicked() {
    if (!isShown()) return;
    Answer(false)();
}

void PopupNoticeController::Close() {
    // Neither branch calls the base's Close, as Answer does the hiding. During a hide both
    // handlers return at isShown, so a repeated Close does nothing.
    if (popupType == PopupType::Message) OnDoneClicked();
    else OnCancelClicked();
}

void PopupNoticeController::RefreshPrice() {
    if (!_priceTitle) return;
    _priceTitle->text = std::to_string(price);
    // Worked out anew on each call, so the colour follows the balance when the shop closes.
    // Without a DataManager the price shows as not affordable.
    const bool canPay = DataManager::HasInstance() && DataManager::Instance().CanBuyWithPrice(price, itemType);
    _priceTitle->color = canPay ? Constants::normalColor : Constants::notEnoughMoneyTextColor;
}

}  // namespace mossle
