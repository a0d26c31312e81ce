#pragma once
// PopupBeeAutoInfoController: Zez's information popup, opened from the hub's Zez icon while his time
// runs: the time left, the button that calls him or sends him away, his skin (tap it for the next) and
// the music: Zez's tracks on or off, the background music's volume, and per track its own volume and
// which one plays.
//
// Rules:
// - Opening shows the volumes and the music switch from the state and starts the time text: once a
//   second "Time: " and what is left of Zez's time (TimeStyle::Units: 09m59s, 42s); when his time is
//   over the popup closes. The call button is unusable while Zez flies in or away.
// - The call button reads "Call back" while Zez is arriving or active, "Call Zez" otherwise; it sends
//   him away or calls him, then the popup closes.
// - The skin picture steps to the next skin of the content, after the last back to the first; Zez and
//   the hub redraw. A saved skin the content lacks shows no picture.
// - The music buttons switch Zez's music (the on-button shows while it is on); a track's title selects
//   it; the hub plays the change (ZezListeners::refreshMusic). A track's slider sets its own volume, at
//   once on the track playing. The background slider sets the music volume and its audio category.
// - One row per track of the content; a saved volume list of another length was fitted to the tracks
//   when the save was read. The close button and the back key close it (popup_base.h). Made by the
//   main scene, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupBeeAutoInfoController: panelBody, txtTitle, btnClose, btnGuide,
// zezSkinImage (a button, its picture imgZezSkin), txtSkinHint, txtCountDown, callZezButton (label
// callZezButtonText), musicPanel (txtMusicTitle, musicOnButton, musicOffButton, txtBGMusic,
// BGMusicSlider, zezMusicVolumeSlider1..n).

#include <vector>

#include "kit/popup_base.h"
#include "platform/routine.h"

namespace mossle {

class Button;
class Image;
class Slider;
class Text;
class ZezMusicVolumeSliderController;

class PopupBeeAutoInfoController final : public ScenePopup<PopupBeeAutoInfoController> {
public:
    PopupBeeAutoInfoController() { BuildOnFirstShow(); }
    static PopupBeeAutoInfoController* Create(Engine& engine);

    Ref<Node> musicPanel;
    Ref<Button> musicOnButton, musicOffButton, callZezButton, zezSkinImage, btnGuide, btnClose;
    Ref<Image> imgZezSkin;
    Ref<Text> txtTitle, txtCountDown, callZezButtonText, txtSkinHint, txtMusicTitle, txtBGMusic;
    Ref<Slider> BGMusicSlider;
    std::vector<Ref<ZezMusicVolumeSliderController>> zezMusicVolumeSliders;

    void Close() override;
    void Refresh();

    void CallZezOnClick();
    void ZezOnClick();
    void MusicOnClick(bool isBtnMusicOn);
    void GuideOnClick();
    void ZezMusicTitleOnClick(int num);
    void OnZezMusicValueChanged(int num, float value);
    void OnBGMusicValueChanged(float value);

    // "Time: 09m59s": the time text for `seconds` left.
    std::string TimeText(double seconds) const;

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override;

private:
    void OnMusicOnClicked() { MusicOnClick(true); }
    void OnMusicOffClicked() { MusicOnClick(false); }
    void RefreshMusicButtons();
    void TellMusic();
    Routine CountDown();
    Routine EnableCallWhenStill();

    RoutineHandle countDown_, enableCall_;
};

}  // namespace mossle
