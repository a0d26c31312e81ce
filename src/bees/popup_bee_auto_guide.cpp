/*
 * Builds a card of four picture-and-text rows once, then writes their words at each opening. Build
 * leaves the texts empty and pushes them into `lines` from top to bottom; OnOpened finds each term
 * by its place in that vector, so the push order ties the words to their picture.
 */
#include "bees/popup_bee_auto_guide.h"

#include <string>

#include "bees/bee_state.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/text.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1180};
constexpr float kLineHeight = 250;
constexpr const char* kPictures[] = {"emoji:🐝", "emoji:💧", "emoji:🚱", "emoji:🎵"};
}  // namespace

PopupBeeAutoGuideController* PopupBeeAutoGuideController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupBeeAutoGuideController");
}

void PopupBeeAutoGuideController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    BuildCloseButton(card);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // Row centres step down by the line height: 345, 95, -155 and -405.
        const float y = 345 - kLineHeight * static_cast<float>(i);
        auto line = card.Group("guideLine" + n, {860, kLineHeight - 20}).At({0, y});
        UiBuilder in = card.In(line);
        in.Image("imgGuideLine" + n, kPictures[i], {130, 130}).Anchor({0, 0.5f}).At({0, 0})->raycastTarget = false;
        auto text = in.Text("txtGuideLine" + n, "", 40, ui_look::kInk, TextAnchor::MiddleLeft)
                        .Anchor({0, 0.5f})
                        .At({160, 0})
                        .Size({700, kLineHeight - 30});
        text->ShrinkToFit(22, 40);
        lines.push_back(text);
    }
}

void PopupBeeAutoGuideController::OnOpened() {
    if (txtTitle) txtTitle->text = Term("UI/zezGuideTitle");
    auto* content = GameInformation::Instance();
    // Whole minutes, the remainder cut off: 600 seconds give 10, 90 give 1. The 600 also serves
    // when there is no content instance.
    const int minutes = (content ? content->beeInfos.timeZezAvailable : 600) / 60;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]) lines[i]->text = Format(Term("UI/zezGuide" + std::to_string(i + 1)), minutes);
}

}  // namespace mossle
