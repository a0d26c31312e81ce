/*
 * Builds a row of track title, tick and volume slider, and passes its input on to whoever set the
 * actions. Create makes the parts, keeps references to them in the controller and binds the
 * title's tap and the slider's change to two private handlers, which add the row's num. The caller
 * fills in onClick, onValueChanged and the title text after Create returns.
 */
#include "bees/zez_music_volume_slider.h"

#include "platform/node.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_builder.h"

namespace mossle {

namespace {
constexpr float kRowHeight = 120;
constexpr float kTitleWidth = 300;
constexpr Color kTrack{0.9f, 0.84f, 0.74f, 1};
constexpr Color kFill{0.98f, 0.72f, 0.3f, 1};
constexpr Color kTitle{0.96f, 0.9f, 0.8f, 1};
}  // namespace

// The track carries the Slider, and fill and handle take no raycasts, so a press on them reaches
// the track. The handle's area is inset by half the height on both sides: a height of 36 gives
// insets of 18 and a handle 54 across.
Slider& BuildVolumeSlider(UiBuilder& ui, const std::string& name, Vec2 size) {
    auto track = ui.Panel(name, kTrack, size, static_cast<int>(size.y / 2), false);
    UiBuilder in = ui.In(track);
    auto fillArea = in.Group("fillArea").Stretch();
    auto fill = in.In(fillArea).Panel("fill", kFill, {10, 10}, static_cast<int>(size.y / 2), false).Stretch();
    fill->raycastTarget = false;
    auto handleArea = in.Group("handleArea").Stretch(size.y / 2, 0, size.y / 2, 0);
    auto handle = in.In(handleArea).Image("handle", "shape:circle,d=80,c=#FFFFFF", {size.y * 1.5f, size.y * 1.5f});
    handle->raycastTarget = false;
    auto& slider = track.node().AddComponent<Slider>();
    slider.fillRect = &fill.node();
    slider.handleRect = &handle.node();
    slider.minValue = 0;
    slider.maxValue = 1;
    return slider;
}

ZezMusicVolumeSliderController& ZezMusicVolumeSliderController::Create(UiBuilder& ui, const std::string& name, int num,
                                                                       float width) {
    auto row = ui.Group(name, {width, kRowHeight});
    auto& controller = row.node().AddComponent<ZezMusicVolumeSliderController>();
    controller.num = num;
    UiBuilder in = ui.In(row);
    ButtonLook look(kTitle);
    look.labelColor = ui_look::kInk;
    look.shadow = false;
    auto title = in.Button("musicTitle", Bind(&controller, &ZezMusicVolumeSliderController::OnTitleClicked), " ",
                           {kTitleWidth, kRowHeight - 16}, look)
                     .Anchor({0, 0.5f})
                     .At({0, 0});
    controller.musicTitle = title;
    // The label is found by its node name; if the button names it otherwise, txtTitle stays empty.
    // The inset of 70 leaves room for the tick.
    if (Node* label = title.node().FindDescendant("musicTitleLabel")) {
        controller.txtTitle = label->GetComponent<Text>();
        label->StretchToParent(70, 10, 16, 10);
    }
    controller.tickImage = in.In(title).Image("tickImage", "emoji:✅", {60, 60}).Anchor({0, 0.5f}).At({14, 0});
    // A row 900 wide gets a slider of 540, its right edge 20 inside the row's; width must exceed
    // 360.
    auto& slider = BuildVolumeSlider(in, "slider", {width - kTitleWidth - 60, 36});
    slider.node().SetAnchors({1, 0.5f}, {1, 0.5f});
    slider.node().SetPivot({1, 0.5f});
    slider.node().SetAnchoredPosition({-20, 0});
    slider.onValueChanged.AddListener(Bind(&controller, &ZezMusicVolumeSliderController::OnSliderChanged));
    controller.slider = &slider;
    return controller;
}

void ZezMusicVolumeSliderController::SetValue(float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

void ZezMusicVolumeSliderController::SetSelected(bool selected) {
    if (tickImage) tickImage->node().SetActive(selected);
}

// num is read at the tap, so a later change of it is what gets reported.
void ZezMusicVolumeSliderController::OnTitleClicked() { onClick(num); }
void ZezMusicVolumeSliderController::OnSliderChanged(float value) { onValueChanged(num, value); }

}  // namespace mossle
