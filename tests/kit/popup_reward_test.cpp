/*
 * Tests the reward dialog, the video manager behind its doubling button, and callbacks whose owner
 * disappears. A video's result does not reach the game at once: it is queued and handed over on
 * the main thread at the next frame, so tests script an end to the video, run a frame, and only
 * then look. Both the dialog and the manager are shared by the whole game, so much of this is
 * about callbacks of one request not leaking into the next. Callbacks made with Bind are tied to a
 * node and are dropped when it is destroyed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "kit/dialog_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Both helpers look the shared object up at each call, since each test has its own game; they need
// a running one.
PopupRewardController& Reward() { return *PopupRewardController::Instance(); }
bool MaskUp() { return BlockInteractionMaskController::instance()->isShowing(); }
}  // namespace

// The callbacks are set after Show and not before, because Show clears those of the reward before
// it.
TEST(PopupReward, ShowsTheKindTheQuantityAndAnOkThatCloses) {
    TestGame game;
    auto& listener = MakeListener(game);
    Reward().Show(50, ItemType::Bean, false);
    Reward().onOkayClicked = listener.Say("okay");
    Reward().onPopupRewardClosed = listener.Say("closed");
    game.Frames(2);
    EXPECT_EQ(TextOf(game, "PopupRewardController/txtTitle"), "Congrats!\nYou've got");
    EXPECT_EQ(TextOf(game, "PopupRewardController/txtDescription"), "+ 50");
    EXPECT_EQ(TextOf(game, "PopupRewardController/txtOkay"), "OK");
    EXPECT_TRUE(Visible(game, "PopupRewardController/btnOkay"));
    EXPECT_FALSE(Visible(game, "PopupRewardController/btnDoubleReward"));
    EXPECT_FALSE(Visible(game, "PopupRewardController/btnClose"));

    ASSERT_TRUE(game.Tap("PopupRewardController/btnOkay"));
    // The two callbacks differ in time: okay runs at the tap, closed only after the hide
    // animation.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"okay"});  // closed only once hidden
    LetAnimationsEnd(game);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"okay", "closed"}));
    EXPECT_FALSE(Visible(game, "PopupRewardController"));

    Reward().Show(0, ItemType::GoldFish, false);  // nothing counted: no "+" line
    game.Frames(2);
    // The plus line depends on the quantity: 50 reads "+ 50" and 0 leaves the text empty, so no "+
    // 0" is shown.
    EXPECT_EQ(TextOf(game, "PopupRewardController/txtDescription"), "");
}

// The dialog is shared, so callbacks left over from an earlier reward would pay out or continue
// the wrong feature. Both ways a reward can end are tried: replaced while open, and closed
// normally.
TEST(PopupReward, CallbacksSetForOneRewardNeverFireForTheNext) {
    TestGame game;
    auto& listener = MakeListener(game);
    Reward().Show(5, ItemType::Bean, false);
    Reward().onOkayClicked = listener.Say("first okay");
    Reward().onPopupRewardClosed = listener.Say("first closed");
    game.Frames(2);
    Reward().Show(7, ItemType::Bean, false);  // replaced before it was answered
    game.Frames(2);
    game.Back();
    LetAnimationsEnd(game);
    // A replaced reward does not count as closed, so even its close callback is dropped unheard.
    EXPECT_TRUE(listener.heard.empty());

    // Closed, then the next reward: the first's callbacks are gone with it.
    Reward().Show(5, ItemType::Bean, false);
    Reward().onPopupRewardClosed = listener.Say("third closed");
    Reward().onDoubleReward = listener.Say("third doubled");
    game.Frames(2);
    game.Tap("PopupRewardController/btnOkay");
    LetAnimationsEnd(game);
    Reward().Show(9, ItemType::Bean, false);
    game.Frames(2);
    game.Tap("PopupRewardController/btnOkay");
    LetAnimationsEnd(game);
    // The dialog closed twice, yet the word is there once; the doubling callback, never used, did
    // not run at the plain okay.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"third closed"});
}

TEST(PopupReward, AnOkayThatShowsTheNextRewardLeavesThatOneOpen) {
    TestGame game;
    auto& listener = MakeListener(game);
    Reward().Show(5, ItemType::Bean, false);
    // The next reward is shown from inside the first one's okay, while that tap is still being
    // handled. The close belonging to the tap must notice this and leave the new reward alone.
    Reward().onOkayClicked = Bind(&listener, [] { Reward().Show(8, ItemType::GoldFish, false); });
    game.Frames(2);
    ASSERT_TRUE(game.Tap("PopupRewardController/btnOkay"));
    LetAnimationsEnd(game);
    EXPECT_TRUE(Reward().isShown());
    EXPECT_EQ(TextOf(game, "PopupRewardController/txtDescription"), "+ 8");
    // The new reward has its own back-key entry, and none remains from the first; with two, one
    // key press would be lost.
    EXPECT_EQ(PressBackKeyController::ins()->onKeyBackClicked.size(), 1u);
}

// The path of a doubling: the tap raises the mask and starts the video, the reward takes the mask
// down and runs onDoubleReward, and after a short delay the dialog closes by itself.
TEST(PopupReward, TheDoublingVideoRaisesTheMaskAndTheRewardDoublesThenCloses) {
    TestGame game;
    auto& listener = MakeListener(game);
    Reward().Show(50, ItemType::Bean, true);
    Reward().onDoubleReward = listener.Say("doubled");
    Reward().onPopupRewardClosed = listener.Say("closed");
    game.Frames(2);
    EXPECT_TRUE(Visible(game, "PopupRewardController/btnClose"));
    EXPECT_FALSE(Visible(game, "PopupRewardController/btnOkay"));
    // The button is shown but cannot be pressed until a video is loaded; one frame after loading
    // it is enabled.
    EXPECT_FALSE(game.Find("PopupRewardController/btnDoubleReward")->interactable);  // no video yet

    ReadyVideo(game);
    game.Frames(1);
    EXPECT_TRUE(game.Find("PopupRewardController/btnDoubleReward")->interactable);
    ASSERT_TRUE(game.Tap("PopupRewardController/btnDoubleReward"));
    EXPECT_TRUE(MaskUp());
    EXPECT_TRUE(Video(game).isShowing());
    ASSERT_TRUE(Video(game).ScriptReward());
    game.Frames(1);
    EXPECT_FALSE(MaskUp());
    EXPECT_EQ(listener.heard, std::vector<std::string>{"doubled"});
    // Locked again for the delay before the close, so one reward cannot be doubled twice.
    EXPECT_FALSE(game.Find("PopupRewardController/btnDoubleReward")->interactable);
    EXPECT_TRUE(Visible(game, "PopupRewardController"));  // 0.3 s later it closes
    // The delay itself plus half a second for the hide animation, since the close is reported only
    // when that has ended.
    game.Advance(PopupRewardController::kCloseAfterDouble + 0.5);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"doubled", "closed"}));
    EXPECT_FALSE(Visible(game, "PopupRewardController"));
}

// A mask that stayed up after a cancelled video would block the game, so it has to come down on
// this path too, while the offer to double stays open.
TEST(PopupReward, ADoublingVideoClosedWithoutTheRewardTakesTheMaskDownAndKeepsTheDialog) {
    TestGame game;
    auto& listener = MakeListener(game);
    Reward().Show(50, ItemType::Bean, true);
    Reward().onDoubleReward = listener.Say("doubled");
    ReadyVideo(game);
    ASSERT_TRUE(game.Tap("PopupRewardController/btnDoubleReward"));
    ASSERT_TRUE(MaskUp());
    ASSERT_TRUE(Video(game).ScriptClose());
    game.Frames(1);
    EXPECT_FALSE(MaskUp());
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(Reward().isShown());

    // The next video can still double it.
    ReadyVideo(game);
    game.Frames(1);
    ASSERT_TRUE(game.Tap("PopupRewardController/btnDoubleReward"));
    ASSERT_TRUE(Video(game).ScriptReward());
    game.Frames(1);
    // Heard once, from the second video only; the cancelled attempt left no request behind that
    // could answer as well.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"doubled"});
}

// ---- the video manager ----------------------------------------------------------------------------

TEST(VideoAdManager, StartsTheServiceWithConsentAndAsksForAVideoTwoSecondsLater) {
    TestGame game;
    auto* ads = VideoAdManager::Instance();
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->isInitialized);
    EXPECT_EQ(Video(game).Consent(VideoAdManager::kConsentTextNetwork), "1");
    EXPECT_EQ(Video(game).Consent("mediationA.privacyRegulationApplies"), "false");
    for (const char* network : VideoAdManager::kConsentGrantedNetworks) EXPECT_EQ(Video(game).Consent(network), "granted");
    // A tenth of a second past the delay, so the check does not depend on which frame the request
    // falls in.
    game.Advance(VideoAdManager::kFirstLoadDelay + 0.1);
    EXPECT_TRUE(Video(game).isLoading());
}

// Only one request is kept, and a later one replaces it: the reward of the video on screen goes to
// whoever asked last.
TEST(VideoAdManager, TwoRequestsInARowOnlyTheSecondHearsTheReward) {
    TestGame game;
    auto& listener = MakeListener(game);
    ReadyVideo(game);
    auto* ads = VideoAdManager::Instance();
    // The result tells whether this call started a video. The second call gets false although its
    // callback is the one that will run.
    EXPECT_TRUE(ads->ShowRewardedVideo(listener.Say("first")));
    EXPECT_FALSE(ads->ShowRewardedVideo(listener.Say("second")));  // the video on screen plays for it
    ASSERT_TRUE(Video(game).ScriptReward());
    game.Frames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"second"});
}

TEST(VideoAdManager, AVideoClosedEarlyRewardsNobodyAndTheNextOneStartsLoading) {
    TestGame game;
    auto& listener = MakeListener(game);
    ReadyVideo(game);
    VideoAdManager::Instance()->ShowRewardedVideo(listener.Say("rewarded"), listener.Say("closed"));
    ASSERT_TRUE(Video(game).ScriptClose());
    game.Frames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"closed"});
    // The manager asks for the next video itself once one has ended, without a call from the
    // dialog.
    EXPECT_TRUE(Video(game).isLoading());
}

TEST(VideoAdManager, ARequestBeforeTheServiceStartedShowsTheNotReadyNotice) {
    TestGame::Options options;
    // The game is not started, so its manager and dialogs are missing; the test creates just the
    // two it needs and meets the manager before its service is running.
    options.boot = false;
    TestGame game(options);
    Node& node = game.engine().CreateNode(Layer::World, "VideoAdManager");
    auto& ads = node.AddComponent<VideoAdManager>();
    auto& notice = *PopupNoticeController::Create(game.engine());
    EXPECT_FALSE(ads.isInitialized);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    // Even an empty callback must do no harm: the request is refused, and the player is told by
    // the shared notice.
    EXPECT_FALSE(ads.ShowRewardedVideo({}));
    EXPECT_TRUE(notice.node().activeSelf());
    EXPECT_EQ(notice._message->text, "The video is not ready yet!");
}

// The video service may report on a thread of its own, while game objects belong to the main
// thread. The handler must therefore only post the reward, and a frame runs it.
TEST(VideoAdManager, ARewardReportedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    TestGame game;
    auto& listener = MakeListener(game);
    ReadyVideo(game);
    auto* ads = VideoAdManager::Instance();
    std::thread::id ranOn;
    ads->ShowRewardedVideo(Bind(&listener, [&ranOn, &listener] {
        ranOn = std::this_thread::get_id();
        listener.heard.push_back("rewarded");
    }));
    std::thread service([ads] { ads->HandleRewardBasedVideoRewarded(); });
    // Joined before looking at the list: the report has then returned for certain, so an empty
    // list means it was posted and not merely late, and the two threads do not race.
    service.join();
    EXPECT_TRUE(listener.heard.empty());
    game.Frames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"rewarded"});
    // The list alone would not show where the callback ran; the recorded thread id does.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Three queues can hold a callback past the life of its screen: the video reward, the end of a
// dialog's hide, and a report from another thread. In each part the screen is destroyed after the
// event has happened and before the callback is due.
TEST(SharedDialogs, AScreenDestroyedWhileItsCallbackIsQueuedNeverRunsIt) {
    TestGame game;
    std::vector<std::string> heard;  // outlives the screens
    // The return type is spelled out because a lambda would otherwise return the node by value.
    auto screen = [&](const char* name) -> Node& { return game.engine().CreateNode(Layer::Popups, name); };

    // A reward on its way from the video service.
    ReadyVideo(game);
    Node& acorn = screen("PopupAcornSample");
    VideoAdManager::Instance()->ShowRewardedVideo(Bind(&acorn, [&heard] { heard.push_back("video reward"); }));
    ASSERT_TRUE(Video(game).ScriptReward());  // handed over at the next frame
    // No frame has passed since the reward was scripted, so it is still waiting when the screen
    // goes.
    Node::Destroy(&acorn);

    // The reward dialog's close, waiting for the end of its hide.
    Node& gift = screen("PopupGiftSample");
    Reward().Show(3, ItemType::Bean, false);
    Reward().onPopupRewardClosed = Bind(&gift, [&heard] { heard.push_back("reward closed"); });
    game.Frames(2);
    ASSERT_TRUE(game.Tap("PopupRewardController/btnOkay"));
    // The tap has begun the hide, and the close callback is due at its end, when the screen no
    // longer exists.
    Node::Destroy(&gift);

    // The same reward reported from another thread, posted for the next frame.
    ReadyVideo(game);
    Node& zez = screen("PopupZezSample");
    VideoAdManager::Instance()->ShowRewardedVideo(Bind(&zez, [&heard] { heard.push_back("posted reward"); }));
    std::thread service([] { VideoAdManager::Instance()->HandleRewardBasedVideoRewarded(); });
    service.join();
    // Destroyed after the join, so the report is already posted and only its owner is missing when
    // the next frame comes.
    Node::Destroy(&zez);

    LetAnimationsEnd(game);
    EXPECT_TRUE(heard.empty());
    // The missing owner must not hold up the dialog: its callback is skipped, but the hide still
    // finishes.
    EXPECT_FALSE(Visible(game, "PopupRewardController"));
}
