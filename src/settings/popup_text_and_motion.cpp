/*
 * Lets the player choose the text size and whether motion is reduced. Both choices live in
 * DisplayPreferences, reached through the engine: a tap writes there and calls Refresh, which
 * reads the values back and updates the size buttons and the switch, so the popup keeps no copy of
 * them. Build leaves the texts blank, and they stay so until Refresh runs. The size buttons in
 * btnTextSizes_ and the values in DisplayPreferences::kTextSizes are matched by index.
 */
#include "settings/popup_text_and_motion.h"

#include <string>

#include "kit/display_preferences.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1180};
constexpr Vec2 kSizeButton{240, 130};
constexpr float kSizeButtonGap = 270;
constexpr Vec2 kSwitchSize{360, 130};
constexpr Color kOff{0.72f, 0.68f, 0.64f, 1};
}  // namespace

PopupTextAndMotionController* PopupTextAndMotionController::Create(Engine& engine) {
    return MakeHidden(engine, "PopupTextAndMotionController");
}

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupTextAndMotionController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    BuildCloseButton(card);

    txtTextSize_ = &card.Text("txtTextSize", "", 52).At({0, 380}).Size({820, 100})->ShrinkToFit(26);
    for (size_t i = 0; i < btnTextSizes_.size(); ++i) {
        // The percent is captured by value and also ends the button's name, so the tap carries the
        // size itself and doesn't depend on the button's place.
        const int percent = DisplayPreferences::kTextSizes[i];
        // Indexes 0, 1 and 2 sit at -270, 0 and 270, so the row is centred for three sizes and
        // another count needs a new offset.
        auto button = card.Button("btnTextSize" + std::to_string(percent),
                                  Bind(this, [this, percent] { OnTextSizeClicked(percent); }), " ", kSizeButton)
                          .At({(static_cast<float>(i) - 1) * kSizeButtonGap, 240});
        KeepOnOneLine(LabelOf(*button), kSizeButton.y);
        btnTextSizes_[i] = button;
    }
    // A line at the chosen size, so the player sees what it gives before closing.
    auto sample = card.Text("txtTextSample", "", 44).At({0, 50}).Size({820, 230});
    // Wrapped but not shrunk to fit, unlike the other texts here: shrinking could hide the
    // difference between sizes.
    sample->horizontalOverflow = HorizontalWrapMode::Wrap;
    txtTextSample_ = sample;

    txtReduceMotion_ =
        &card.Text("txtReduceMotion", "", 50, ui_look::kInk, TextAnchor::MiddleLeft).At({-200, -160}).Size({420, 130})->ShrinkToFit(26);
    // Both buttons take the same place; Refresh shows the one that names the present state.
    btnReduceMotionOn_ = card.Button("btnReduceMotionOn", Bind(this, &PopupTextAndMotionController::OnReduceMotionOnClicked),
                                     " ", kSwitchSize, ButtonLook(ui_look::kLeaf))
                             .At({250, -160});
    btnReduceMotionOff_ = card.Button("btnReduceMotionOff", Bind(this, &PopupTextAndMotionController::OnReduceMotionOffClicked),
                                      " ", kSwitchSize, ButtonLook(kOff))
                              .At({250, -160});
    for (const Ref<Button>& button : {btnReduceMotionOn_, btnReduceMotionOff_}) KeepOnOneLine(LabelOf(*button), kSwitchSize.y);
    auto note = card.Text("txtReduceMotionNote", "", 40).At({0, -380}).Size({820, 240});
    note->horizontalOverflow = HorizontalWrapMode::Wrap;
    txtReduceMotionNote_ = &note->ShrinkToFit(24);
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupTextAndMotionController::Refresh() {
    const DisplayPreferences& preferences = DisplayPreferences::Of(engine());
    if (txtTitle_) txtTitle_->text = Term("UI/textAndMotion");
    if (txtTextSize_) txtTextSize_->text = Term("UI/textSize");
    if (txtTextSample_) txtTextSample_->text = Term("UI/textSizeSample");
    if (txtReduceMotion_) txtReduceMotion_->text = Term("UI/reduceMotion");
    if (txtReduceMotionNote_) txtReduceMotionNote_->text = Term("UI/reduceMotionNote");
    for (size_t i = 0; i < btnTextSizes_.size(); ++i) {
        if (!btnTextSizes_[i]) continue;
        const int percent = DisplayPreferences::kTextSizes[i];
        // The chosen size is marked by colour alone, kLeaf against kOff. The other sizes stay
        // tappable, and if the stored percent matches none of them, no button is marked.
        const bool chosen = percent == preferences.textSizePercent();
        if (Graphic* picture = btnTextSizes_[i]->targetGraphic.get()) picture->color = chosen ? ui_look::kLeaf : kOff;
        if (Text* label = LabelOf(*btnTextSizes_[i])) label->text = Format(Term("UI/percentValue"), percent);
    }
    const bool reduce = preferences.reduceMotion();
    if (btnReduceMotionOn_) {
        btnReduceMotionOn_->node().SetActive(reduce);
        if (Text* label = LabelOf(*btnReduceMotionOn_)) label->text = Term("UI/reduceMotionOn");
    }
    if (btnReduceMotionOff_) {
        btnReduceMotionOff_->node().SetActive(!reduce);
        if (Text* label = LabelOf(*btnReduceMotionOff_)) label->text = Term("UI/reduceMotionOff");
    }
}

void PopupTextAndMotionController::OnTextSizeClicked(int percent) {
    DisplayPreferences::Of(engine()).SetTextSizePercent(percent);
    Refresh();
}

void PopupTextAndMotionController::OnReduceMotionOnClicked() {
    // This button is in view while motion is reduced, so a tap on it turns that off; the other
    // button does the opposite. Refresh then shows the counterpart.
    DisplayPreferences::Of(engine()).SetReduceMotion(false);
    Refresh();
}

void PopupTextAndMotionController::OnReduceMotionOffClicked() {
    DisplayPreferences::Of(engine()).SetReduceMotion(true);
    Refresh();
}

}  // namespace mossle
