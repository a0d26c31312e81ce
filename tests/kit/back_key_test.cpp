/*
 * Checks which popup the back key closes, when the key is ignored, and which pointer strokes count
 * as swipes. An opened popup registers its close with PressBackKeyController; a key runs the
 * latest entry and starts a short pause, so the tests let time pass between two keys that should
 * both count. The swipe tests feed presses and releases straight to the input service and compare
 * the directions a Listener heard.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/dialog_test_support.h"
#include "kit/swipe_detection.h"
#include "platform/input/input.h"

using namespace mossle;
using namespace mossle::testing;

TEST(BackKey, ClosesTheTopmostPopupThenWaitsAFifthOfASecondBeforeTheNext) {
    TestGame game;
    auto& below = MakePopup(game, "PopupBelow");
    auto& above = MakePopup(game, "PopupAbove");
    below.Open();
    above.Open();
    game.Frames(2);

    game.Back();
    EXPECT_EQ(above.closes, 1);
    EXPECT_EQ(below.closes, 0);
    LetAnimationsEnd(game);  // not yet 0.2 s? it is: the pause is over as well
    EXPECT_FALSE(Visible(game, "PopupAbove"));
    EXPECT_TRUE(Visible(game, "PopupBelow"));

    game.Back();
    EXPECT_EQ(below.closes, 1);
    // A second key within the pause is not handled, even with a popup registered.
    below.Open();
    // Three frames are shorter than the pause, so this key finds a registered popup and still
    // leaves the count at 1.
    game.Frames(3);
    game.Back();
    EXPECT_EQ(below.closes, 1);
    game.Advance(PressBackKeyController::kPauseAfterKey);
    game.Back();
    EXPECT_EQ(below.closes, 2);
}

// A popup that steps aside for another keeps its place in the back key's order: coming back while the
// other is still open, it is still the one closed second.
TEST(BackKey, APopupSteppingAsideStaysBelowThePopupOpenedOverIt) {
    TestGame game;
    auto& below = MakePopup(game, "PopupBelow");
    auto& above = MakePopup(game, "PopupAbove");
    below.Open();
    game.Frames(2);
    below.HideTemporary();
    LetAnimationsEnd(game);
    above.Open();
    below.Show();
    game.Frames(2);
    // One entry for each popup: Show must not add a second one for the lower popup, nor move it to
    // the top, or the first key would close it.
    ASSERT_EQ(PressBackKeyController::ins()->onKeyBackClicked.size(), 2u);

    game.Back();
    EXPECT_EQ(above.closes, 1);
    EXPECT_EQ(below.closes, 0);
    LetAnimationsEnd(game);
    game.Back();
    EXPECT_EQ(below.closes, 1);
    LetAnimationsEnd(game);
    EXPECT_FALSE(Visible(game, "PopupBelow"));
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());
}

TEST(BackKey, DoesNothingWithNoPopupDuringTheTutorialOrWhileTheGameWaits) {
    TestGame game;
    auto* back = PressBackKeyController::ins();
    ASSERT_TRUE(back);
    game.Back();  // nothing registered: nothing happens, and no pause starts
    EXPECT_TRUE(back->canPressButtonEscape);

    auto& popup = MakePopup(game, "PopupTutorialTime");
    popup.Open();
    bool tutorial = true;
    // Captures the local by reference, so changing it below takes effect at once. It is also why
    // the predicate is cleared at the end of the test: the local is destroyed before the game.
    back->isTutorialRunning = [&tutorial] { return tutorial; };
    game.Back();
    EXPECT_EQ(popup.closes, 0);

    tutorial = false;
    BlockInteractionMaskController::instance()->Show();
    game.Back();
    EXPECT_EQ(popup.closes, 0);
    BlockInteractionMaskController::instance()->Hide();
    back->enableCheckBackKey = false;
    game.Back();
    EXPECT_EQ(popup.closes, 0);
    back->enableCheckBackKey = true;
    // No Advance comes before this key, so it also shows that the refused keys started no pause;
    // otherwise it would be ignored.
    game.Back();
    EXPECT_EQ(popup.closes, 1);
    back->isTutorialRunning = {};
}

TEST(BackKey, AFailingCloseIsLoggedAndDroppedSoTheNextKeyReachesThePopupBelow) {
    TestGame game;
    auto& below = MakePopup(game, "PopupBelow");
    below.Open();
    auto* back = PressBackKeyController::ins();
    Node& broken = game.engine().CreateNode(Layer::Popups, "PopupBroken");
    back->RegisterNewCallback(Bind(&broken, [] { throw std::runtime_error("the close fell over"); }));
    // A screen destroyed without closing leaves an entry that can no longer close anything.
    Node& gone = game.engine().CreateNode(Layer::Popups, "PopupGone");
    back->RegisterNewCallback(Bind(&gone, [] {}));
    Node::Destroy(&gone);
    game.Frames(1);

    // One key deals with both upper entries: the destroyed node's is passed over without using up
    // the key, then the broken one throws and is dropped. Only the popup below is left, still
    // open.
    game.Back();
    EXPECT_EQ(below.closes, 0);
    ASSERT_EQ(back->onKeyBackClicked.size(), 1u);
    bool logged = false;
    for (auto& line : game.engine().log().RecentLines(50))
        logged |= line.find("PlayScreen: the close fell over") != std::string::npos;
    EXPECT_TRUE(logged);

    // Lets any pause after the failed close run out, so that the next key counts.
    game.Advance(PressBackKeyController::kPauseAfterKey);
    game.Back();
    EXPECT_EQ(below.closes, 1);
}

TEST(BackKey, RemovesTheSameOperationOnTheSameObjectOnce) {
    TestGame game;
    auto& a = MakePopup(game, "PopupA");
    auto& b = MakePopup(game, "PopupB");
    auto* back = PressBackKeyController::ins();
    back->RegisterNewCallback(Bind(&a, &SamplePopup::OnCloseClicked));
    back->RegisterNewCallback(Bind(&b, &SamplePopup::OnCloseClicked));
    back->RegisterNewCallback(Bind(&a, &SamplePopup::OnCloseClicked));
    // A newly made Bind matches by object and method. The list goes from a, b, a to b, a: one call
    // removes one entry, the one nearest the front, and the other registration of a stays.
    back->RemoveCurrentCallback(Bind(&a, &SamplePopup::OnCloseClicked));
    ASSERT_EQ(back->onKeyBackClicked.size(), 2u);
    EXPECT_TRUE(back->onKeyBackClicked[0] == Bind(&b, &SamplePopup::OnCloseClicked));
    back->ClearAllCallback();
    EXPECT_TRUE(back->onKeyBackClicked.empty());
}

// ---- swipes -----------------------------------------------------------------------------------------

namespace {
struct SwipeArea {
    Listener& listener;
    SwipeDetection& swipe;
};
SwipeArea MakeSwipeArea(TestGame& game) {
    Node& area = game.engine().CreateNode(Layer::Popups, "SwipeArea");
    area.StretchToParent();
    auto& swipe = area.AddComponent<SwipeDetection>();
    auto& listener = area.AddComponent<Listener>();
    swipe.OnSwipeUp = listener.Say("up");
    swipe.OnSwipeDown = listener.Say("down");
    swipe.OnSwipeLeft = listener.Say("left");
    swipe.OnSwipeRight = listener.Say("right");
    game.Frames(1);
    return {listener, swipe};
}
// A stroke in screen pixels from the middle of the view, lasting `seconds`.
void Stroke(TestGame& game, Vec2 from, Vec2 delta, double seconds) {
    auto& input = game.engine().Get<Input>();
    input.FeedPointerDown(from);
    game.Frames(1);
    // The frame just run already counts towards the stroke, so it is taken off and the release
    // comes `seconds` after the press.
    game.Advance(seconds - GameSession::kFrameSeconds);
    // No move is fed in between, so the detector has only the press and release points to go by.
    input.FeedPointerUp(from + delta);
    game.Frames(1);
}
}  // namespace

TEST(SwipeDetection, AQuickStrokeFiresEveryDirectionItPassesAndASlowOneNothing) {
    struct Case {
        const char* what;
        Vec2 delta;
        double seconds;
        std::vector<std::string> heard;
    };
    // Each axis is judged by itself: 15 px on both fires two directions, vertical first, while 10
    // px on one fires none. Positive y is up, so {15, -15} is heard as down, then right. The first
    // two cases differ only in time.
    const Case cases[] = {
        {"20 px left in 0.3 s", {-20, 0}, 0.3, {"left"}},
        {"the same in 1.2 s", {-20, 0}, 1.2, {}},
        {"30 px up in 0.2 s", {0, 30}, 0.2, {"up"}},
        {"a short diagonal fires two", {15, -15}, 0.2, {"down", "right"}},
        {"10 px is too short", {-10, 0}, 0.2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for every case, so the listener starts with nothing heard.
        TestGame game;
        auto area = MakeSwipeArea(game);
        Stroke(game, {270, 480}, c.delta, c.seconds);
        EXPECT_EQ(area.listener.heard, c.heard);
    }
}

TEST(SwipeDetection, APressOutsideTheAreaStartsNoStroke) {
    TestGame game;
    auto area = MakeSwipeArea(game);
    area.swipe.node().StretchToParent(0, 0, 0, 1024);  // the lower half of the screen
    game.Frames(1);
    // This stroke and the next differ only in the height of the press: y 800 lies above the lower
    // half of the 960 px view, y 200 inside it.
    Stroke(game, {270, 800}, {-100, 0}, 0.2);
    EXPECT_TRUE(area.listener.heard.empty());
    Stroke(game, {270, 200}, {-100, 0}, 0.2);
    EXPECT_EQ(area.listener.heard, std::vector<std::string>{"left"});
}
