/*
 * Shows the player's settings and writes each change straight into DataManager, with no copy held
 * in the popup. Build makes the controls with blank labels, Refresh sets them from the state, and
 * each settings handler changes the state and then either applies the volumes or calls Refresh
 * again. Refresh is also how a new language reaches the labels, so a translated text added in
 * Build needs its line there. The rating and garden popups open while this one stays, whereas the
 * credits make a round trip through HideTemporary, ShowCredits and OnCreditsClosed.
 */
#include "settings/popup_setting.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "settings/popup_credit.h"
#include "settings/popup_garden.h"
#include "settings/popup_rate.h"
#include "settings/web_links.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{960, 1660};
constexpr float kLabelX = -290;
constexpr Vec2 kLabelSize{300, 100};
constexpr Vec2 kTrackSize{440, 36};
constexpr float kTrackX = 150;
constexpr Vec2 kSwitchSize{300, 120};
constexpr Vec2 kLinkSize{620, 130};
constexpr Color kTrack{0.88f, 0.84f, 0.78f, 1};
constexpr Color kOff{0.72f, 0.68f, 0.64f, 1};
constexpr Color kLinkColor{0.96f, 0.7f, 0.36f, 1};

DataManager& State() { return DataManager::Instance(); }

Text& Label(UiBuilder& card, const std::string& name, float y) {
    Text& text = *card.Text(name, "", 50, ui_look::kInk, TextAnchor::MiddleLeft).At({kLabelX, y}).Size(kLabelSize);
    return text.ShrinkToFit(26);
}
}  // namespace

PopupSettingController* PopupSettingController::Create(Engine& engine) {
    PopupSettingController* popup = MakeHidden(engine, "PopupSettingController");
    // Each page is made only if its field is still empty, so one set already is kept and not
    // doubled. The click handlers test the same fields and do nothing without a page.
    if (!popup->popupRateController) popup->popupRateController = PopupRateController::Create(engine);
    if (!popup->popupCreditController) popup->popupCreditController = PopupCreditController::Create(engine);
    if (!popup->popupGardenController) popup->popupGardenController = PopupGardenController::Create(engine);
    return popup;
}

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupSettingController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle_);
    BuildCloseButton(card);

    txtMusic_ = &Label(card, "txtMusic", 520);
    sliderMusic = BuildSlider(card, "sliderMusic", "emoji:🎵", 520, &PopupSettingController::OnSliderMusicValueChanged);
    txtSound_ = &Label(card, "txtSound", 360);
    sliderSound = BuildSlider(card, "sliderSound", "emoji:🔔", 360, &PopupSettingController::OnSliderSoundValueChanged);

    txtNotifications_ = &Label(card, "txtNotifications", 190);
    // The two buttons share one place and Refresh shows just one of them, so together they act as
    // a switch: the one in view names the present state, and tapping it changes to the other.
    btnNotificationOn = card.Button("btnNotificationOn", Bind(this, &PopupSettingController::OnNotificationOnClicked), " ",
                                    kSwitchSize, ButtonLook(ui_look::kLeaf, "emoji:🔔"))
                            .At({kTrackX, 190});
    btnNotificationOff = card.Button("btnNotificationOff", Bind(this, &PopupSettingController::OnNotificationOffClicked), " ",
                                     kSwitchSize, ButtonLook(kOff, "emoji:🔕"))
                             .At({kTrackX, 190});
    for (const Ref<Button>& button : {btnNotificationOn, btnNotificationOff}) KeepOnOneLine(LabelOf(*button), kSwitchSize.y);

    txtLanguage_ = &Label(card, "txtLanguage", 20);
    card.Button("btnLeftLanguage", Bind(this, &PopupSettingController::OnLeftLanguageClicked), "◀", {100, 110})
        .At({kTrackX - 220, 20});
    card.Button("btnRightLanguage", Bind(this, &PopupSettingController::OnRightLanguageClicked), "▶", {100, 110})
        .At({kTrackX + 220, 20});
    auto language = card.Text("languageText", "", 52).At({kTrackX, 20}).Size({320, 100});
    language->fontStyle = FontStyle::Bold;
    languageText = &language->ShrinkToFit(26);

    const ButtonLook link(kLinkColor);
    // Taking the handler as a member pointer lets the four links share one look. The buttons
    // aren't kept in fields; Refresh finds them by the names given here, so a renamed one must be
    // changed there too or it keeps its blank label.
    auto linkButton = [&](const char* name, void (PopupSettingController::*onClick)(), const char* icon, float y) {
        auto button = card.Button(name, Bind(this, onClick), " ", kLinkSize, ButtonLook(kLinkColor, icon)).At({0, y});
        KeepOnOneLine(LabelOf(*button), kLinkSize.y);
    };
    linkButton("btnRate", &PopupSettingController::OnRateClicked, "emoji:⭐", -200);
    linkButton("btnFanpage", &PopupSettingController::OnFanpageClicked, "emoji:💬", -370);
    linkButton("btnCredit", &PopupSettingController::OnCreditClicked, "emoji:📜", -540);
    linkButton("btnGarden", &PopupSettingController::OnGardenClicked, "emoji:📦", -710);
}

Ref<Slider> PopupSettingController::BuildSlider(UiBuilder& card, const std::string& name, const char* icon, float y,
                                                void (PopupSettingController::*onChanged)(float)) {
    // The icon goes to the left of the track: 150 - 440 / 2 - 70 = -140, while the track itself is
    // placed at 180.
    card.Image(name + "Icon", icon, {80, 80}).At({kTrackX - kTrackSize.x / 2 - 70, y});
    auto track = card.Image(name, "shape:bar,w=220,h=18", kTrackSize, kTrack).At({kTrackX + 30, y});
    UiBuilder in = card.In(track);
    auto fill = in.Image("Fill", "shape:bar,w=64,h=18", {100, 100}, ui_look::kLeaf).Stretch();
    fill->type = ImageType::Sliced;
    // Fill and handle take no taps, so a touch on either goes to the track, which carries the
    // Slider.
    fill->raycastTarget = false;
    auto area = in.Group("HandleArea").Stretch();
    auto handle = in.In(area).Image("Handle", "shape:circle,d=64", {76, 76}, Color::White());
    handle->raycastTarget = false;
    auto& slider = track.node().AddComponent<Slider>();
    slider.fillRect = &fill.node();
    slider.handleRect = &handle.node();
    slider.onValueChanged.AddListener(Bind(this, onChanged));
    return &slider;
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupSettingController::OnOpened() { Refresh(); }

void PopupSettingController::Refresh() {
    DataManager& state = State();
    if (txtTitle_) txtTitle_->text = Term("UI/menuSetting");
    if (txtMusic_) txtMusic_->text = Term("UI/music");
    if (txtSound_) txtSound_->text = Term("UI/sound");
    if (txtNotifications_) txtNotifications_->text = Term("UI/notifications");
    if (txtLanguage_) txtLanguage_->text = Term("UI/language");
    // Set without notifying, or opening the popup would run the change handlers: they would write
    // the volumes back and, with music above 0, fire onMusicTurnedUp though nobody moved a slider.
    if (sliderMusic) sliderMusic->SetValueWithoutNotify(state.musicVolume);
    if (sliderSound) sliderSound->SetValueWithoutNotify(state.soundVolume);
    if (btnNotificationOn) {
        btnNotificationOn->node().SetActive(state.isNotificationEnabled);
        if (Text* label = LabelOf(*btnNotificationOn)) label->text = Term("UI/on");
    }
    if (btnNotificationOff) {
        btnNotificationOff->node().SetActive(!state.isNotificationEnabled);
        if (Text* label = LabelOf(*btnNotificationOff)) label->text = Term("UI/off");
    }
    if (languageText) {
        auto* localization = engine().TryGet<Localization>();
        // The localization's own code comes first, as it is the language in use. Without that
        // service the saved code is shown as it is, or nothing if none was saved.
        const std::string code = localization ? localization->CurrentLanguageCode() : state.currentLanguageCode.value_or("");
        languageText->text = localization ? localization->LanguageName(code) : code;
    }
    for (auto [name, term] : {std::pair{"btnRate", "UI/rateUs"}, std::pair{"btnFanpage", "UI/fanpage"},
                              std::pair{"btnCredit", "UI/credits"}, std::pair{"btnGarden", "UI/gardenSaves"}})
        if (Node* button = node().FindDescendant(name))
            if (auto* widget = button->GetComponent<Button>())
                if (Text* label = LabelOf(*widget)) label->text = Term(term);
}

// ---- volumes -------------------------------------------------------------------------------------------

void PopupSettingController::ApplyVolumes() {
    auto* audio = engine().TryGet<AudioSystem>();
    // Without an audio system the new volume is still in the state, since the handlers store it
    // before they call this.
    if (!audio) return;
    audio->SetCategoryVolume(AudioSystem::kSfx, State().soundVolume);
    audio->SetCategoryVolume(AudioSystem::kMusic, State().musicVolume);
}

void PopupSettingController::OnSliderSoundValueChanged(float value) {
    State().soundVolume = value;
    ApplyVolumes();
}

void PopupSettingController::OnSliderMusicValueChanged(float value) {
    State().musicVolume = value;
    ApplyVolumes();
    // Fired after the volumes are applied, so the music a listener starts is already at the new
    // level. It goes out on each change above 0, not just on the step up from silence.
    if (value > 0) onMusicTurnedUp.Invoke();
}

// ---- notifications and language ------------------------------------------------------------------------------

void PopupSettingController::OnNotificationOnClicked() {
    // The On button is in view while notifications are on, so a tap on it means turn them off; the
    // Off button does the reverse. Refresh then swaps the two.
    State().isNotificationEnabled = false;
    Refresh();
}

void PopupSettingController::OnNotificationOffClicked() {
    State().isNotificationEnabled = true;
    Refresh();
}

void PopupSettingController::OnLeftLanguageClicked() { ChangeLanguage(-1); }
void PopupSettingController::OnRightLanguageClicked() { ChangeLanguage(+1); }

void PopupSettingController::ChangeLanguage(int step) {
    auto* content = GameInformation::Instance();
    if (!content || content->allLanguageCodes.empty()) return;
    const std::vector<std::string>& codes = content->allLanguageCodes;
    DataManager& state = State();
    auto* localization = engine().TryGet<Localization>();
    const std::string current = localization ? localization->CurrentLanguageCode() : state.currentLanguageCode.value_or("");
    auto found = std::find(codes.begin(), codes.end(), current);
    const int count = static_cast<int>(codes.size());
    // An unknown language counts as -1. With three codes, a step right from 2 gives 3 and wraps to
    // 0, and a step left from 0 gives -1 and wraps to 2. From -1, right gives 0 and left gives -2,
    // which wraps to 2 as well. With one code both arrows end on 0.
    const int p = found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
    int next = p + step;
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    state.currentLanguageCode = codes[next];
    // The language must change before Refresh, which reads the texts and the language's name anew.
    if (localization) localization->SetLanguage(codes[next]);
    Refresh();
}

// ---- links and the other pages --------------------------------------------------------------------------------

void PopupSettingController::OnRateClicked() {
    if (popupRateController) popupRateController->Open();
}

void PopupSettingController::OnFanpageClicked() {
    if (auto* content = GameInformation::Instance()) OpenWebLink(engine(), content->fanpageLink);
}

void PopupSettingController::OnCreditClicked() {
    // The page is tested before hiding, since its close action is what brings this popup back:
    // hidden without it, the settings would not return.
    if (!isShown() || !popupCreditController) return;
    HideTemporary(Bind(this, &PopupSettingController::ShowCredits));
}

void PopupSettingController::OnGardenClicked() {
    if (popupGardenController) popupGardenController->Open();
}

void PopupSettingController::ShowCredits() {
    if (popupCreditController) popupCreditController->Open(Bind(this, &PopupSettingController::OnCreditsClosed));
}

void PopupSettingController::OnCreditsClosed() { Show(); }

}  // namespace mossle
