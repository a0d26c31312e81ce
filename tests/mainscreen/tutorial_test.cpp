// The first start's story, played as a player plays it: the letter, naming the cat, the thirsty plant,
// the first watering can and the first drag of the can; and what a second start does.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/label_fit.h"
#include "harness/test_game.h"
#include "kit/display_preferences.h"
#include "kit/popup_opener.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/tutorial_controller.h"
#include "platform/input/input.h"
#include "platform/services/localization.h"
#include "plants/plant_state.h"
#include "rurad/rurad_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
// The first test presses here, and the press has to land on the can for the moves that follow to
// carry it.
const Vec2 kCan{2.05f, -0.6f};

// Given the folder of an earlier game, the new one starts on what that game saved, while
// tutorialDone stays false so that the story is told again.
TestGame::Options NewGame(std::string dataDir = {}) {
    TestGame::Options options;
    options.tutorialDone = false;
    options.dataDir = std::move(dataDir);
    return options;
}

// Walks the story's pages for the tests. It only refers to the game, so the game must outlive it.
// The steps return void because the ASSERT macros need that; a failed one leaves just that step,
// and the test itself carries on with its next line.
struct Story {
    TestGame& game;

    // False both for a path that isn't found and for a node that is found but hidden, so a closed
    // popup and a misspelt path look the same.
    bool Visible(const std::string& path) {
        auto found = game.Find(path);
        return found && found->visible;
    }
    std::string Text(const std::string& path) {
        auto found = game.Find(path);
        return found && found->text ? *found->text : std::string("<none>");
    }
    // Taps a page's button and waits for the next step to show.
    void Next(const std::string& page, const std::string& button = "btnNext") {
        ASSERT_TRUE(Visible(page)) << page;
        ASSERT_TRUE(game.Tap(page + "/" + button)) << page;
        // The next page needs this second to appear; callers look for it straight after the tap.
        game.Advance(1);
    }
    void Name(const std::string& typed) {
        ASSERT_TRUE(game.Tap("PopupTutorialNameController/inputName"));
        // Clears a name already in the field, as on a second start. Twenty backspaces cover names
        // up to that length, and a longer one would leave its beginning in front of the typed
        // text.
        for (int i = 0; i < 20; ++i) game.engine().Get<Input>().FeedBackspace();
        game.session().TypeText(typed);
        // Lets the typed text reach the field before the done button reads it.
        game.Frames(2);
        Next("PopupTutorialNameController", "btnDone");
    }
    // Stops with the water-pot popup open, leaving the caller to choose between equipping a can
    // and closing the popup.
    void ToTheCans(const std::string& name) {
        Next("popupFirstLetter");
        Name(name);
        Next("popupGoodName");
        Next("popupPlantThirsty");
    }
};
}  // namespace

TEST(Tutorial, NewGameIsWalkedFromTheLetterToTheFirstWatering) {
    TestGame game(NewGame());
    Story story{game};
    game.Advance(1);
    EXPECT_TRUE(TutorialController::isInTutorial());
    EXPECT_EQ(game.state().potDatas.curremtPotId, WaterPot::None) << "the first can comes from the tutorial";
    EXPECT_EQ(GamePlayScreenManager::Instance()->ruradController->state(), RuradState::Cry);
    ASSERT_TRUE(story.Visible("popupFirstLetter"));
    game.Back();
    game.Advance(1);
    EXPECT_TRUE(story.Visible("popupFirstLetter")) << "the back key does nothing in the tutorial";

    story.Next("popupFirstLetter");
    // The outer spaces and the tag are both dropped from what is typed, which leaves "Mochi".
    story.Name("  Mo<b>chi ");
    EXPECT_EQ(game.state().catName, "Mochi");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with the name.
    EXPECT_EQ(story.Text("popupGoodName/txtMessage").rfind("Mochi!", 0), 0u) << story.Text("popupGoodName/txtMessage");
    story.Next("popupGoodName");
    story.Next("popupPlantThirsty");

    // The first can: no way out of the water-pot popup but equipping one.
    ASSERT_TRUE(story.Visible("PopupWaterPotController"));
    EXPECT_TRUE(story.Visible("popupEquipPot"));
    EXPECT_FALSE(story.Visible("PopupWaterPotController/btnClose"));
    game.Back();
    game.Advance(1);
    EXPECT_TRUE(story.Visible("PopupWaterPotController"));
    ASSERT_TRUE(game.Tap("PopupWaterPotController/btnEquip"));
    game.Advance(1);
    EXPECT_EQ(game.state().potDatas.curremtPotId, WaterPot::Grass);
    EXPECT_FALSE(story.Visible("PopupWaterPotController"));
    EXPECT_FALSE(story.Visible("popupEquipPot"));

    // The drag hint lets the finger through to the can; the can's first drag ends the story.
    ASSERT_TRUE(story.Visible("popupDragToWaterring"));
    // Read before the press, as the level to compare with once the can has poured.
    const int water = game.state().waterData.water;
    game.PointerDown(kCan);
    game.PointerMove({1.8f, -0.9f});
    game.PointerMove({1.3f, -1.3f});
    // The finger stays down for this time, since the can pours while it is held; the water is
    // compared before the release.
    game.Advance(1.5);
    EXPECT_LT(game.state().waterData.water, water) << "the first watering pours";
    game.PointerUp({1.3f, -1.3f});
    game.Advance(1);
    EXPECT_FALSE(story.Visible("popupDragToWaterring"));
    EXPECT_TRUE(game.state().didFinishTutorial);
    EXPECT_FALSE(TutorialController::isInTutorial());
}

// Each pair of language and text size gets a game of its own, because the walk uses up the story.
TEST(Tutorial, EveryPageFitsInEveryLanguageAtEveryTextSize) {
    for (int textSize : DisplayPreferences::kTextSizes)
    for (const char* lang : {"en", "fr", "es"}) {
        SCOPED_TRACE(std::string(lang) + " at " + std::to_string(textSize) + " %");
        TestGame::Options options = NewGame();
        options.lang = lang;
        TestGame game(options);
        // Set before the first check, so that the letter is measured at this size too.
        DisplayPreferences::Of(game.engine()).SetTextSizePercent(textSize);
        Story story{game};
        game.Advance(1);
        // Looks at the popup layer as it stands, so it must be called while the page in question
        // is showing. Comparing with an empty list makes a failure print the labels that overflow.
        auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(testing::OverflowingLabels(game.engine().layer(Layer::Popups)), std::vector<std::string>{});
        };
        check("letter");
        story.Next("popupFirstLetter");
        check("name");
        // A long name, 17 characters, to strain the page that repeats it.
        story.Name("Bartholomew Fluff");
        check("good name");
        story.Next("popupGoodName");
        check("thirsty");
        story.Next("popupPlantThirsty");
        check("cans");
        ASSERT_TRUE(game.Tap("PopupWaterPotController/btnEquip"));
        game.Advance(1);
        check("drag");
        // Asked after the last page, when this game has shown every step in this language.
        EXPECT_EQ(game.engine().Get<Localization>().missingTerms(), std::set<std::string>{});
    }
}

TEST(Tutorial, EmptyNameNamesTheCatNone) {
    TestGame game(NewGame());
    Story story{game};
    game.Advance(1);
    story.Next("popupFirstLetter");
    story.Name("");
    EXPECT_EQ(game.state().catName, "none");
}

TEST(Tutorial, FinishedSaveShowsNothingAndTheBackKeyWorks) {
    TestGame game;  // past the tutorial
    Story story{game};
    game.Advance(2);
    EXPECT_FALSE(TutorialController::isInTutorial());
    for (const char* popup : {"popupFirstLetter", "PopupTutorialNameController", "popupGoodName", "popupPlantThirsty",
                              "popupEquipPot", "popupDragToWaterring"})
        EXPECT_FALSE(story.Visible(popup)) << popup;
    EXPECT_EQ(game.state().potDatas.curremtPotId, WaterPot::Grass) << "a finished save without a can gets the first";
    // The story doesn't run here, so the popup is opened by hand. Unlike in the tutorial, it has a
    // close button and obeys the back key.
    ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::WaterPot));
    game.Advance(1);
    ASSERT_TRUE(story.Visible("PopupWaterPotController"));
    EXPECT_TRUE(story.Visible("PopupWaterPotController/btnClose"));
    game.Back();
    game.Advance(1);
    EXPECT_FALSE(story.Visible("PopupWaterPotController"));
}

TEST(Tutorial, AGrownPlantWithNoCanNeitherStrandsTheStoryNorLosesThePlant) {
    TestGame game(NewGame());
    Story story{game};
    const PlantInfo* grown = nullptr;
    // Any form that evolved from another will do; the loop ends with the last one in the list.
    for (const PlantInfo& form : GameInformation::Instance()->plantInfos.plantInfos)
        if (form.previousEvolutionForm) grown = &form;
    // Stops the test before the pointer is used, should no plant have an earlier form.
    ASSERT_TRUE(grown);
    // Changed before the clock advances, so the walk meets a plant that is already grown.
    game.state().plantData.plantId = grown->id;
    game.Advance(1);
    story.ToTheCans("Mochi");
    ASSERT_TRUE(story.Visible("PopupWaterPotController/btnClose")) << "a grown plant takes no can: the popup may close";
    ASSERT_TRUE(game.Tap("PopupWaterPotController/btnClose"));
    game.Advance(1);
    // Closing the popup without a can ends the story here, and the drag hint is skipped.
    EXPECT_FALSE(TutorialController::isInTutorial());
    EXPECT_FALSE(story.Visible("popupDragToWaterring"));
    EXPECT_EQ(game.state().plantData.plantId, grown->id);
}

TEST(Tutorial, SecondStartTellsTheStoryAgainKeepingTheNameAndTheCan) {
    TestGame first(NewGame());
    const std::string folder = first.dataDir();
    {
        Story story{first};
        first.Advance(1);
        story.ToTheCans("Mochi");
        ASSERT_TRUE(first.Tap("PopupWaterPotController/btnEquip"));
        first.Advance(1);
        ASSERT_TRUE(story.Visible("popupDragToWaterring"));
        // Quits before the can is dragged, with the name and the can already chosen, and before
        // the second game opens the same folder.
        ASSERT_TRUE(first.session().Quit());
    }
    TestGame second(NewGame(folder));
    Story story{second};
    second.Advance(1);
    EXPECT_EQ(second.state().catName, "Mochi");
    EXPECT_EQ(second.state().potDatas.curremtPotId, WaterPot::Grass);
    story.Next("popupFirstLetter");
    EXPECT_EQ(story.Text("PopupTutorialNameController/txtName"), "Mochi");
    // Done is tapped without typing, so the name offered in the field must be kept.
    story.Next("PopupTutorialNameController", "btnDone");
    EXPECT_EQ(second.state().catName, "Mochi");
    story.Next("popupGoodName");
    story.Next("popupPlantThirsty");
    // A can is in use: the popup may be closed without equipping again, and the story goes on.
    ASSERT_TRUE(story.Visible("PopupWaterPotController/btnClose"));
    ASSERT_TRUE(second.Tap("PopupWaterPotController/btnClose"));
    second.Advance(1);
    EXPECT_FALSE(story.Visible("popupEquipPot"));
    EXPECT_TRUE(story.Visible("popupDragToWaterring"));
    EXPECT_EQ(second.state().potDatas.curremtPotId, WaterPot::Grass);
}

}  // namespace mossle
