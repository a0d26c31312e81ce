#pragma once
// PopupSettingController: the player's preferences (music and sound volumes, notifications, language)
// and the way to the rating popup, the fan page and the credits.
//
// Rules: every setting takes effect and is stored in the state root at once (the next save writes it).
// Opening shows the sliders at the saved volumes, the notification switch as saved and the current
// language's own name. A slider sets its volume and both audio categories ("SFX", "Music") from the
// state; the music slider above 0 fires onMusicTurnedUp, so the day's or the night's music plays again.
// The language arrows turn round the content's languages (a language not in the list counts as just
// before the first) and change the game's language at once: every text of the popup follows. The fan
// page opens only as an http(s) address. Credits: the popup steps aside (a temporary hide) for the
// credits and comes back when they close. The close button and the back key close it. Made by the main
// scene, hidden, on the Popups layer, with its rating and credits popups. Main thread.
//
// Parts, by name under PopupSettingController: txtTitle, btnClose, sliderMusic, sliderSound (each with
// Fill and Handle), btnNotificationOn, btnNotificationOff, btnLeftLanguage, languageText,
// btnRightLanguage, btnRate, btnFanpage, btnCredit, btnGarden (the garden's saves, over the settings).

#include <string>

#include "kit/popup_base.h"
#include "platform/ui/ui_event.h"

namespace mossle {

class Button;
class PopupCreditController;
class PopupGardenController;
class PopupRateController;
class Slider;
class Text;

class PopupSettingController final : public ScenePopup<PopupSettingController> {
public:
    // Builds the popup and its rating and credits popups, hidden; the scene has one.
    static PopupSettingController* Create(Engine& engine);

    // The music was turned up from silence or changed above 0: the main screen plays its music again.
    UiEvent<> onMusicTurnedUp;

    Ref<Slider> sliderMusic, sliderSound;
    Ref<Button> btnNotificationOn, btnNotificationOff;
    Ref<Text> languageText;
    Ref<PopupCreditController> popupCreditController;
    Ref<PopupRateController> popupRateController;
    Ref<PopupGardenController> popupGardenController;

    void OnRateClicked();
    void OnFanpageClicked();
    void OnCreditClicked();
    void OnGardenClicked();
    void OnNotificationOnClicked();
    void OnNotificationOffClicked();
    void OnLeftLanguageClicked();
    void OnRightLanguageClicked();
    void OnSliderSoundValueChanged(float value);
    void OnSliderMusicValueChanged(float value);
    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    Ref<Slider> BuildSlider(UiBuilder& card, const std::string& name, const char* icon, float y,
                            void (PopupSettingController::*onChanged)(float));
    void ApplyVolumes();
    void ChangeLanguage(int step);
    void ShowCredits();
    void OnCreditsClosed();

    Ref<Text> txtTitle_, txtMusic_, txtSound_, txtNotifications_, txtLanguage_;
};

}  // namespace mossle
