/*
 * Drives buttons, sliders and toggles with a simulated finger on a headless screen and checks what
 * their listeners hear and how their images and rects change. Each test makes its own Finger,
 * hangs widgets on a layer of that engine, then taps or drags at points worked out from node
 * positions or canvas units. Visual results need a frame to pass after a state change, so tests
 * that feed raw input or set fields call Frame before they look.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_support.h"

using namespace mossle;
using namespace mossle::testing;

TEST(Button, ClicksOnlyWhileItAndItsGroupsAreInteractable) {
    Finger f;
    Node& popup = f.engine.CreateNode(Layer::Popups, "popup");
    auto& group = popup.AddComponent<CanvasGroup>();
    Node& node = f.Panel(popup, "btnClose", {200, 100});
    auto& button = node.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener(Bind(&button, [&] { ++clicks; }));

    f.Tap(f.ScreenOf(node));
    EXPECT_EQ(clicks, 1);
    group.interactable = false;  // still blocks raycasts, but the button is dead
    f.Tap(f.ScreenOf(node));
    // The button's own flag is on here, so the refused click comes from the group alone: both
    // flags have to be on for a click to count, and Click() called from code obeys the same rule
    // as a tap.
    button.interactable = true;
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.state(), SelectionState::Disabled);
    group.interactable = true;
    button.interactable = false;
    f.Tap(f.ScreenOf(node));
    EXPECT_EQ(clicks, 1);
}

TEST(Button, PressTintsAndShrinksThenRestoresTheGamesOwnColour) {
    Finger f;
    Node& node = f.Panel(f.engine.layer(Layer::Canvas), "btn", {200, 100});
    auto& image = *node.GetComponent<Image>();
    image.color = {1, 0, 0, 1};
    auto& button = node.AddComponent<Button>();
    button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    f.Frame();
    f.input.FeedPointerDown(f.ScreenOf(node));
    f.Frame();
    // The tint multiplies the image's colour channel by channel: {1, 0, 0, 1} times {0.5, 0.5,
    // 0.5, 1} gives {0.5, 0, 0, 1}.
    EXPECT_EQ(image.color, (Color{0.5f, 0, 0, 1}));
    EXPECT_FLOAT_EQ(node.localScale().x, 0.95f);
    f.input.FeedPointerUp(f.ScreenOf(node));
    f.Frame();
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(node.localScale().x, 1.0f);

    image.color = {0, 0, 1, 0.5f};  // the game fades the button: kept as its own colour
    button.interactable = false;
    f.Frame();
    // The disabled tint is applied to the new blue, not to the earlier red: blue 1 becomes 0.78,
    // and alpha 0.5 is halved to 0.25.
    EXPECT_EQ(image.color, (Color{0, 0, 0.78f, 0.25f}));
}

TEST(Button, ListenerRemovingItselfAndDestroyingTheButtonIsSafe) {
    Finger f;
    Node& node = f.Panel(f.engine.layer(Layer::Canvas), "btn", {200, 100});
    auto& button = node.AddComponent<Button>();
    int calls = 0, id = 0;
    // The lambda takes id by reference because AddListener returns the number only after the
    // lambda has been made.
    id = button.onClick.AddListener(Bind(&button, [&] {
        ++calls;
        button.onClick.RemoveListener(id);
        Node::Destroy(&node);
    }));
    button.onClick.AddListener(Bind(&button, [&] { ++calls; }));
    f.Tap(f.ScreenOf(node));
    // The node is gone after the first tap, so the second one aims at the canvas centre, where
    // Panel placed it by default. The first tap ran both listeners, and this one must leave the
    // count at 2.
    f.Tap(f.ScreenOfCanvas({0, 0}));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(f.engine.Find("btn"), nullptr);
}

namespace {
// The pointers lead into nodes made by the Finger's engine, so they can be used only while that
// Finger lives.
struct VolumeSlider {
    Node* node;
    Slider* slider;
    Node* fill;
    Node* handle;
};
// A 400-unit wide slider with a fill and a handle, like the settings' volume bars.
VolumeSlider MakeSlider(Finger& f) {
    // The bar is centred and covers canvas x from -200 to 200, so a finger at x stands at (x +
    // 200) / 400 of the range; x = 100 gives 0.75.
    Node& node = f.Panel(f.engine.layer(Layer::Canvas), "sliderMusic", {400, 40});
    Node& fillArea = node.CreateUiChild("fillArea");
    fillArea.StretchToParent();
    Node& fill = fillArea.CreateUiChild("fill");
    fill.StretchToParent();
    Node& handleArea = node.CreateUiChild("handleArea");
    handleArea.StretchToParent();
    Node& handle = handleArea.CreateUiChild("handle", {40, 0});
    auto& s = node.AddComponent<Slider>();
    s.fillRect = &fill;
    s.handleRect = &handle;
    return {&node, &s, &fill, &handle};
}
}  // namespace

TEST(Slider, DragAndTapSetTheValueAndWholeNumbersRound) {
    Finger f;
    auto [node, slider, fill, handle] = MakeSlider(f);
    slider->maxValue = 10;
    std::vector<float> heard;
    slider->onValueChanged.AddListener(Bind(slider, [&](float v) { heard.push_back(v); }));

    f.Drag(f.ScreenOfCanvas({-200, 0}), f.ScreenOfCanvas({100, 0}));  // three quarters along
    EXPECT_NEAR(slider->value(), 7.5f, 0.05f);
    EXPECT_NEAR(fill->rectData().anchorMax.x, 0.75f, 0.01f);
    EXPECT_NEAR(handle->position().x, 100 * kCanvasToWorld, 1e-3f);

    slider->wholeNumbers = true;
    // Forgets the values heard during the drag, so the list compared below holds just what the two
    // taps report.
    heard.clear();
    f.Tap(f.ScreenOfCanvas({-115, 0}));  // 2.125 of 10
    EXPECT_EQ(slider->value(), 2);
    f.Tap(f.ScreenOfCanvas({-110, 0}));  // 2.25 rounds to the same value: no news
    EXPECT_EQ(heard, (std::vector<float>{2}));

    f.Tap(f.ScreenOfCanvas({500, 0}));  // beside the slider: nothing
    EXPECT_EQ(slider->value(), 2);
    // A value past the end is clamped to maxValue, here from 42 to 10.
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10);
}

TEST(Slider, ReversedDirectionsAndAnEmptyRange) {
    Finger f;
    auto [node, slider, fill, handle] = MakeSlider(f);
    slider->direction = SliderDirection::RightToLeft;
    f.Tap(f.ScreenOfCanvas({100, 0}));
    // x = 100 lies 0.75 along from the left, which is 0.25 from the right where this direction
    // starts. The fill grows from the right edge, so its anchorMin moves instead of its anchorMax.
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    EXPECT_NEAR(fill->rectData().anchorMin.x, 0.75f, 0.01f);
    // With both ends at 3 the next frame pulls the value to 3, and the normalized value is 0
    // instead of the result of a division by an empty range.
    slider->minValue = slider->maxValue = 3;
    f.Frame();
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST(Toggle, TapFlipsAndAGroupKeepsOneOn) {
    Finger f;
    Node& canvas = f.engine.layer(Layer::Canvas);
    auto& group = canvas.AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        Node& n = f.Panel(canvas, "tab" + std::to_string(i), {100, 100}, {i * 200.0f, 0});
        Node& check = f.Panel(n, "check", {50, 50});
        auto& t = n.AddComponent<Toggle>();
        t.graphic = check.GetComponent<Image>();
        t.onValueChanged.AddListener(Bind(&t, [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        t.SetGroup(&group);
        tabs.push_back(&t);
    }
    f.Tap(f.ScreenOf(tabs[0]->node()));
    f.Tap(f.ScreenOf(tabs[2]->node()));
    f.Tap(f.ScreenOf(tabs[2]->node()));  // the one that is on stays on
    // Tapping the third tab reports the first one going off before the third goes on. The repeated
    // tap reports nothing, as the group does not give up its last active toggle.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FALSE(tabs[0]->graphic->enabled());
    EXPECT_TRUE(tabs[2]->graphic->enabled());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{tabs[2]}));

    group.allowSwitchOff = true;
    f.Tap(f.ScreenOf(tabs[2]->node()));
    EXPECT_FALSE(group.AnyTogglesOn());
}
