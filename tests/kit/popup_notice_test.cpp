/*
 * Plays popups the way a player does, with taps, back keys and passing frames, and checks what is
 * seen, heard and left behind. The first tests use a plain sample popup for the rules of showing
 * and hiding; the rest use the one shared notice dialog, which is reconfigured by each Show.
 * Callbacks write a word into a listener's list, so comparing that list checks order and number at
 * once. Closing is animated, so a test must let the animations end before it expects a dialog to
 * be gone.
 */
#include <gtest/gtest.h>

#include "app/automation_driver.h"
#include "kit/dialog_test_support.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "state/constants.h"
#include "state/data_manager.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Fetched anew at each call because the dialog belongs to the running game, and each test builds
// its own; a TestGame must exist before this is used.
PopupNoticeController& Notice() { return *PopupNoticeController::instance(); }

// Counts over the whole recording, not since the last call, so an expected 1 later in a test means
// that no further sound was played. The cast to a reference throws if the game runs on another
// audio backend.
int SoundsPlayed(TestGame& game, const std::string& name) {
    auto& recorder = dynamic_cast<RecordingAudioBackend&>(game.engine().Get<AudioSystem>().backend());
    int n = 0;
    // The comparison is a bool, which adds 1 for a matching play event and 0 for any other.
    for (auto& e : recorder.events()) n += e.kind == AudioEventKind::Play && e.name == name;
    return n;
}
}  // namespace

// Two reports follow a real close, both after the fade: first onClosed, then the callback given to
// Hide. The sounds do not wait for the animation; the close sound is there as soon as Hide
// returns.
TEST(PopupBase, HidesThroughItsAnimationAndOnlyThenReportsTheClose) {
    TestGame game;
    auto& popup = MakePopup(game, "PopupSample");
    auto& listener = MakeListener(game);
    popup.Show();
    game.Frames(2);
    EXPECT_EQ(SoundsPlayed(game, "popupOpen"), 1);

    popup.onClosed = listener.Say("closed");
    popup.Hide(listener.Say("hidden"));
    EXPECT_EQ(SoundsPlayed(game, "popupClose"), 1);
    game.Frames(2);
    EXPECT_TRUE(Visible(game, "PopupSample"));  // still fading out
    EXPECT_TRUE(listener.heard.empty());
    LetAnimationsEnd(game);
    EXPECT_FALSE(Visible(game, "PopupSample"));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"closed", "hidden"}));

    // A temporary hide steps aside without the close: onClosed waits for the real one.
    popup.Show();
    // Set before the temporary hide and not set again, so the last check also proves that the
    // callback survives the hide and the following Show.
    popup.onClosed = listener.Say("closed for good");
    popup.HideTemporary(listener.Say("stepped aside"));
    LetAnimationsEnd(game);
    EXPECT_EQ(listener.heard.back(), "stepped aside");
    // Still the one from the first close: stepping aside makes no close sound.
    EXPECT_EQ(SoundsPlayed(game, "popupClose"), 1);
    popup.Show();
    popup.Hide();
    LetAnimationsEnd(game);
    EXPECT_EQ(listener.heard.back(), "closed for good");
}

// A Show in the middle of a hide has to settle that hide at once, or its end would later close the
// popup that was just reopened.
TEST(PopupBase, ShownAgainDuringItsHideItClosesThatHideFirstAndStaysOpen) {
    TestGame game;
    auto& popup = MakePopup(game, "PopupSample");
    auto& listener = MakeListener(game);
    popup.Show();
    game.Frames(2);
    popup.Hide(listener.Say("first hide over"));
    game.Frames(2);
    popup.Show();
    // Checked without a frame in between, so the callback of the interrupted hide must run inside
    // Show itself.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"first hide over"});
    LetAnimationsEnd(game);
    // By now the old hide would have run its course; the popup being visible shows that it was
    // really called off.
    EXPECT_TRUE(Visible(game, "PopupSample"));
    EXPECT_TRUE(popup.isShown());
}

TEST(PopupBase, APausedGameStillClosesItsPopupsAndTheBackKeyStillWorks) {
    TestGame game;
    auto& popup = MakePopup(game, "PopupSample");
    popup.Open();
    game.Frames(2);
    // From here on scaled time stands still, so both the hide animation and the pause between two
    // keys have to run on unscaled time for this test to pass.
    game.engine().SetTimeScale(0);
    game.Back();
    LetAnimationsEnd(game);
    EXPECT_FALSE(Visible(game, "PopupSample"));
    popup.Open();
    // The back key ignores presses for a while after one was taken, so the second key is sent only
    // after that pause.
    game.Advance(PressBackKeyController::kPauseAfterKey);
    game.Back();
    // One close for each Open; the second is counted right at the key, before its animation.
    EXPECT_EQ(popup.closes, 2);
}

TEST(PopupNotice, AMessageClosesByItsButtonOrTheBackKeyAndRunsOnSubmitOnce) {
    TestGame game;
    auto& listener = MakeListener(game);
    Notice().Show("", "Hello", "OK");  // no onSubmit: closes silently
    game.Frames(2);
    EXPECT_TRUE(PopupNoticeController::isShowing());
    EXPECT_FALSE(Visible(game, "PopupNoticeController/_buttonCancel"));
    EXPECT_FALSE(Visible(game, "PopupNoticeController/iconContainer"));
    EXPECT_FALSE(Visible(game, "PopupNoticeController/imgTitleRibbon"));  // an untitled notice
    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonDone"));
    LetAnimationsEnd(game);
    EXPECT_FALSE(PopupNoticeController::isShowing());
    // A closed notice must take its back-key entry with it, or the next key would go to a dialog
    // that is no longer there.
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());

    Notice().Show("Note", "Hello again", "OK", listener.Say("read"), Notice().sprHappy);
    game.Frames(2);
    EXPECT_EQ(TextOf(game, "PopupNoticeController/_title"), "Note");
    EXPECT_EQ(TextOf(game, "PopupNoticeController/_buttonDoneTitle"), "OK");
    EXPECT_TRUE(Visible(game, "PopupNoticeController/iconContainer/imgIcon"));
    game.Back();
    game.Back();  // a second key, and a second tap, find the notice already closing
    game.Tap("PopupNoticeController/_buttonDone");
    LetAnimationsEnd(game);
    // Three answers were given and one word is expected: only the first, the back key, may run the
    // callback.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"read"});
}

TEST(PopupNotice, QuestionsAnswerWithTheirButtonsAndTheBackKeyCancels) {
    // One row is one way to answer; the table covers each visible choice of both kinds of
    // question, with the back key standing for no.
    struct Case {
        const char* what;
        bool priceQuestion;
        const char* answer;  // a path to tap, or "back"
        std::string heard;
    };
    const Case cases[] = {
        {"yes", false, "PopupNoticeController/_buttonOk", "yes"},
        {"no", false, "PopupNoticeController/_buttonCancel", "no"},
        {"close button", false, "PopupNoticeController/btnClose", "no"},
        {"back key", false, "back", "no"},
        {"price paid", true, "PopupNoticeController/_buttonPrice", "yes"},
        {"price question cancelled by the back key", true, "back", "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each row, so no answer, listener or open notice carries over to the next
        // one.
        TestGame game;
        // Well above the price of 15, so the price button confirms instead of leading to the shop.
        game.state().bean = 100;
        auto& listener = MakeListener(game);
        if (c.priceQuestion)
            Notice().Show("", "Buy it?", 15, ItemType::Bean, "Cancel", listener.Say("yes"), listener.Say("no"));
        else Notice().Show("", "Sure?", "Yes", "No", listener.Say("yes"), listener.Say("no"));
        game.Frames(2);
        if (std::string(c.answer) == "back") game.Back();
        else ASSERT_TRUE(game.Tap(c.answer));
        LetAnimationsEnd(game);
        EXPECT_EQ(listener.heard, std::vector<std::string>{c.heard});
        EXPECT_FALSE(PopupNoticeController::isShowing());
        EXPECT_EQ(game.state().bean, 100);  // the notice never takes the price itself
    }
}

TEST(PopupNotice, APriceThePlayerCannotPayIsOrangeAndGoesToTheShopInsteadOfConfirming) {
    TestGame game;
    game.state().bean = 10;
    auto& listener = MakeListener(game);
    std::vector<ItemType> shortages;
    Action<> reportClosed;
    // Stands in for the shop: it notes which resource was short and keeps the callback, so the
    // test itself decides when the shop closes. The notice has to wait for that call.
    Notice().openCashShopForResource = Bind(&listener, [&](ItemType type, Action<> onClosed) {
        shortages.push_back(type);
        reportClosed = onClosed;
    });
    Notice().Show("", "Buy it?", 15, ItemType::Bean, "Cancel", listener.Say("yes"), listener.Say("no"));
    game.Frames(2);
    EXPECT_EQ(TextOf(game, "PopupNoticeController/_priceTitle"), "15");
    // 10 beans against a price of 15, so the price is in the colour for a lack of money.
    EXPECT_TRUE(Notice()._priceTitle->color == Constants::notEnoughMoneyTextColor);

    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonPrice"));
    LetAnimationsEnd(game);
    EXPECT_EQ(shortages, std::vector<ItemType>{ItemType::Bean});
    // Neither answer was given. The question stays open behind the shop, so the player can still
    // say yes after buying.
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(PopupNoticeController::isShowing());

    game.state().bean = 20;  // bought in the shop; its closing recolours the price
    reportClosed();
    // 20 now covers 15. The colour changes inside the callback, without a frame, so it does not
    // depend on an update loop.
    EXPECT_TRUE(Notice()._priceTitle->color == Constants::normalColor);
    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonPrice"));
    // The same button now confirms; the word is heard at the tap, before the notice has faded out.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"yes"});
}

// All notices share one dialog, so a second Show must take over completely: text, callbacks and
// back-key entry.
TEST(PopupNotice, ShowingOverAnOpenNoticeDropsTheEarlierCallbacksAndKeepsOneBackKeyEntry) {
    TestGame game;
    auto& listener = MakeListener(game);
    Notice().Show("", "First", "Yes", "No", listener.Say("first yes"), listener.Say("first no"));
    Notice().Show("", "Second", "OK", listener.Say("second"));
    game.Frames(2);
    // Two entries would make the player press back twice, the second time for a question that is
    // no longer on screen.
    EXPECT_EQ(PressBackKeyController::ins()->onKeyBackClicked.size(), 1u);
    EXPECT_EQ(TextOf(game, "PopupNoticeController/_message"), "Second");
    game.Back();
    LetAnimationsEnd(game);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"second"});
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());

    // A feature that hides the notice itself leaves no entry behind to swallow the next key.
    Notice().Show("", "Third", "OK", listener.Say("third"));
    PopupRewardController::Instance()->Show(1, ItemType::Bean, false);
    // Checked with no frame between the hides and the expectation, so the entries must go when
    // Hide is called and not when its animation ends.
    Notice().Hide();
    PopupRewardController::Instance()->Hide();
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());
}

TEST(PopupNotice, AScreenGoneBeforeThePlayerAnswersHearsNothing) {
    TestGame game;
    auto& listener = MakeListener(game);
    Notice().Show("", "Sure?", "Yes", "No", listener.Say("yes"), listener.Say("no"));
    game.Frames(2);
    // The listener goes with its node, so from here the test may not read its list. A callback
    // that still ran would work on a destroyed object; only the notice itself is looked at.
    Node::Destroy(&listener.node());
    game.Frames(1);
    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonOk"));
    LetAnimationsEnd(game);
    EXPECT_FALSE(PopupNoticeController::isShowing());  // the dialog still closes
}

TEST(PopupNotice, AVideoQuestionConfirmsOnlyWithTheRewardAndSaysSoWhenNoVideoIsReady) {
    TestGame game;
    auto& listener = MakeListener(game);
    // Asks the same question each time, so the outcomes differ only by the state of the video.
    auto ask = [&] {
        Notice().ShowWithVideo("", "Watch for more?", "Watch", "No", listener.Say("watched"), listener.Say("no"));
        game.Frames(2);
    };

    ask();  // no video loaded yet: the question is replaced by the notice that says so
    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonVideo"));
    // The one dialog is reused for the error, so the question and its callbacks are gone and have
    // to be asked again below.
    EXPECT_EQ(Notice().popupType, PopupType::Message);
    EXPECT_EQ(TextOf(game, "PopupNoticeController/_message"), "The video is not ready yet!");
    EXPECT_EQ(TextOf(game, "PopupNoticeController/_title"), "Error");
    game.Back();
    LetAnimationsEnd(game);
    EXPECT_TRUE(listener.heard.empty());

    ReadyVideo(game);
    ask();
    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonVideo"));
    ASSERT_TRUE(Video(game).ScriptClose());  // closed early: the question stays
    game.Frames(2);
    // Leaving a video early is not the answer no: neither word is heard, and the player can try
    // again.
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(Notice().isShown());

    // The video just closed is used up, so another must be loaded before the button can play one.
    ReadyVideo(game);
    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonVideo"));
    game.Back();  // the key waits while the video is on screen
    ASSERT_TRUE(Video(game).ScriptReward());
    game.Frames(2);
    LetAnimationsEnd(game);
    // The ignored key must leave no trace either: had it reached the question, "no" would be in
    // the list.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"watched"});
    EXPECT_FALSE(PopupNoticeController::isShowing());
}

// The driver works on text commands and JSON answers, so the checks look for a fragment of the
// answer. Its back command must take the same path as the player's key.
TEST(Automation, BackWithANoticeOpenClosesIt) {
    TestGame game;
    AutomationDriver driver(game.session());
    Notice().Show("", "Hello", "OK");
    game.Frames(2);
    EXPECT_NE(driver.Answer("get PopupNoticeController/_message").find(R"("visible":true)"), std::string::npos);
    EXPECT_EQ(driver.Answer("back"), R"({"ok":true})");
    // Time moves only by command here; the notice turns inactive once its hide animation has had
    // this half second.
    driver.Answer("advance 0.5");
    EXPECT_NE(driver.Answer("get PopupNoticeController").find(R"("active":false)"), std::string::npos);
}
