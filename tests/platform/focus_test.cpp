// The keyboard's focus: it stands only on what a tap can reach, the arrows and Tab move it, a press is a
// tap, popups (scopes) take it and give it back, and the ring shows while the keys are in use.
#include <gtest/gtest.h>

#include "platform/physics/trigger_area.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/button.h"
#include "platform/ui/focus.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// Adds the focus and its ring to the engine that Finger brings, so a test can mix keys with real
// taps on the same controls. Finger is the base and is built first, so the engine is there when
// these references are bound.
struct Keys : Finger {
    Focus& focus = engine.Add<Focus>(engine);
    FocusRing& ring = engine.Add<FocusRing>();

    Button& AddButton(Node& parent, const char* name, Vec2 at, Vec2 size = {200, 120}) {
        return Panel(parent, name, size, at).AddComponent<Button>();
    }
    // Feeds one key and runs one frame, so what it returns is the focus after the key was handled.
    // With no focus it gives an empty string, which EXPECT_STREQ reports as a plain mismatch.
    const char* Press(NavKey key) {
        input.FeedNavKey(key);
        Frame();
        return focus.focused() ? focus.focused()->name().c_str() : "";
    }
};

TEST(Focus, ArrowsGoToTheNearestControlAndTabWalksTheReadingOrderOfWhatATapReaches) {
    Keys k;
    Node& canvas = k.engine.layer(Layer::Canvas);
    k.AddButton(canvas, "topLeft", {-200, 300});
    k.AddButton(canvas, "topRight", {200, 310});  // a little off the row, still in it
    k.AddButton(canvas, "bottomLeft", {-200, -300});
    k.AddButton(canvas, "bottomRight", {200, -300});
    // Stands between the two rows: a Down from topRight that counted it would find it 310 away,
    // nearer than the bottom row at 610.
    k.AddButton(canvas, "disabled", {0, 0}).interactable = false;
    // Higher than the rest, so it would be first in the reading order if the sheet above it did
    // not take its taps.
    k.AddButton(canvas, "covered", {0, 700});
    k.Panel(canvas, "sheetOverIt", {400, 300}, {0, 700});  // drawn later: on top, takes its taps
    k.Frame();

    EXPECT_STREQ(k.Press(NavKey::Down), "topLeft") << "the first key focuses the first control";
    EXPECT_STREQ(k.Press(NavKey::Right), "topRight");
    EXPECT_STREQ(k.Press(NavKey::Down), "bottomRight");
    EXPECT_STREQ(k.Press(NavKey::Down), "bottomRight") << "nothing further down";
    EXPECT_STREQ(k.Press(NavKey::Left), "bottomLeft");
    // The walk starts at bottomLeft, passes the last control and wraps round to the first.
    // topRight stands 10 higher than topLeft yet comes after it, so a small offset does not make a
    // new row.
    const char* order[] = {"bottomRight", "topLeft", "topRight", "bottomLeft"};
    for (const char* next : order) EXPECT_STREQ(k.Press(NavKey::Next), next);
    EXPECT_STREQ(k.Press(NavKey::Previous), "topRight");
}

TEST(Focus, APressIsATapOnTheControlAndTheRingShowsOnlyWhileTheKeysAreInUse) {
    Keys k;
    int clicks = 0;
    Button& button = k.AddButton(k.engine.layer(Layer::Canvas), "btnOk", {0, -500});
    button.onClick.AddListener(Bind(&button, [&] { ++clicks; }));
    // A world object that takes taps through its area is a control too.
    std::vector<std::string> log;
    Node& cat = k.engine.CreateNode(Layer::World, "cat");
    cat.SetLocalPosition({0, 2, 0});
    cat.AddComponent<TriggerArea>().size = {1, 1};
    auto& taps = cat.AddComponent<PointerLog>();
    taps.log = &log;
    taps.name = "cat";
    k.Frame();

    EXPECT_FALSE(k.focus.ringShown());
    EXPECT_STREQ(k.Press(NavKey::Next), "cat");
    EXPECT_TRUE(k.focus.ringShown());
    k.Press(NavKey::Press);
    k.Frame();  // the tap lands in the next frame
    EXPECT_EQ(log, (std::vector<std::string>{"cat:down", "cat:up", "cat:click"}));
    EXPECT_STREQ(k.Press(NavKey::Next), "btnOk");
    k.Press(NavKey::Press);
    k.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(k.focus.ringShown()) << "the focus's own tap keeps the ring";
    Node* ring = k.engine.Find("FocusRing");
    ASSERT_TRUE(ring && ring->activeInHierarchy());
    Vec2 corners[4];
    ring->WorldCorners(corners);
    // Corners 0 and 2 are opposite ones, so their difference gives the ring's width and height.
    // This holds for a ring that is not turned.
    const Rect ringed{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    EXPECT_TRUE(ringed.Contains(button.node().position().xy())) << "the ring stands around the button";
    // The button is 200 canvas units wide; brought to world units, the ring must be wider than
    // that to lie outside its edges.
    EXPECT_GT(ringed.w, 200 * kCanvasToWorld);

    k.Tap(k.ScreenOf(button.node()));  // a real finger
    k.Frame();
    EXPECT_FALSE(k.focus.ringShown());
    EXPECT_FALSE(ring->activeInHierarchy());
}

TEST(Focus, AScopeTakesTheFocusWithItsCloseButtonLastAndGivesItBackWhenItCloses) {
    Keys k;
    k.AddButton(k.engine.layer(Layer::Canvas), "btnMenu", {0, -600});
    k.Frame();
    EXPECT_STREQ(k.Press(NavKey::Next), "btnMenu");

    Node& popup = k.engine.CreateNode(Layer::Popups, "popup");
    popup.StretchToParent();
    Button& close = k.AddButton(popup, "btnClose", {300, 600}, {100, 100});  // top right: first to read
    k.AddButton(popup, "btnYes", {-150, 0});
    k.AddButton(popup, "btnNo", {150, 0});
    Node& hint = k.engine.CreateNode(Layer::Popups, "hint");  // a scope with nothing to press
    // Naming the close button here moves it to the end of the order; by its place alone it would
    // come first.
    k.focus.OpenScope(popup, &close.node());
    // Opened last, so it is the innermost scope, but having no control it must leave the focus to
    // the popup under it.
    k.focus.OpenScope(hint);
    k.Frame();
    EXPECT_STREQ(k.focus.focused()->name().c_str(), "btnYes") << "the popup's first control, not its close";
    EXPECT_STREQ(k.Press(NavKey::Next), "btnNo");
    EXPECT_STREQ(k.Press(NavKey::Next), "btnClose");
    EXPECT_STREQ(k.Press(NavKey::Next), "btnYes") << "the menu under it is out of the order";

    // Both scopes go before the popup is hidden, the last opened first; the frame after that hands
    // the focus back to the control it stood on before.
    k.focus.CloseScope(hint);
    k.focus.CloseScope(popup);
    popup.SetActive(false);
    k.Frame();
    EXPECT_STREQ(k.focus.focused()->name().c_str(), "btnMenu");
}

TEST(Focus, LeftAndRightStepASliderAndAFieldBeingEditedKeepsItsTypingKeys) {
    Keys k;
    Node& canvas = k.engine.layer(Layer::Canvas);
    auto& slider = k.Panel(canvas, "volume", {400, 60}, {0, 400}).AddComponent<Slider>();
    // Each arrow steps by one whole number: right, right, left from 0 leaves 1. A tap in the
    // middle of this range would leave a value far from 1, so the check after the press tells the
    // two apart.
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    Node& fieldNode = k.Panel(canvas, "inputName", {400, 100}, {0, 0});
    Node& label = fieldNode.CreateUiChild("text", {400, 100});
    auto& field = fieldNode.AddComponent<InputField>();
    field.textComponent = &label.AddComponent<Text>();
    k.Frame();

    EXPECT_STREQ(k.Press(NavKey::Next), "volume");
    k.Press(NavKey::Right);
    k.Press(NavKey::Right);
    k.Press(NavKey::Left);
    EXPECT_EQ(slider.value(), 1);
    k.Press(NavKey::Press);
    k.Frame();
    EXPECT_EQ(slider.value(), 1) << "a press is no tap in the middle of a slider";

    EXPECT_STREQ(k.Press(NavKey::Next), "inputName");
    k.Press(NavKey::Press);
    k.Frame();
    ASSERT_TRUE(field.isFocused()) << "pressed, the field takes typing";
    EXPECT_STREQ(k.Press(NavKey::Left), "inputName");
    k.Press(NavKey::Press);
    EXPECT_TRUE(field.isFocused()) << "Enter and the arrows along the line stay with the field";
    EXPECT_STREQ(k.Press(NavKey::Next), "volume");
    EXPECT_FALSE(field.isFocused()) << "Tab ends the edit";
}

// A list's rows are controls also when scrolled out of view: they come where the list stands, and the
// list scrolls to the one focused, so a press lands on it.
TEST(Focus, TheRowsOfAListComeInItsPlaceAndTheListScrollsToTheFocusedOne) {
    Keys k;
    Node& canvas = k.engine.layer(Layer::Canvas);
    k.AddButton(canvas, "btnAbove", {0, 500});
    Node& view = k.Panel(canvas, "scrollAlbum", {400, 300});
    Node& content = view.CreateUiChild("content", {0, 0});
    // Anchored along the view's top edge with its pivot there, the content grows downwards as the
    // fitter sets its height.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.AddComponent<VerticalLayoutGroup>();
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    view.AddComponent<ScrollView>().content = &content;
    int clicked = -1;
    // Six rows of 100 in a view 300 high: unscrolled and with no gaps, the view spans y 150 to
    // -150 and row 4 would be centred at -300, out of reach of a tap.
    for (int i = 0; i < 6; ++i) {
        auto& row = k.Panel(content, "row" + std::to_string(i), {400, 100}).AddComponent<Button>();
        // i is copied, so each row reports its own number; clicked is shared, so the test sees the
        // last one pressed.
        row.onClick.AddListener(Bind(&row, [&clicked, i] { clicked = i; }));
    }
    k.AddButton(canvas, "btnBelow", {0, -500});
    // Gives the rows their places before the first frame, so the focus finds them laid out.
    LayoutRebuilder::ForceRebuild(content);
    k.Frame();

    EXPECT_STREQ(k.Press(NavKey::Next), "btnAbove");
    for (const char* row : {"row0", "row1", "row2", "row3", "row4"}) EXPECT_STREQ(k.Press(NavKey::Next), row);
    k.Press(NavKey::Press);
    k.Frame();
    EXPECT_EQ(clicked, 4) << "row 4 was scrolled into view and pressed";
    EXPECT_STREQ(k.Press(NavKey::Next), "row5");
    EXPECT_STREQ(k.Press(NavKey::Next), "btnBelow");
}

}  // namespace
