/*
 * Shows a returning player the news as a card that fits its content. Build makes a row for each
 * kind of news once, pairing it with the method that writes its text. Tell stores the news and
 * opens the popup, and OnOpened then has Refresh run the writers, hide the rows whose text is
 * empty, and size and stack the rest. A writer's empty string is therefore what keeps a row off
 * the card.
 */
#include "mainscreen/popup_welcome_back.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace mossle {

namespace {
// The card is as tall as its news: from its top, the intro, then the lines a step apart, then the OK
// button, so one line leaves no empty card and seven never reach the button.
constexpr float kCardWidth = 920;
constexpr Vec2 kLineSize{800, 110};
constexpr float kIntroBelowTop = 170, kFirstLineBelowTop = 300, kLineStep = 118;
constexpr float kButtonBelowLastLine = 180, kButtonAboveBottom = 110;
constexpr Vec2 kButtonSize{420, 130};

// One line gives 300 + 0 + 180 + 110 = 590 units, seven give 300 + 708 + 290 = 1298. Zero lines
// count as one, so the card never gets shorter than 590.
float CardHeight(int lines) {
    return kFirstLineBelowTop + kLineStep * static_cast<float>(std::max(lines, 1) - 1) + kButtonBelowLastLine +
           kButtonAboveBottom;
}
}  // namespace

PopupWelcomeBackController* PopupWelcomeBackController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupWelcomeBackController");
}

void PopupWelcomeBackController::Build(UiBuilder& ui) {
    // The one-line height is only a start; Refresh resizes the card through card_ at each opening.
    UiBuilder card = BuildCard(ui, {kCardWidth, CardHeight(1)}, "txtTitle", &txtTitle_);
    card_ = &card.parent();
    BuildCloseButton(card);
    txtIntro_ = &BestFit(*card.Text("txtIntro", "", 46).Size({800, 80}), 24);
    txtIntro_->fontStyle = FontStyle::Bold;
    // The order here is the order on the card. A new kind of news needs an entry here and a writer
    // that returns an empty string when there is nothing to tell.
    const std::pair<const char*, std::string (PopupWelcomeBackController::*)() const> lines[] = {
        {"txtWater", &PopupWelcomeBackController::WaterLine},
        {"txtBees", &PopupWelcomeBackController::BeesLine},
        {"txtAcornBee", &PopupWelcomeBackController::AcornBeeLine},
        {"txtAcorns", &PopupWelcomeBackController::AcornsLine},
        {"txtZez", &PopupWelcomeBackController::ZezLine},
        {"txtNewDay", &PopupWelcomeBackController::NewDayLine},
        {"txtClock", &PopupWelcomeBackController::ClockLine},
    };
    for (auto [name, write] : lines) {
        Text& text = *card.Text(name, "", 40, ui_look::kInk).Size(kLineSize);
        text.ShrinkToFit(20);
        lines_.push_back({&text, write});
    }
    auto ok = card.Button("btnOk", Bind(this, &PopupWelcomeBackController::OnCloseClicked), " ", kButtonSize);
    btnOk_ = &ok.node();
    KeepOnOneLine(LabelOf(*ok), kButtonSize.y);
}

// The news must be stored before Open, since the refresh on opening reads it.
void PopupWelcomeBackController::Tell(const WelcomeBackNews& news) {
    news_ = news;
    Open();
}

void PopupWelcomeBackController::OnOpened() { Refresh(); }

// Two passes are needed: the first finds how many rows show, and only then are the card's height
// and the position of its top known.
void PopupWelcomeBackController::Refresh() {
    if (txtTitle_) txtTitle_->text = Term("Welcome/title");
    if (txtIntro_) txtIntro_->text = Term("Welcome/intro");
    int shown = 0;
    for (Line& line : lines_) {
        if (!line.text) continue;
        std::string text = (this->*line.write)();
        line.text->node().SetActive(!text.empty());
        line.text->text = std::move(text);
        // The row's own active flag marks it as shown, both for this count and for the second
        // pass, whatever the state of its parents.
        shown += line.text->node().activeSelf();
    }
    // Positions are from the card's centre: its top is half its height up.
    const float top = CardHeight(shown) / 2;
    if (card_) card_->SetSizeDelta({kCardWidth, CardHeight(shown)});
    if (txtIntro_) txtIntro_->node().SetAnchoredPosition({0, top - kIntroBelowTop});
    float y = top - kFirstLineBelowTop;
    for (Line& line : lines_) {
        if (!line.text || !line.text->node().activeSelf()) continue;
        line.text->node().SetAnchoredPosition({0, y});
        y -= kLineStep;
    }
    // The loop leaves y one step below the last row, so that step is added back first.
    if (btnOk_) btnOk_->SetAnchoredPosition({0, y + kLineStep - kButtonBelowLastLine});
    if (Node* ok = node().FindDescendant("btnOk"))
        if (auto* button = ok->GetComponent<Button>())
            if (Text* label = LabelOf(*button)) label->text = Term("UI/OKAY");
}

// The sign is dropped here; ClockLine tells the direction. Each larger unit starts a little early,
// so rounding never yields "24 hours" or "60 minutes": 84600 seconds (23.5 hours) is already one
// day, and 3450 seconds (57.5 minutes) one hour, while 3449 still gives 57 minutes. Halves round
// up, so 36 hours reads as two days.
std::string PopupWelcomeBackController::Duration(int64_t seconds) const {
    const int64_t s = seconds < 0 ? -seconds : seconds;
    auto say = [this](int64_t n, const char* one, const char* many) {
        // The singular term is used as it stands, with no number put in.
        return n == 1 ? Term(one) : Format(Term(many), n);
    };
    if (s >= 86400 - 1800) return say(std::llround(static_cast<double>(s) / 86400), "Welcome/day", "Welcome/days");
    if (s >= 3600 - 150) return say(std::llround(static_cast<double>(s) / 3600), "Welcome/hour", "Welcome/hours");
    // Under half a minute would round to 0, so 20 seconds is told as one minute.
    return say(std::max<int64_t>(1, std::llround(static_cast<double>(s) / 60)), "Welcome/minute", "Welcome/minutes");
}

std::string PopupWelcomeBackController::WaterLine() const {
    return news_.waterRefilled > 0 ? Format(Term("Welcome/water"), news_.waterRefilled) : "";
}
std::string PopupWelcomeBackController::BeesLine() const {
    return news_.beesWaiting > 0 ? Format(Term("Welcome/bees"), news_.beesWaiting) : "";
}
std::string PopupWelcomeBackController::AcornBeeLine() const { return news_.acornBee ? Term("Welcome/acornBee") : ""; }
std::string PopupWelcomeBackController::AcornsLine() const {
    return news_.acornsHatched > 0 ? Format(Term("Welcome/acorns"), news_.acornsHatched) : "";
}
std::string PopupWelcomeBackController::ZezLine() const { return news_.zezVisitEnded ? Term("Welcome/zez") : ""; }
std::string PopupWelcomeBackController::NewDayLine() const { return news_.newDay ? Term("Welcome/newDay") : ""; }
// The sign picks the wording and Duration the amount: -7200 uses the "back" term with two hours.
std::string PopupWelcomeBackController::ClockLine() const {
    if (news_.clockMovedSeconds == 0) return "";
    return Format(Term(news_.clockMovedSeconds < 0 ? "Welcome/clockBack" : "Welcome/clockForward"),
                  Duration(news_.clockMovedSeconds));
}

}  // namespace mossle
