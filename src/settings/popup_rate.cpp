/*
 * Turns a star tap into a number and the rate button into one of two ways out. Each star's button
 * calls its PopupRateStarController, which passes itself to StarOnClicked; that stores the number
 * in currentStarNum, and Refresh lights the row from it. RateOnClicked then reads currentStarNum:
 * the full count goes to the store page, and less goes through Hide to OfferMail and, if the
 * player agrees, to OnMailClicked.
 */
#include "settings/popup_rate.h"

#include <string>

#include "kit/popup_notice.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/link_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "settings/web_links.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 900};
constexpr Vec2 kStarSize{150, 150};
constexpr float kStarSpacing = 160;
constexpr Vec2 kButtonSize{480, 150};
constexpr Color kStarOff{0.86f, 0.82f, 0.76f, 1};
}  // namespace

PopupRateController* PopupRateController::Create(Engine& engine) { return MakeHidden(engine, "PopupRateController"); }

void PopupRateController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    BuildCloseButton(card);
    auto message = card.Text("txtMessage", "", 50).At({0, 200}).Size({800, 220});
    message->horizontalOverflow = HorizontalWrapMode::Wrap;
    txtMessage_ = &message->ShrinkToFit(26);

    auto row = card.Group("stars", {kStarSpacing * kStarsForTheStore, 180}).At({0, -20});
    UiBuilder inRow = card.In(row);
    for (int num = 1; num <= kStarsForTheStore; ++num) {
        auto button = inRow.Button("star" + std::to_string(num), {}, "", kStarSize, [] {
                               ButtonLook look{Color::Clear()};
                               look.shadow = false;
                               // Star 3 is the middle of five and sits at 0, so the row runs -320,
                               // -160, 0, 160, 320. The 3 is tied to kStarsForTheStore being 5;
                               // another count would leave the row off centre.
                               return look;
                           }())
                          .At({(num - 3) * kStarSpacing, 0});
        UiBuilder inStar = inRow.In(button.node());
        auto off = inStar.Image("imgOff", "shape:star,d=128", {130, 130}, kStarOff);
        // Neither picture takes taps, so they reach the button under them, whose own look is
        // clear. The lit star lies over the unlit one, and Refresh switches just the lit one.
        off->raycastTarget = false;
        auto on = inStar.Image("imgOn", "emoji:⭐", {130, 130});
        on->raycastTarget = false;
        auto& star = button.node().AddComponent<PopupRateStarController>();
        star.num = num;
        star.imgOn = on.get();
        // Each star's tap rates with that star.
        star.onClicked = Bind(this, &PopupRateController::StarOnClicked);
        button->onClick.AddListener(Bind(&star, &PopupRateStarController::OnClicked));
        stars.push_back(&star);
    }

    btnRate_ = card.Button("btnRate", Bind(this, &PopupRateController::RateOnClicked), " ", kButtonSize).At({0, -280});
    KeepOnOneLine(LabelOf(*btnRate_), kButtonSize.y);
}

void PopupRateController::OnOpened() {
    // Set again at each opening, as the popup object lives on and would otherwise show the last
    // choice.
    currentStarNum = kStartingStars;
    DataManager::Instance().didShowRateDialog = true;
    Refresh();
}

void PopupRateController::Refresh() {
    if (txtTitle_) txtTitle_->text = Term("UI/rateTitle");
    if (txtMessage_) txtMessage_->text = Term("UI/rateMessage");
    if (btnRate_)
        if (Text* label = LabelOf(*btnRate_)) label->text = Term("UI/rate");
    // With 3 chosen, stars 1 to 3 are lit and 4 and 5 show their unlit picture.
    for (const Ref<PopupRateStarController>& star : stars)
        if (star && star->imgOn) star->imgOn->node().SetActive(star->num <= currentStarNum);
}

void PopupRateController::StarOnClicked(PopupRateStarController* star) {
    if (!star || !isShown()) return;
    currentStarNum = star->num;
    Refresh();
}

void PopupRateController::RateOnClicked() {
    if (!isShown()) return;
    if (currentStarNum >= kStarsForTheStore) {
        Close();
        if (auto* content = GameInformation::Instance()) OpenWebLink(engine(), content->GetRatingURL());
        return;
    }
    // The mail offer comes once the rating popup has gone.
    Hide(Bind(this, &PopupRateController::OfferMail));
}

void PopupRateController::OfferMail() {
    auto* notice = PopupNoticeController::instance();
    if (!notice) return;
    notice->Show("", Term("UI/Rate14starNotice"), Term("UI/Mail"), Term("UI/close"),
                 Bind(this, &PopupRateController::OnMailClicked), {}, notice->sprHappy);
}

void PopupRateController::OnMailClicked() {
    // Without the content or a link opener there is no address or no way to open a draft, and the
    // tap does nothing.
    auto* content = GameInformation::Instance();
    auto* links = engine().TryGet<LinkOpener>();
    if (content && links) links->OpenMailDraft(content->feedbackMailAddress, kMailSubject, "");
}

}  // namespace mossle
