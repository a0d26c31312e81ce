#include "mainscreen/popup_welcome_back.h"

#include <cmath>

#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{920, 1180};
constexpr Vec2 kLineSize{800, 110};
constexpr float kFirstLineY = 290, kLineStep = 118;
}  // namespace

PopupWelcomeBackController* PopupWelcomeBackController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupWelcomeBackController");
}

void PopupWelcomeBackController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    BuildCloseButton(card);
    txtIntro_ = &BestFit(*card.Text("txtIntro", "", 46).At({0, 420}).Size({800, 80}), 24);
    txtIntro_->fontStyle = FontStyle::Bold;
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
    auto ok = card.Button("btnOk", Bind(this, &PopupWelcomeBackController::OnCloseClicked), " ", {420, 130})
                  .At({0, -480});
    KeepOnOneLine(LabelOf(*ok), 130);
}

void PopupWelcomeBackController::Tell(const WelcomeBackNews& news) {
    news_ = news;
    Open();
}

void PopupWelcomeBackController::OnOpened() { Refresh(); }

void PopupWelcomeBackController::Refresh() {
    if (txtTitle_) txtTitle_->text = Term("Welcome/title");
    if (txtIntro_) txtIntro_->text = Term("Welcome/intro");
    float y = kFirstLineY;
    for (Line& line : lines_) {
        if (!line.text) continue;
        std::string text = (this->*line.write)();
        line.text->node().SetActive(!text.empty());
        line.text->text = std::move(text);
        if (line.text->node().activeSelf()) {
            line.text->node().SetAnchoredPosition({0, y});
            y -= kLineStep;
        }
    }
    if (Node* ok = node().FindDescendant("btnOk"))
        if (auto* button = ok->GetComponent<Button>())
            if (Text* label = LabelOf(*button)) label->text = Term("UI/OKAY");
}

std::string PopupWelcomeBackController::Duration(int64_t seconds) const {
    const int64_t s = seconds < 0 ? -seconds : seconds;
    auto say = [this](int64_t n, const char* one, const char* many) {
        return n == 1 ? Term(one) : Format(Term(many), n);
    };
    if (s >= 86400 - 1800) return say(std::llround(static_cast<double>(s) / 86400), "Welcome/day", "Welcome/days");
    if (s >= 3600 - 150) return say(std::llround(static_cast<double>(s) / 3600), "Welcome/hour", "Welcome/hours");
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
std::string PopupWelcomeBackController::ClockLine() const {
    if (news_.clockMovedSeconds == 0) return "";
    return Format(Term(news_.clockMovedSeconds < 0 ? "Welcome/clockBack" : "Welcome/clockForward"),
                  Duration(news_.clockMovedSeconds));
}

}  // namespace mossle
