/*
 * Builds the credits popup once as a hidden card and fills in its texts at each opening. The
 * headings and thanks come from translated terms, while the names and licences are constants
 * joined between them. A cheat button is part of the card but is shown only in developer mode.
 */
#include "settings/popup_credit.h"

#include <string>

#include "kit/developer_mode.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "settings/popup_setting.h"
#include "state/data_manager.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{980, 1560};

// Names and licences are written as their makers write them, in every language. The pictures are the
// vector emoji set's; the colour emoji font draws any the set lacks.
constexpr const char* kPictures =
    "Twemoji by Twitter, Inc and other contributors, CC-BY 4.0\nhttps://creativecommons.org/licenses/by/4.0";
constexpr const char* kFallbackPictures = "Noto Color Emoji (Google), SIL OFL 1.1";
constexpr const char* kFonts = "DejaVu Sans (DejaVu fonts team), Bitstream Vera licence";
constexpr const char* kLibraries =
    "SDL2, SDL2_ttf, SDL2_mixer, SDL2_image: zlib licence\nFreeType: FreeType licence\n"
    "nlohmann/json: MIT\nBox2D: MIT";
}  // namespace

PopupCreditController* PopupCreditController::Create(Engine& engine) { return MakeHidden(engine, "PopupCreditController"); }

void PopupCreditController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    BuildCloseButton(card);
    card.Image("imgLogo", "emoji:🌱", {180, 180}).At({0, 560});
    auto credits = card.Text("txtCredits", "", 40).At({0, -40}).Size({860, 960});
    credits->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The headings carry colour tags, which would show up as plain text without this.
    credits->supportRichText = true;
    txtCredits_ = &credits->ShrinkToFit(22);
    btnCheat_ = card.Button("btnCheat", Bind(this, &PopupCreditController::OnCheatClicked), "🫘 10,000,000", {460, 120},
                            ButtonLook(ui_look::kRose))
                    .At({0, -640});
}

void PopupCreditController::OnOpened() {
    if (txtTitle_) txtTitle_->text = Term("UI/credits");
    if (txtCredits_) {
        auto heading = [&](const char* term) { return "<color=#5E8F4E>" + Term(term) + "</color>\n"; };
        txtCredits_->text = Term("UI/creditThanks") + "\n\n" + heading("UI/creditPictures") + kPictures + "\n" +
                            Term("UI/creditFallbackPictures") + " " + kFallbackPictures + "\n\n" +
                            heading("UI/creditFonts") + kFonts + "\n\n" + heading("UI/creditLibraries") + kLibraries;
    }
    // Decided at each opening, so a change of developer mode shows the next time the popup opens.
    if (btnCheat_) btnCheat_->node().SetActive(DeveloperMode::On(engine()));
}

void PopupCreditController::OnCloseWithoutGoBackClicked() {
    if (!isShown()) return;
    // Cleared before Close, so that the callback is already gone when closing begins.
    onClosed = {};  // the settings popup is not asked back
    Close();
    // A settings popup that is on screen is left alone.
    if (auto* settings = PopupSettingController::Instance(); settings && !settings->isShown()) settings->Hide();
}

void PopupCreditController::OnCheatClicked() {
    // Checked again at the tap, since the mode may have changed while the popup stood open.
    if (!DeveloperMode::On(engine())) return;
    DataManager& state = DataManager::Instance();
    // Both amounts are set, not added: a second tap changes nothing more, and a larger balance is
    // lowered.
    state.goldFish = kCheatGoldFish;
    state.bean = kCheatBeans;
}

}  // namespace mossle
