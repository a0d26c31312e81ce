// The text size and reduced motion, chosen in their popup from the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "kit/display_preferences.h"
#include "kit/popup_opener.h"
#include "platform/node.h"
#include "platform/services/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_scale.h"
#include "settings/popup_text_and_motion.h"

namespace mossle {

namespace {
constexpr const char* kPopup = "PopupTextAndMotionController";

// One run of the game on a given data folder. Another Game on the same folder acts as a new start
// that reads what the earlier one left on disk, which is why the test ends each run before
// beginning the next.
struct Game {
    explicit Game(const std::string& folder) : game(Options(folder)) {}
    // Static because it is called in the constructor's initialiser list, before the game member
    // exists.
    static TestGame::Options Options(const std::string& folder) {
        TestGame::Options options;
        options.dataDir = folder;
        return options;
    }
    TestGame game;

    DisplayPreferences& preferences() { return DisplayPreferences::Of(game.engine()); }
    bool Visible(const std::string& path) {
        auto found = game.Find(path);
        return found && found->visible;
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(game.Tap(path)) << path;
        game.Advance(1);
    }
    // Looks the node up in the engine, which also finds labels of popups that are not on show. The
    // result is dereferenced unchecked, so the path must exist and carry a Text.
    Text& Label(const std::string& path) { return *game.engine().Find(path)->GetComponent<Text>(); }
    Color ButtonColour(const std::string& name) {
        return game.engine().Find(std::string(kPopup) + "/" + name)->GetComponent<Button>()->targetGraphic->color;
    }
};

// A file that cannot be opened gives an empty string, so a search in it fails as an ordinary
// expectation.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// Three starts share one folder: the first chooses 150 % and reduced motion, the second reads both
// back and then stores 300, and the third falls back to 100 %.
TEST(TextAndMotion, ChosenFromTheSettingsTakeEffectAtOnceAndAreKeptInThePreferences) {
    TempFolder folder;
    {
        Game g(folder.path());
        ASSERT_TRUE(PopupOpener::Of(g.game.engine()).Open(PopupKind::Setting));
        g.game.Advance(1);
        g.Tap("PopupSettingController/btnTextAndMotion");
        EXPECT_FALSE(g.Visible("PopupSettingController")) << "the settings step aside";
        ASSERT_TRUE(g.Visible(kPopup));

        Text& sample = g.Label(std::string(kPopup) + "/txtTextSample");
        Text& settingsLabel = g.Label("PopupSettingController/txtMusic");  // a screen not on show follows too
        const int sampleAt100 = sample.appliedFontSize(), settingsAt100 = settingsLabel.appliedFontSize();
        // The leaf colour marks the size in use, so exactly the button of the chosen size should
        // wear it.
        EXPECT_EQ(g.ButtonColour("btnTextSize100"), ui_look::kLeaf);
        EXPECT_NE(g.ButtonColour("btnTextSize125"), ui_look::kLeaf);
        g.Tap(std::string(kPopup) + "/btnTextSize150");
        EXPECT_FLOAT_EQ(TextScale::Current(g.game.engine()), 1.5f);
        // The sample has to grow by at least a fifth, not by the full half: from 20 it must reach
        // 24 or more.
        EXPECT_GE(sample.appliedFontSize(), sampleAt100 * 1.2f);
        EXPECT_GT(settingsLabel.appliedFontSize(), settingsAt100);
        EXPECT_EQ(g.ButtonColour("btnTextSize150"), ui_look::kLeaf);
        EXPECT_NE(g.ButtonColour("btnTextSize100"), ui_look::kLeaf);

        EXPECT_TRUE(g.Visible(std::string(kPopup) + "/btnReduceMotionOff"));
        // The button is named after the present setting, so tapping Off turns reduced motion on.
        g.Tap(std::string(kPopup) + "/btnReduceMotionOff");
        EXPECT_TRUE(DisplayPreferences::ReduceMotion(g.game.engine()));
        EXPECT_TRUE(g.Visible(std::string(kPopup) + "/btnReduceMotionOn"));

        g.game.Back();
        g.game.Advance(1);
        EXPECT_FALSE(g.Visible(kPopup));
        EXPECT_TRUE(g.Visible("PopupSettingController")) << "closing brings the settings back";
        // Puts the preferences in the file before this run ends, as the checks below read that
        // file.
        g.game.engine().Get<PreferenceStore>().Flush();
    }
    // In the preferences, not the save; the next start shows them from its first screen.
    EXPECT_NE(FileText(folder.path() + "/" + PreferenceStore::kFileName).find(DisplayPreferences::kTextSizeKey), std::string::npos);
    {
        Game g(folder.path());
        EXPECT_EQ(g.preferences().textSizePercent(), 150);
        EXPECT_TRUE(g.preferences().reduceMotion());
        EXPECT_FLOAT_EQ(TextScale::Current(g.game.engine()), 1.5f);
        // A size the game does not offer, written by hand, reads as 100 %.
        auto& store = g.game.engine().Get<PreferenceStore>();
        // Written straight to the store, past DisplayPreferences, so the odd value is met when the
        // next start reads it.
        store.SetInt(DisplayPreferences::kTextSizeKey, 300);
        store.Save();
        store.Flush();
    }
    Game g(folder.path());
    EXPECT_EQ(g.preferences().textSizePercent(), 100);
    EXPECT_FLOAT_EQ(TextScale::Current(g.game.engine()), 1.0f);
}

}  // namespace mossle
