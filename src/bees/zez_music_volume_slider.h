#pragma once
// ZezMusicVolumeSliderController: one row of Zez's music in his information popup: the track's title
// (a button that selects the track), a tick on the selected one, and the slider of its own volume.
//
// Rules: num counts the tracks from 1. The row only reports: a tap on the title runs onClick(num) and
// every change of the slider runs onValueChanged(num, value); the popup does the rest. SetValue moves
// the slider without reporting. Main thread.

#include <string>

#include "platform/behaviour.h"
#include "platform/callback.h"

namespace mossle {

class Button;
class Image;
class Slider;
class Text;
class UiBuilder;

class ZezMusicVolumeSliderController final : public Behaviour {
public:
    // A row named `name` under the builder's parent, `width` wide.
    static ZezMusicVolumeSliderController& Create(UiBuilder& ui, const std::string& name, int num, float width);

    int num = 1;
    Ref<Slider> slider;
    Ref<Button> musicTitle;
    Ref<Text> txtTitle;
    Ref<Image> tickImage;
    Action<int, float> onValueChanged;
    Action<int> onClick;

    void SetValue(float value);
    void SetSelected(bool selected);

private:
    void OnTitleClicked();
    void OnSliderChanged(float value);
};

// A volume slider in the game's look (a track, its fill and a round handle), 0..1, under the builder.
Slider& BuildVolumeSlider(UiBuilder& ui, const std::string& name, Vec2 size);

}  // namespace mossle
