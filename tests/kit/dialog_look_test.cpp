/*
 * Checks the dialogs that all screens share, inside a booted game: whether their labels fit in
 * three languages, how they stack over a popup and under the input mask, and what a scene load
 * leaves of them. It also checks the state of analytics after start-up. Each game is local to its
 * test or loop pass, and the dialogs are reached through static accessors, so a reference taken
 * from one must not be kept for the next game.
 */
#include <gtest/gtest.h>

#include "kit/analytics_starter.h"
#include "harness/label_fit.h"
#include "kit/dialog_test_support.h"
#include "platform/services/analytics_service.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"
#include "state/game_scenes.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Every label shown under `root` lies inside its rect; button labels and the notice's title keep to one line.
void ExpectLabelsFit(Node& root) {
    // The choice rests on node names alone: "_buttonDone" or "okLabel" must stay on one line,
    // while a name outside these patterns may wrap. Renaming a label can therefore loosen its
    // check without any test failing.
    LabelFit fit{.mayWrap = [](const Text& text) {
        const std::string& name = text.node().name();
        return !(name.starts_with("_button") || name == "_priceTitle" || name == "_title" || name == "txtOkay" ||
                 name.ends_with("Label"));
    }};
    // Comparing whole lists, not a count, makes a failure print the labels that overflow.
    EXPECT_EQ(OverflowingLabels(root, fit), std::vector<std::string>{});
}
}  // namespace

TEST(SharedDialogs, EveryLabelFitsItsPlaceInEachLanguage) {
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(lang);
        // The language has to be in the options before the game is built from them, hence a new
        // game for each one.
        TestGame::Options options;
        options.lang = lang;
        TestGame game(options);
        auto& words = game.engine().Get<Localization>();
        auto t = [&words](const char* term) { return words.Translate(term); };
        auto& notice = *PopupNoticeController::instance();

        // The notice is shown four times with no close between, so each check also covers whatever
        // the previous texts and buttons left behind.
        notice.Show(t("UI/Warning"), t("UI/Prr! Do you really want to remove this plant?"), 1500, ItemType::Bean,
                    t("UI/Cancel"), {}, {}, notice.sprAngry);
        game.Frames(2);
        ExpectLabelsFit(notice.node());
        notice.ShowWithVideo(t("UI/Warning"), t("UI/Watch a video for an extra reward?"), t("UI/watch"), t("UI/Cancel"));
        game.Frames(2);
        ExpectLabelsFit(notice.node());
        notice.Show(t("UI/Error"), t("UI/Video has not ready yet!"), t("UI/OKAY"));
        game.Frames(2);
        ExpectLabelsFit(notice.node());
        notice.Show("", t("UI/Do you want to harvest this plant now?"), t("UI/Harvest"), t("UI/Cancel"), {}, {}, notice.sprHappy);
        game.Frames(2);
        ExpectLabelsFit(notice.node());

        auto& reward = *PopupRewardController::Instance();
        // Five digits with the doubling offer first, then a single digit without it.
        reward.Show(12345, ItemType::GoldFish, true);
        game.Frames(2);
        ExpectLabelsFit(reward.node());
        reward.Show(3, ItemType::Bean, false);
        game.Frames(2);
        ExpectLabelsFit(reward.node());
    }
}

TEST(SharedDialogs, ExistFromStartUpHiddenAndShowAboveThePopupsOpenBeforeThem) {
    TestGame game;
    for (const char* path : {"PopupNoticeController", "PopupRewardController", "BlockInteractionMaskController"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(game.Find(path));
        EXPECT_FALSE(game.Find(path)->active);
    }
    EXPECT_TRUE(PressBackKeyController::ins());
    EXPECT_TRUE(VideoAdManager::Instance());

    auto& popup = MakePopup(game, "PopupSceneSample");
    popup.Open();
    PopupNoticeController::instance()->Show("", "On top", "OK");
    game.Frames(2);
    Node* notice = game.engine().Find("PopupNoticeController");
    // A larger sibling index means later among the siblings, here above: popup, then notice, then
    // mask.
    EXPECT_GT(notice->GetSiblingIndex(), popup.node().GetSiblingIndex());
    BlockInteractionMaskController::instance()->Show();
    EXPECT_GT(game.engine().Find("BlockInteractionMaskController")->GetSiblingIndex(), notice->GetSiblingIndex());
    // A true result does not prove the button reacted. The wait after it gives a wrongly started
    // hide time to finish before the notice is checked.
    ASSERT_TRUE(game.Tap("PopupNoticeController/_buttonDone"));
    LetAnimationsEnd(game);
    EXPECT_TRUE(PopupNoticeController::isShowing());  // the mask took the tap
    BlockInteractionMaskController::instance()->Show();
    BlockInteractionMaskController::instance()->Hide();  // one Hide undoes any number of Show
    EXPECT_FALSE(BlockInteractionMaskController::instance()->isShowing());

    // A second start-up copy destroys itself and the first stays the instance.
    auto* first = PopupNoticeController::instance();
    EXPECT_FALSE(PopupNoticeController::Create(game.engine()));
    // The frame lets the copy's destruction run, so a teardown that cleared the shared instance
    // would show in the next check.
    game.Frames(1);
    EXPECT_EQ(PopupNoticeController::instance(), first);

    // Scene loads keep them; the scene's popup goes, and its back-key entry with it.
    game.engine().LoadScene(kPlayScreenBuildIndex);
    game.Frames(2);
    EXPECT_EQ(PopupNoticeController::instance(), first);
    EXPECT_TRUE(game.Find("PopupRewardController"));
    EXPECT_FALSE(game.Find("PopupSceneSample"));
    // The notice is still open from before the load. One back press closes it, and an empty list
    // afterwards shows that the popup left no entry of its own.
    game.Back();
    LetAnimationsEnd(game);
    EXPECT_FALSE(PopupNoticeController::isShowing());
    EXPECT_TRUE(PressBackKeyController::ins()->onKeyBackClicked.empty());
}

TEST(AnalyticsStarter, StartsTheAnalyticsOnceAndSwitchesCollectionOn) {
    TestGame game;
    // Nothing here starts analytics, so booting the game must have done it.
    EXPECT_TRUE(AnalyticsStarter::isAnalyticsInitialized());
    EXPECT_EQ(AnalyticsStarter::dependencyStatus(), AnalyticsStatus::Available);
    EXPECT_TRUE(game.engine().Get<AnalyticsService>().collectionEnabled());
    EXPECT_TRUE(game.engine().Get<AnalyticsService>().events().empty());  // the game sends nothing
}
