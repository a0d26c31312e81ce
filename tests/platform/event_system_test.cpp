/*
 * Feeds pointer, back and text input into a small engine and checks which nodes receive which
 * pointer events, and in what order. Listeners attached with Listen append entries such as
 * "b:down" to one shared Log, so comparing it with an expected list checks the receivers, the
 * order and the absence of extra events together. Fed input waits until a frame runs, so a test
 * feeds, advances a frame, then compares; several feeds before one frame are handled in the order
 * fed. The raycast queries are asked directly and list the front-most hit first.
 */
#include <gtest/gtest.h>

#include "platform/physics/trigger_area.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "ui_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

using Log = std::vector<std::string>;

// The component keeps a pointer to the caller's log, so the log must exist for as long as events
// can reach the node. With drags false the node still takes presses and clicks but leaves drags to
// an ancestor.
PointerLog& Listen(Node& n, Log& log, std::string name, bool drags = true) {
    auto& l = n.AddComponent<PointerLog>();
    l.log = &log;
    l.name = std::move(name);
    l.drags = drags;
    return l;
}

}  // namespace

TEST(EventSystem, TapGivesDownUpClick) {
    Finger f;
    Log log;
    Node& button = f.Panel(f.engine.layer(Layer::Canvas), "button", {200, 100});
    Listen(button, log, "b");
    f.Tap(f.ScreenOf(button));
    EXPECT_EQ(log, (Log{"b:down", "b:up", "b:click"}));
}

TEST(EventSystem, DragBeginsOnlyPastThresholdAndCancelsClick) {
    Finger f;
    Log log;
    Node& card = f.Panel(f.engine.layer(Layer::Canvas), "card", {600, 600});
    Listen(card, log, "c");
    Vec2 at = f.ScreenOf(card);
    f.input.FeedPointerDown(at);
    f.input.FeedPointerMove(at + Vec2{9, 0});  // under 10 px of a 960-px view: still a press
    f.Frame();
    EXPECT_EQ(log, (Log{"c:down"}));
    // The first move passes the threshold and gives both begin and drag; the second gives only a
    // drag. The release then ends the drag before the up, and no click follows, although the
    // pointer is still over the card.
    f.input.FeedPointerMove(at + Vec2{30, 0});
    f.input.FeedPointerMove(at + Vec2{40, 0});
    f.input.FeedPointerUp(at + Vec2{40, 0});
    f.Frame();
    EXPECT_EQ(log, (Log{"c:down", "c:begin", "c:drag", "c:drag", "c:end", "c:up"}));
}

// A press cancelled (the window hidden, minimised or unfocused) ends where the pointer last was, with
// no tap; the moves and the release that follow belong to no press.
TEST(EventSystem, ACancelledPressEndsWithoutATapAndLaterMovesGoNowhere) {
    struct Case {
        const char* name;
        // An offset of zero means no move is fed, so the press is cancelled before any drag
        // begins.
        Vec2 moveBefore;
        Log expected;
    } cases[] = {
        {"a press", {0, 0}, {"c:down", "c:up(cancelled)"}},
        {"a drag", {40, 0}, {"c:down", "c:begin", "c:drag", "c:end(cancelled)", "c:up(cancelled)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finger f;
        Log log;
        Node& card = f.Panel(f.engine.layer(Layer::Canvas), "card", {600, 600});
        Listen(card, log, "c");
        Vec2 at = f.ScreenOf(card);
        f.input.FeedPointerDown(at);
        if (c.moveBefore != Vec2{0, 0}) f.input.FeedPointerMove(at + c.moveBefore);
        f.input.FeedPointerCancel();
        f.input.FeedPointerCancel();  // a second one (hidden, then unfocused) has no press to end
        // These come after the cancel but within the same frame, so they would show up in the log
        // as extra entries if the press were still tracked.
        f.input.FeedPointerMove(at + Vec2{80, 0});
        f.input.FeedPointerUp(at + Vec2{80, 0});
        f.Frame();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(f.input.pointerHeld());
        // The cancel stays readable for this frame even though a move and a release were fed after
        // it.
        EXPECT_TRUE(f.input.pointerCancelled());
    }
}

TEST(EventSystem, DragThresholdScalesWithScreenHeight) {
    Finger f;
    f.camera.SetScreenSize(1080, 1920);
    Log log;
    Node& card = f.Panel(f.engine.layer(Layer::Canvas), "card", {600, 600});
    Listen(card, log, "c");
    Vec2 at = f.ScreenOf(card);
    f.input.FeedPointerDown(at);
    // At a height of 960 the threshold is 10 px and this move would begin a drag; doubling the
    // height doubles it to 20, so the click below proves the scaling.
    f.input.FeedPointerMove(at + Vec2{15, 0});  // 15 px is under 20 px at this size
    f.input.FeedPointerUp(at + Vec2{15, 0});
    f.Frame();
    EXPECT_EQ(log, (Log{"c:down", "c:up", "c:click"}));
}

TEST(EventSystem, DragOfATapOnlyHandlerGoesToTheListAroundIt) {
    Finger f;
    Log log;
    Node& list = f.Panel(f.engine.layer(Layer::Canvas), "list", {800, 800});
    Listen(list, log, "list");
    Node& cell = f.Panel(list, "cell", {200, 200});
    Listen(cell, log, "cell", /*drags=*/false);
    f.Drag(f.ScreenOf(cell), f.ScreenOf(cell) + Vec2{0, 100}, 2);
    // Once the list takes over the drag, the cell gets its up at once and no click. The list gets
    // no up of its own at the end, because it was never the pressed handler.
    EXPECT_EQ(log, (Log{"cell:down", "list:begin", "cell:up", "list:drag", "list:drag", "list:end"}));
}

TEST(EventSystem, ReleaseOffThePressedHandlerIsNoClick) {
    Finger f;
    Log log;
    Node& canvas = f.engine.layer(Layer::Canvas);
    Node& a = f.Panel(canvas, "a", {200, 200}, {-300, 0});
    Node& b = f.Panel(canvas, "b", {200, 200}, {300, 0});
    Listen(a, log, "a", false);
    Listen(b, log, "b", false);
    f.input.FeedPointerDown(f.ScreenOf(a));
    // The up goes to the handler that took the down, wherever the pointer is by then; b sees
    // nothing because no press began on it.
    f.input.FeedPointerUp(f.ScreenOf(b));
    f.Frame();
    EXPECT_EQ(log, (Log{"a:down", "a:up"}));
}

TEST(EventSystem, InterfaceOverAWorldColliderTakesTheTap) {
    Finger f;
    Log log;
    Node& plant = f.engine.CreateNode(Layer::World, "plant");
    plant.AddComponent<TriggerArea>().size = {4, 4};
    Listen(plant, log, "plant");
    Node& button = f.Panel(f.engine.layer(Layer::Canvas), "button", {200, 200});
    Listen(button, log, "button");

    f.Tap(f.ScreenOf(button));
    EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));
    // The raycast still reports the plant behind the button; the tap above went only to the first
    // hit.
    auto hits = f.events.RaycastAll(f.ScreenOf(button));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[0].isUI());
    EXPECT_EQ(hits[1].node, &plant);

    log.clear();
    // The area is 4 units high, so it reaches 2 units from its centre: a point 1.5 units away is
    // still on the plant but clear of the button.
    Vec2 beside = f.ScreenOf(plant) + Vec2{0, 1.5f * f.camera.unitToScreenMultiplier()};
    EXPECT_FALSE(f.events.IsPointerOverUI(beside));
    f.Tap(beside);
    EXPECT_EQ(log, (Log{"plant:down", "plant:up", "plant:click"}));
}

// Overlapping world areas: a higher hit order takes the tap whatever the tree order; within one order the
// later object is on top.
TEST(EventSystem, OverlappingWorldAreasGoByHitOrderThenReverseTreeOrder) {
    Finger f;
    Log log;
    Node& bean = f.engine.CreateNode(Layer::World, "bean");
    auto& beanArea = bean.AddComponent<TriggerArea>();
    beanArea.size = {2, 2};
    beanArea.hitOrder = 1;
    Listen(bean, log, "bean");
    Node& cat = f.engine.CreateNode(Layer::World, "cat");
    cat.AddComponent<TriggerArea>().size = {4, 4};
    Listen(cat, log, "cat");
    Node& garbage = f.engine.CreateNode(Layer::World, "garbage");
    garbage.AddComponent<TriggerArea>().size = {4, 4};
    Listen(garbage, log, "garbage");

    // The bean was created first, so tree order alone would put it last; its hit order of 1 lifts
    // it to the front.
    auto hits = f.events.RaycastAll(f.ScreenOf(cat));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].node, &bean);
    EXPECT_EQ(hits[1].node, &garbage);
    EXPECT_EQ(hits[2].node, &cat);
    f.Tap(f.ScreenOf(cat));
    EXPECT_EQ(log, (Log{"bean:down", "bean:up", "bean:click"}));
}

TEST(EventSystem, FullScreenMaskUnderABlockingGroupStopsEverythingBelow) {
    Finger f;
    Log log;
    Node& button = f.Panel(f.engine.layer(Layer::Canvas), "button", {200, 200});
    Listen(button, log, "button");
    Node& popup = f.engine.CreateNode(Layer::Popups, "popup");
    popup.StretchToParent();
    auto& group = popup.AddComponent<CanvasGroup>();
    Node& mask = popup.CreateUiChild("mask");
    mask.StretchToParent();
    mask.AddComponent<Image>().color = Color::Clear();  // invisible, still a raycast target

    // The mask has no listener, yet the tap stops there instead of falling through to the button,
    // so the log stays empty.
    f.Tap(f.ScreenOf(button));
    EXPECT_TRUE(log.empty());
    ASSERT_FALSE(f.events.RaycastUI(f.ScreenOf(button)).empty());
    EXPECT_EQ(f.events.RaycastUI(f.ScreenOf(button)).front().node, &mask);

    group.blocksRaycasts = false;  // the popup lets taps through while it fades out
    f.Tap(f.ScreenOf(button));
    EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));
}

TEST(EventSystem, RaycastOrderAndShape) {
    Finger f;
    Node& canvas = f.engine.layer(Layer::Canvas);
    Node& back = f.Panel(canvas, "back", {400, 400});
    Node& child = f.Panel(back, "child", {100, 100});
    Node& front = f.Panel(canvas, "front", {400, 400});
    Node& overlay = f.Panel(f.engine.layer(Layer::Overlay), "overlay", {50, 50});
    auto names = [&](Vec2 canvasPoint) {
        std::vector<std::string> out;
        for (auto& h : f.events.RaycastAll(f.ScreenOfCanvas(canvasPoint))) out.push_back(h.node->name());
        return out;
    };
    // A higher layer comes first, then the later sibling, and a child comes before its own parent.
    EXPECT_EQ(names({0, 0}), (std::vector<std::string>{"overlay", "front", "child", "back"}));

    // A rotated, scaled rect is hit where it is drawn, not where its unrotated rect would be.
    front.SetLocalEulerAngles({0, 0, 45});
    front.SetLocalScale(0.5f);
    overlay.SetActive(false);
    // The half diagonal is 200 * 1.414 * 0.5, about 141, so y = 130 is inside the diamond. The
    // child reaches only to 50 and is missed.
    EXPECT_EQ(names({0, 130}), (std::vector<std::string>{"front", "back"}));  // the top corner of the diamond
    // The diamond holds points with |x| + |y| up to about 141, and 90 + 90 is 180. An unrotated
    // rect of half size 100 would have been hit here.
    EXPECT_EQ(names({90, 90}), (std::vector<std::string>{"back"}));
    // Squashed to nothing (a popup before its open animation) hits nothing.
    front.SetLocalScale(0.0f);
    child.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(names({0, 0}), (std::vector<std::string>{"back"}));
}

TEST(EventSystem, MaskedOutPartsOfAListAreNotHit) {
    Finger f;
    Node& viewport = f.Panel(f.engine.layer(Layer::Canvas), "viewport", {400, 400});
    // With its own image out of the raycast, a hit count of one can only be the cell.
    viewport.GetComponent<Image>()->raycastTarget = false;
    viewport.AddComponent<RectMask2D>();
    f.Panel(viewport, "cell", {200, 200}, {0, 250});  // half out of the viewport
    // The cell spans y 150 to 350 and the viewport ends at 200, so 180 is in the visible strip
    // while 300 is on the cell but masked away.
    EXPECT_EQ(f.events.RaycastUI(f.ScreenOfCanvas({0, 180})).size(), 1u);
    EXPECT_TRUE(f.events.RaycastUI(f.ScreenOfCanvas({0, 300})).empty());
}

TEST(EventSystem, HandlerDestroyedDuringPressIsSkipped) {
    Finger f;
    Log log;
    Node& button = f.Panel(f.engine.layer(Layer::Canvas), "button", {200, 200});
    Listen(button, log, "b");
    Vec2 at = f.ScreenOf(button);
    f.input.FeedPointerDown(at);
    f.Frame();
    // The destroy falls between the down and the release, so the press must be dropped without an
    // up or a click to the dead handler.
    Node::Destroy(&button);
    f.input.FeedPointerUp(at);
    f.Frame();
    EXPECT_EQ(log, (Log{"b:down"}));
    EXPECT_FALSE(f.events.isPressed());
}

// A double tap within one slow frame: the first tap closes the popup, and the second reaches what lay
// under it, never the closed popup's button again (a reward must not be claimed twice).
TEST(EventSystem, ANodeDestroyedEarlierInTheFrameTakesNoMoreTaps) {
    Finger f;
    Log log;
    Node& sill = f.Panel(f.engine.layer(Layer::Canvas), "sill", {600, 600});
    Listen(sill, log, "sill");
    Node& popup = f.Panel(f.engine.layer(Layer::Canvas), "popup", {300, 300});
    struct Closer : Behaviour {
        int* clicks = nullptr;
        bool WantsPointer() const override { return true; }
        void OnPointerClick(const PointerEventData&) override {
            ++*clicks;
            Node::Destroy(&node());
        }
    };
    int clicks = 0;
    popup.AddComponent<Closer>().clicks = &clicks;
    Vec2 at = f.ScreenOf(popup);
    // Both taps are queued before a single frame, so the second is handled while the destroy
    // requested by the first click is only just made. It must raycast afresh and pass over the
    // popup.
    for (int i = 0; i < 2; ++i) {
        f.input.FeedPointerDown(at);
        f.input.FeedPointerUp(at);
    }
    f.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"sill:down", "sill:up", "sill:click"}));
}

TEST(Input, EventsOfAFrameBecomeVisibleTogetherAtTheNextFrame) {
    Finger f;
    f.input.FeedPointerDown({10, 10});
    f.input.FeedPointerUp({12, 10});
    f.input.FeedBack();
    f.input.FeedText("ab");
    f.input.FeedBackspace();
    f.input.FeedText("é");
    EXPECT_FALSE(f.input.pointerDown());
    f.Frame();
    EXPECT_TRUE(f.input.pointerDown());
    EXPECT_TRUE(f.input.pointerUp());
    // The down and the up fell in the same frame, so both edges are visible while the pointer
    // counts as no longer held.
    EXPECT_FALSE(f.input.pointerHeld());
    EXPECT_EQ(f.input.pointerPosition(), (Vec2{12, 10}));
    EXPECT_TRUE(f.input.backPressed());
    // The typed text joins the text pieces and ignores the backspace; applying it would give "aé".
    // Code that edits a field must walk textEvents, which keeps the order text, backspace, text.
    EXPECT_EQ(f.input.typedText(), "abé");
    ASSERT_EQ(f.input.textEvents().size(), 3u);
    EXPECT_EQ(f.input.textEvents()[1].kind, TextEventKind::Backspace);
    // Nothing was fed since the last frame, so the one-frame flags and the typed text must clear.
    f.Frame();
    EXPECT_FALSE(f.input.pointerUp());
    EXPECT_FALSE(f.input.backPressed());
    EXPECT_TRUE(f.input.typedText().empty());
}
