/*
 * Builds and runs the popup for Zez's time, skin and music. Its values live in the shared state:
 * the handlers write there first, then redraw the popup and tell the hub through ZezListeners or
 * set the audio directly. Refresh fills texts, skin and selected track from that state, while the
 * volumes are loaded into the sliders at opening. Two routines run while it is shown, one for the
 * time left and one that frees the call button, and Close stops both.
 */
#include "bees/popup_zez_information.h"

#include <cmath>

#include "bees/bee_state.h"
#include "bees/popup_bee_auto_guide.h"
#include "bees/zez_controller.h"
#include "bees/zez_listeners.h"
#include "bees/zez_music_volume_slider.h"
#include "kit/time_texts.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "records/running_game.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
constexpr Vec2 kCardSize{1000, 1640};  // skin, time and call above, the music below
constexpr Vec2 kCallSize{540, 140};
constexpr Vec2 kMusicPanelSize{900, 720};
constexpr float kRowWidth = 840;
constexpr Color kMusicPanel{0.96f, 0.9f, 0.8f, 1};
constexpr Color kCall{0.45f, 0.74f, 0.45f, 1};
constexpr Color kSound{0.98f, 0.72f, 0.3f, 1};
constexpr Color kMuted{0.7f, 0.66f, 0.62f, 1};
constexpr Color kHint{0.55f, 0.45f, 0.4f, 1};

BeeDatas& Bees() { return DataManager::Instance().beeDatas; }
// Null while there is no game content, so callers check it before using a sound.
const SoundCollection* Sounds() {
    auto* content = GameInformation::Instance();
    return content ? &content->soundCollection : nullptr;
}
// Differs from Flying in the way out: a Zez who is flying away is Flying but not Arriving, so the
// button already offers to call him.
bool Arriving(ZezState state) { return state == ZezState::Active || state == ZezState::AnimatingToActive; }
bool Flying(ZezState state) { return state == ZezState::AnimatingToActive || state == ZezState::AnimatingToRest; }
}  // namespace

// Makes the guide popup as well, because GuideOnClick opens it through its instance and does
// nothing without one.
PopupBeeAutoInfoController* PopupBeeAutoInfoController::Create(Engine& engine) {
    PopupBeeAutoGuideController::Create(engine);
    return MakeHidden(engine, "PopupBeeAutoInfoController");
}

// ---- the authored layout -----------------------------------------------------------------------------------

void PopupBeeAutoInfoController::Build(UiBuilder& ui) {
    UiBuilder card = BuildCard(ui, kCardSize, "txtTitle", &txtTitle);
    btnClose = BuildCloseButton(card);
    btnGuide = card.Button("btnGuide", Bind(this, &PopupBeeAutoInfoController::GuideOnClick), "",
                           {120, 120}, ButtonLook(kSound, "emoji:❓"))
                   .Anchor({0, 1})
                   .At({30, -30});

    ButtonLook skinLook(ui_look::kCream);
    skinLook.shadow = false;
    zezSkinImage = card.Button("zezSkinImage", Bind(this, &PopupBeeAutoInfoController::ZezOnClick), "", {300, 300},
                               skinLook)
                       .At({0, 560});
    imgZezSkin = card.In(zezSkinImage->node()).Image("imgZezSkin", "emoji:🐝", {260, 260});
    // The picture lies over the button, so it must let taps through to it.
    imgZezSkin->raycastTarget = false;
    auto hint = card.Text("txtSkinHint", "", 36, kHint).Size({800, 60}).At({0, 380});
    hint->ShrinkToFit(22, 36);
    txtSkinHint = hint;
    auto countdown = card.Text("txtCountDown", "", 54).Size({800, 80}).At({0, 290});
    countdown->fontStyle = FontStyle::Bold;
    countdown->ShrinkToFit(28, 54);
    txtCountDown = countdown;
    callZezButton = card.Button("callZezButton", Bind(this, &PopupBeeAutoInfoController::CallZezOnClick), " ", kCallSize,
                                ButtonLook(kCall, "emoji:🐝"))
                        .At({0, 160});
    if (Text* label = LabelOf(*callZezButton)) {
        label->node().SetName("callZezButtonText");
        callZezButtonText = label;
        KeepOnOneLine(label, kCallSize.y);
    }

    auto panel = card.Panel("musicPanel", kMusicPanel, kMusicPanelSize, 32, false).At({0, -380});
    panel->raycastTarget = false;
    musicPanel = &panel.node();
    UiBuilder music = card.In(panel);
    auto title = music.Text("txtMusicTitle", "", 50, ui_look::kInk, TextAnchor::MiddleLeft)
                     .Anchor({0, 1})
                     .At({40, -30})
                     .Size({560, 90});
    title->fontStyle = FontStyle::Bold;
    title->ShrinkToFit(26, 50);
    txtMusicTitle = title;
    // The two switches share one spot; RefreshMusicButtons shows one and hides the other.
    musicOnButton = music.Button("musicOnButton", Bind(this, &PopupBeeAutoInfoController::OnMusicOnClicked), "",
                                 {130, 110}, ButtonLook(kSound, "emoji:🔊"))
                        .Anchor({1, 1})
                        .At({-40, -20});
    musicOffButton = music.Button("musicOffButton", Bind(this, &PopupBeeAutoInfoController::OnMusicOffClicked), "",
                                  {130, 110}, ButtonLook(kMuted, "emoji:🔇"))
                         .Anchor({1, 1})
                         .At({-40, -20});

    auto bgLabel = music.Text("txtBGMusic", "", 40, ui_look::kInk, TextAnchor::MiddleLeft)
                       .Anchor({0, 1})
                       .At({40, -150})
                       .Size({300, 100});
    bgLabel->ShrinkToFit(22, 40);
    txtBGMusic = bgLabel;
    Slider& bg = BuildVolumeSlider(music, "BGMusicSlider", {kRowWidth - 360, 36});
    // Pinned by its right end, 50 from the panel's right edge. With a width of 480 it covers 370
    // to 850 of the 900 wide panel, which leaves the left side to the label.
    bg.node().SetAnchors({1, 1}, {1, 1});
    bg.node().SetPivot({1, 0.5f});
    bg.node().SetAnchoredPosition({-50, -200});
    bg.onValueChanged.AddListener(Bind(this, &PopupBeeAutoInfoController::OnBGMusicValueChanged));
    BGMusicSlider = &bg;

    const SoundCollection* sounds = Sounds();
    const int tracks = sounds ? static_cast<int>(sounds->zezBGMusics.size()) : 0;
    // Up to four tracks keep the full step of 130; more move closer together, for example eight
    // tracks at 520 / 8 = 65. The test for zero avoids a division by zero.
    const float rowStep = tracks > 0 ? std::min(130.0f, 520.0f / static_cast<float>(tracks)) : 130.0f;
    for (int i = 0; i < tracks; ++i) {
        // Rows are numbered from 1, while the track and volume lists count from 0. The handlers
        // therefore take a row number and subtract one.
        auto& row = ZezMusicVolumeSliderController::Create(music, "zezMusicVolumeSlider" + std::to_string(i + 1), i + 1,
                                                            kRowWidth);
        row.node().SetAnchors({0.5f, 1}, {0.5f, 1});
        row.node().SetPivot({0.5f, 0.5f});
        row.node().SetAnchoredPosition({0, -320 - rowStep * static_cast<float>(i)});
        row.onValueChanged = Bind(this, &PopupBeeAutoInfoController::OnZezMusicValueChanged);
        row.onClick = Bind(this, &PopupBeeAutoInfoController::ZezMusicTitleOnClick);
        zezMusicVolumeSliders.push_back(&row);
    }
}

// ---- opening and closing -----------------------------------------------------------------------------------

void PopupBeeAutoInfoController::OnOpened() {
    const DataManager& state = DataManager::Instance();
    // Set without notifying, or opening the popup would run OnBGMusicValueChanged as if the player
    // had moved the slider.
    if (BGMusicSlider) BGMusicSlider->SetValueWithoutNotify(state.musicVolume);
    // The saved list can be absent or shorter than the rows; a row without a saved volume keeps
    // the value it has.
    const auto& volumes = state.beeDatas.zezMusicVolumes;
    for (size_t i = 0; i < zezMusicVolumeSliders.size(); ++i)
        if (zezMusicVolumeSliders[i] && volumes && i < volumes->size()) zezMusicVolumeSliders[i]->SetValue((*volumes)[i]);
    RefreshMusicButtons();
    Refresh();
    StopRoutine(countDown_);
    countDown_ = StartRoutine(CountDown(), "Zez's time left");
    // Locked at first on each opening; EnableCallWhenStill unlocks it once Zez is not in flight.
    if (callZezButton) callZezButton->interactable = false;
    StopRoutine(enableCall_);
    enableCall_ = StartRoutine(EnableCallWhenStill(), "call button");
}

// Stops the routines before the base class closes, so that neither goes on working on a closed
// popup. A second call finds it not shown and does nothing.
void PopupBeeAutoInfoController::Close() {
    if (!isShown()) return;
    StopRoutine(countDown_);
    StopRoutine(enableCall_);
    PopupBaseController::Close();
}

Routine PopupBeeAutoInfoController::EnableCallWhenStill() {
    co_await WaitUntil([] {
        ZezController* zez = ZezController::Instance();
        // Without a Zez there is no flight to wait for, so the button is freed.
        return !zez || !Flying(zez->state);
    });
    if (callZezButton) callZezButton->interactable = true;
    enableCall_ = {};
}

std::string PopupBeeAutoInfoController::TimeText(double seconds) const {
    // Rounded down to whole seconds: 599.9 seconds left are shown as 599, that is 09m59s. The
    // namespace is spelled out because this method's own name hides the free function.
    return Term("UI/time") + ": " + mossle::TimeText(TimeStyle::Units, static_cast<int64_t>(std::floor(seconds)));
}

Routine PopupBeeAutoInfoController::CountDown() {
    while (true) {
        // Read from the clock on each round instead of counted down, so late wake-ups do not add
        // up to a wrong time.
        const double left = (Bees().timeZezFinish - RunningGame::UnbiasedNow()).TotalSeconds();
        if (left < 0) {
            // The handle is emptied before Close, which would otherwise stop the very routine that
            // is calling it. The test is below zero, so with 0.4 seconds left the text shows zero
            // and the next round, about a second later, closes the popup.
            countDown_ = {};
            Close();
            co_return;
        }
        if (txtCountDown) txtCountDown->text = TimeText(left);
        co_await WaitSeconds(1);
    }
}

// ---- showing -------------------------------------------------------------------------------------------

void PopupBeeAutoInfoController::Refresh() {
    const BeeDatas& bees = Bees();
    ZezController* zez = ZezController::Instance();
    const bool present = zez && Arriving(zez->state);
    if (txtTitle) txtTitle->text = Term("UI/zezInfoTitle");
    if (txtSkinHint) txtSkinHint->text = Term("UI/zezSkinHint");
    if (txtMusicTitle) txtMusicTitle->text = Term("UI/zezMusic");
    if (txtBGMusic) txtBGMusic->text = Term("UI/zezBackgroundMusic");
    if (musicPanel) musicPanel->SetActive(true);
    if (callZezButtonText) callZezButtonText->text = Term(present ? "UI/callBack" : "UI/callZez");
    auto* content = GameInformation::Instance();
    // Null when there is no content or no picture for the saved skin; the picture is then hidden
    // instead of keeping the former one.
    const std::string* skin = content ? bees.ZezSkin(content->beeInfos.beeAutoInfoZezSkins) : nullptr;
    if (imgZezSkin) {
        imgZezSkin->node().SetActive(skin != nullptr);
        if (skin) imgZezSkin->SetSprite(*skin);
    }
    for (const Ref<ZezMusicVolumeSliderController>& row : zezMusicVolumeSliders) {
        if (!row) continue;
        // Row 1 stands for track 0, hence the subtraction.
        row->SetSelected(row->num - 1 == bees.currentZezMusic);
        if (row->txtTitle) row->txtTitle->text = Format(Term("UI/zezTrack"), row->num);
    }
}

void PopupBeeAutoInfoController::RefreshMusicButtons() {
    const bool on = Bees().zezMusicOn;
    if (musicOnButton) musicOnButton->node().SetActive(on);
    if (musicOffButton) musicOffButton->node().SetActive(!on);
}

// The listener is optional: with none set, the change stays in the state and nothing is called.
void PopupBeeAutoInfoController::TellMusic() {
    if (auto& listeners = ZezListeners::Of(engine()); listeners.refreshMusic) listeners.refreshMusic();
}

// ---- the buttons ---------------------------------------------------------------------------------------

void PopupBeeAutoInfoController::CallZezOnClick() {
    if (!isShown()) return;
    if (ZezController* zez = ZezController::Instance()) {
        // Any state but Rest counts as being here, so he is sent away; Rest() itself ignores the
        // call if he is already leaving.
        if (zez->state != ZezState::Rest)
            zez->Rest();
        else
            zez->Called();
    }
    Refresh();
    Close();
    if (callZezButton) callZezButton->interactable = false;
}

void PopupBeeAutoInfoController::ZezOnClick() {
    BeeDatas& bees = Bees();
    auto* content = GameInformation::Instance();
    const int skins = content ? static_cast<int>(content->beeInfos.zezSkins.size()) : 0;
    // With three skins this goes 0, 1, 2, 0. A saved number outside the range, such as 7 or -1,
    // goes back to 0, and so does the step when there are no skins.
    bees.currentZezSkin = bees.currentZezSkin + 1 >= skins || bees.currentZezSkin < 0 ? 0 : bees.currentZezSkin + 1;
    // The new number is stored before this, since the hub, Zez and this popup all redraw after it.
    if (auto& listeners = ZezListeners::Of(engine()); listeners.refreshZez) listeners.refreshZez();
    if (ZezController* zez = ZezController::Instance()) zez->Refresh();
    Refresh();
}

// The argument tells which button was tapped, not the wanted state. A tap on the on-button passes
// true and so switches the music off.
void PopupBeeAutoInfoController::MusicOnClick(bool isBtnMusicOn) {
    Bees().zezMusicOn = !isBtnMusicOn;
    RefreshMusicButtons();
    TellMusic();
}

void PopupBeeAutoInfoController::GuideOnClick() {
    if (auto* guide = PopupBeeAutoGuideController::Instance()) guide->Open();
}

void PopupBeeAutoInfoController::ZezMusicTitleOnClick(int num) {
    // Selecting a track leaves the on/off switch as it is; the listener gets the news either way.
    Bees().currentZezMusic = num - 1;
    Refresh();
    TellMusic();
}

void PopupBeeAutoInfoController::OnZezMusicValueChanged(int num, float value) {
    BeeDatas& bees = Bees();
    const int track = num - 1;
    // Without a volume list, or with a row number outside it, nothing is stored and no sound is
    // touched.
    if (!bees.zezMusicVolumes || track < 0 || track >= static_cast<int>(bees.zezMusicVolumes->size())) return;
    (*bees.zezMusicVolumes)[static_cast<size_t>(track)] = value;
    const SoundCollection* sounds = Sounds();
    auto* audio = engine().TryGet<AudioSystem>();
    // The volume is stored by now, so leaving here loses nothing. Going on makes sense for the
    // current track alone, as the others are not the ones to be heard.
    if (track != bees.currentZezMusic || !sounds || !audio || track >= static_cast<int>(sounds->zezBGMusics.size())) return;
    // The handle is empty when this track is not playing as music, for example while Zez's music
    // is off.
    if (SoundHandle playing = audio->Music(sounds->zezBGMusics[static_cast<size_t>(track)])) playing.SetVolume(value);
}

void PopupBeeAutoInfoController::OnBGMusicValueChanged(float value) {
    DataManager::Instance().musicVolume = value;
    // The state above keeps the value even when there is no audio system to apply it to.
    if (auto* audio = engine().TryGet<AudioSystem>()) audio->SetCategoryVolume(AudioSystem::kMusic, value);
    // At zero the hub is not told; any audible value lets it bring its music up to date.
    if (value > 0) TellMusic();
}

}  // namespace mossle
