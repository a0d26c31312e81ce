/*
 * Builds the first-start popups and fills in their words. A page or hint takes its shape from the
 * look handed to Create, where an empty button term means a hint and an empty title term a page
 * without a ribbon. Build only lays out blank widgets; OnOpened writes the texts, so it must cope
 * with parts that the chosen shape never made. The naming page stores the cat's name in
 * DataManager, and a page opened later reads it from there.
 */
#include "mainscreen/popup_tutorial.h"

#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "records/cat_name.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kPageSize{900, 1060};
constexpr Vec2 kHintSize{900, 300};
constexpr Vec2 kButtonSize{480, 150};
constexpr Color kPaper{1.0f, 0.98f, 0.93f, 1};
constexpr Color kFieldColor{1, 1, 1, 1};
constexpr Color kPlaceholderInk{0.6f, 0.56f, 0.53f, 1};

// Wrapping lets a long message break into lines before ShrinkToFit has to reduce the font. The
// same object comes back, so calls can be chained.
Text& Wrapped(Text& text) {
    text.horizontalOverflow = HorizontalWrapMode::Wrap;
    return text;
}
}  // namespace

// ---- pages and hints ------------------------------------------------------------------------------------

PopupTutorialController& PopupTutorialController::Create(Engine& engine, const char* name, Look look) {
    Node& node = CreateScenePopupNode(engine, name);
    node.SetActive(false);  // Build runs when it first wakes, once the look is set
    auto& popup = node.AddComponent<PopupTutorialController>();
    popup.look_ = std::move(look);
    return popup;
}

// A hint ignores its title term: BuildHint makes neither txtTitle nor btnNext, and both stay null.
void PopupTutorialController::Build(UiBuilder& ui) {
    if (look_.buttonTerm.empty()) BuildHint(ui);
    else BuildPage(ui);
}

// The look's position counts only for a page without a title; BuildCard is not given it. Heights
// are measured from the centre: the picture spans 440 to 140, the message 140 to -280 and the
// button -345 to -495, so a taller message box would run into the picture.
void PopupTutorialController::BuildPage(UiBuilder& ui) {
    UiBuilder card = look_.titleTerm.empty()
                         ? ui.In(ui.Panel("panelBody", kPaper, kPageSize).At(look_.at))
                         : BuildCard(ui, kPageSize, "txtTitle", &txtTitle);
    card.Image("imgPicture", look_.picture, {300, 300}).At({0, 290});
    txtMessage = &Wrapped(*card.Text("txtMessage", "", 50).At({0, -70}).Size({780, 420})).ShrinkToFit(26);
    btnNext = card.Button("btnNext", Bind(this, &PopupTutorialController::OnCloseClicked), " ", kButtonSize)
                  .At({0, -420});
    KeepOnOneLine(LabelOf(*btnNext), kButtonSize.y);
}

// No dim backdrop and no taps taken: what the hint points at is what the player must use.
void PopupTutorialController::BuildHint(UiBuilder& ui) {
    if (Node* backdrop = node().Find("imgBackground")) {
        if (auto* image = backdrop->GetComponent<Image>()) {
            image->color = Color::Clear();
            // A fully clear image can still catch taps, so the colour alone is not enough. The
            // body and the arrow are switched off below for the same reason.
            image->raycastTarget = false;
        }
    }
    auto body = ui.Panel("panelBody", ui_look::kCream, kHintSize).At(look_.at);
    body->raycastTarget = false;
    UiBuilder in = ui.In(body);
    auto arrow = in.Image("imgPicture", look_.picture, {150, 150}).Anchor({0, 0.5f}).At({30, 0});
    arrow->raycastTarget = false;
    // The move is relative, so the picture swings between its place and 24 units above it, 0.6
    // seconds each way, without end.
    Tweens::LocalMove(arrow.node(), {0, 24, 0}, 0.6f).SetRelative().SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    txtMessage = &Wrapped(*in.Text("txtMessage", "", 46).Size({680, 260}).Anchor({1, 0.5f}).At({-28, 0})).ShrinkToFit(26);
}

void PopupTutorialController::OnOpened() {
    if (txtTitle) txtTitle->text = Term(look_.titleTerm);
    if (txtMessage) {
        txtMessage->supportRichText = false;  // the cat's name is the player's text
        // Read at opening, not in Build: the tutorial creates its popups before the cat is named.
        txtMessage->text = Format(Term(look_.messageTerm), DataManager::Instance().catName);
    }
    if (btnNext)
        if (Text* label = LabelOf(*btnNext)) label->text = Term(look_.buttonTerm);
}

// ---- naming the cat ---------------------------------------------------------------------------------------

PopupTutorialNameController& PopupTutorialNameController::Create(Engine& engine) {
    // Unlike the page's Create, this one hides the node after adding the component, as its Build
    // needs no look set beforehand.
    Node& node = CreateScenePopupNode(engine, "PopupTutorialNameController");
    auto& popup = node.AddComponent<PopupTutorialNameController>();
    node.SetActive(false);
    return popup;
}

void PopupTutorialNameController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, {900, 900}, "txtTitle", &txtTitle_);
    card.Image("imgPicture", "emoji:🐈", {220, 220}).At({0, 230});
    txtMessage_ = &Wrapped(*card.Text("txtMessage", "", 48).At({0, 30}).Size({780, 150})).ShrinkToFit(26);

    auto box = card.Panel("inputName", kFieldColor, {680, 130}, 30, false).At({0, -130});
    UiBuilder in = card.In(box);
    auto hint = in.Text("txtPlaceholder", "", 50, kPlaceholderInk).Stretch(24, 0, 24, 0);
    txtPlaceholder_ = &hint->ShrinkToFit(26);
    auto typed = in.Text("txtName", "", 56).Stretch(24, 0, 24, 0);
    // A name stays on one line however wide it gets, instead of wrapping inside the low box.
    typed->horizontalOverflow = HorizontalWrapMode::Overflow;
    auto& field = box.node().AddComponent<InputField>();
    // The field works on the two texts made above, so they must exist first. They fill the same
    // area of the box, the placeholder standing in while nothing is typed.
    field.textComponent = typed.get();
    field.placeholder = hint.get();
    field.characterLimit = kMaxCatNameLength;
    inputName = &field;

    btnDone = card.Button("btnDone", Bind(this, &PopupTutorialNameController::OnDoneClicked), " ", kButtonSize)
                  .At({0, -320});
    KeepOnOneLine(LabelOf(*btnDone), kButtonSize.y);
}

void PopupTutorialNameController::OnOpened() {
    if (txtTitle_) txtTitle_->text = Term("Tutorial/nameTitle");
    if (txtMessage_) txtMessage_->text = Term("Tutorial/nameMessage");
    if (txtPlaceholder_) txtPlaceholder_->text = Term("Tutorial/namePlaceholder");
    if (btnDone)
        if (Text* label = LabelOf(*btnDone)) label->text = Term("UI/OKAY");
    // A name given at an earlier start is offered again; a new game starts with an empty field.
    const std::string& name = DataManager::Instance().catName;
    if (inputName) inputName->SetTextWithoutNotify(name == kDefaultCatName ? std::string() : name);
}

// The name is stored before Close, because the tutorial opens the next page once this one is no
// longer shown, and that page may print it. Editing ends before the text is read. If the field is
// gone, the cleaner receives an empty string.
void PopupTutorialNameController::OnDoneClicked() {
    if (!isShown()) return;  // on its way out: the name was kept already
    if (inputName) inputName->DeactivateInputField();
    DataManager::Instance().catName = CleanCatName(inputName ? inputName->text() : std::string());
    Close();
}

}  // namespace mossle
