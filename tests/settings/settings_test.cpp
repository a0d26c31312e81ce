// The settings popup, the rating popup and the credits, played from the main screen's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/test_game.h"
#include "kit/popup_notice.h"
#include "kit/popup_opener.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/services/process_launcher.h"
#include "platform/ui/slider.h"
#include "settings/popup_credit.h"
#include "settings/popup_rate.h"
#include "settings/popup_setting.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {
// Runs one game and looks popups, nodes and state up afresh at every call. The options reach
// TestGame unchanged, which is how the credits test turns developer mode on. The popup accessors
// dereference Instance() unchecked, so the popup must already exist.
struct SettingsGame {
    explicit SettingsGame(TestGame::Options options = {}) : game(options) {}
    TestGame game;

    PopupSettingController& settings() { return *PopupSettingController::Instance(); }
    PopupRateController& rate() { return *PopupRateController::Instance(); }
    DataManager& state() { return game.state(); }
    AudioSystem& audio() { return game.engine().Get<AudioSystem>(); }
    bool Visible(const std::string& path) {
        auto found = game.Find(path);
        return found && found->visible;
    }
    std::string Text(const std::string& path) {
        auto found = game.Find(path);
        return found && found->text ? *found->text : std::string("<none>");
    }
    // A fatal assertion leaves only this helper: if the tap fails, the time is not advanced but
    // the calling test goes on. The Advance gives a popup time to finish opening or closing, so a
    // check of what happens in between has to call game.Tap itself.
    void Tap(const std::string& path) {
        ASSERT_TRUE(game.Tap(path)) << path;
        game.Advance(1);
    }
    void OpenSettings() {
        ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::Setting));
        game.Advance(1);
        ASSERT_TRUE(Visible("PopupSettingController"));
    }
    // Both the node and its Slider are dereferenced unchecked, so the name must be that of a
    // slider inside the settings popup.
    Slider& SliderNamed(const char* name) {
        return *game.engine().Find(std::string("PopupSettingController/") + name)->GetComponent<Slider>();
    }
    // Every program the game asked to start, as one line each.
    std::vector<std::string> Launched() {
        std::vector<std::string> lines;
        // A cast to a reference throws when the launcher is of another type, so a game set up
        // without the recording launcher fails here instead of returning an empty list.
        for (auto& argv : dynamic_cast<RecordingProcessLauncher&>(*game.session().launcher()).launches) {
            std::string line;
            for (auto& arg : argv) line += (line.empty() ? "" : " ") + arg;
            lines.push_back(line);
        }
        return lines;
    }
};
}  // namespace

TEST(Settings, MusicAtZeroIsSilentAndStartsNothingAndComingBackPlaysTheMusicOfTheHour) {
    SettingsGame g;
    const SoundCollection& sounds = GameInformation::Instance()->soundCollection;
    g.OpenSettings();
    g.SliderNamed("sliderMusic").SetValue(0);
    EXPECT_EQ(g.state().musicVolume, 0);
    EXPECT_EQ(g.audio().CategoryVolume(AudioSystem::kMusic), 0);
    // With both tracks stopped by hand, a track playing after RefreshMusic could only have been
    // started in spite of the zero volume.
    g.audio().StopMusic(sounds.BGMusicDay);
    g.audio().StopMusic(sounds.BGMusicNight);
    GamePlayScreenManager::Hub()->RefreshMusic();  // the hour turns
    EXPECT_FALSE(g.audio().IsMusicPlaying(sounds.BGMusicDay) || g.audio().IsMusicPlaying(sounds.BGMusicNight));

    // RefreshMusic is not called again: moving the slider off zero must start the music by itself.
    // Either track is accepted, so the check does not depend on the hour of the game's clock.
    g.SliderNamed("sliderMusic").SetValue(0.5f);
    EXPECT_EQ(g.audio().CategoryVolume(AudioSystem::kMusic), 0.5f);
    EXPECT_TRUE(g.audio().IsMusicPlaying(sounds.BGMusicDay) || g.audio().IsMusicPlaying(sounds.BGMusicNight));

    g.SliderNamed("sliderSound").SetValue(0.25f);
    EXPECT_EQ(g.state().soundVolume, 0.25f);
    EXPECT_EQ(g.audio().CategoryVolume(AudioSystem::kSfx), 0.25f);
    // The two sliders are independent, so setting the sound to 0.25 leaves the music at 0.5.
    EXPECT_EQ(g.audio().CategoryVolume(AudioSystem::kMusic), 0.5f);

    g.settings().Close();
    g.game.Advance(1);
    g.OpenSettings();
    EXPECT_EQ(g.SliderNamed("sliderMusic").value(), 0.5f) << "the sliders open at the saved volumes";
}

TEST(Settings, NotificationSwitchAndLanguageArrowsTurnRound) {
    SettingsGame g;
    g.OpenSettings();
    EXPECT_TRUE(g.Visible("PopupSettingController/btnNotificationOn"));
    // The switch is a pair of buttons with one on show at a time. Tapping the On button turns
    // notifications off and puts the Off button in its place.
    g.Tap("PopupSettingController/btnNotificationOn");
    EXPECT_FALSE(g.state().isNotificationEnabled);
    EXPECT_TRUE(g.Visible("PopupSettingController/btnNotificationOff"));
    EXPECT_FALSE(g.Visible("PopupSettingController/btnNotificationOn"));
    g.Tap("PopupSettingController/btnNotificationOff");
    EXPECT_TRUE(g.state().isNotificationEnabled);

    struct Case {
        const char* arrow;
        const char* code;
        const char* name;
        const char* title;
    } cases[] = {
        {"btnRightLanguage", "fr", "Français", "Réglages"},
        {"btnRightLanguage", "es", "Español", "Ajustes"},
        {"btnRightLanguage", "en", "English", "Settings"},  // the last wraps to the first
        {"btnLeftLanguage", "es", "Español", "Ajustes"},    // and the first to the last
    };
    // Each row starts from the language the row before it left, going fr, es, en and back to es,
    // so the rows cannot be reordered or run alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g.Tap(std::string("PopupSettingController/") + c.arrow);
        EXPECT_EQ(g.state().currentLanguageCode.value_or(""), c.code);
        // The code in the game's state and the one in Localization are held separately, and both
        // must follow the arrow along with the texts on show.
        EXPECT_EQ(g.game.engine().Get<Localization>().CurrentLanguageCode(), c.code);
        EXPECT_EQ(g.Text("PopupSettingController/languageText"), c.name);
        EXPECT_EQ(g.Text("PopupSettingController/txtTitle"), c.title);
    }
}

TEST(Settings, RatingStartsAtThreeStarsAndFourOfferTheMailOnceClosedWhileFiveOpenTheStorePage) {
    SettingsGame g;
    g.OpenSettings();
    g.Tap("PopupSettingController/btnRate");
    ASSERT_TRUE(g.Visible("PopupRateController"));
    EXPECT_EQ(g.rate().currentStarNum, 3);
    EXPECT_TRUE(g.state().didShowRateDialog);
    EXPECT_TRUE(g.Visible("PopupRateController/star3/imgOn"));
    EXPECT_FALSE(g.Visible("PopupRateController/star4/imgOn"));

    g.Tap("PopupRateController/star4");
    EXPECT_TRUE(g.Visible("PopupRateController/star4/imgOn"));
    // Tapped through the game and not through the helper, whose Advance would run past the moment
    // to be checked. Two frames later the rating popup is still closing and the offer must not be
    // up.
    ASSERT_TRUE(g.game.Tap("PopupRateController/btnRate"));
    g.game.Frames(2);
    EXPECT_FALSE(PopupNoticeController::isShowing()) << "the offer waits for the rating popup to close";
    g.game.Advance(1);
    EXPECT_FALSE(g.Visible("PopupRateController"));
    ASSERT_TRUE(PopupNoticeController::isShowing());
    EXPECT_EQ(g.Text("PopupNoticeController/_message"), "Thank you! Tell us how we can make Mossle better for you.");
    g.Tap("PopupNoticeController/_buttonOk");
    // Comparing the whole list, and not just its last line, also proves that four stars did not
    // open the store page.
    EXPECT_EQ(g.Launched(), std::vector<std::string>{"xdg-open mailto:hello@mossle.example?subject=Hello%20Leafkin&body="});

    // The settings popup is still open underneath, so its button can be tapped again without
    // reopening it. The four stars chosen before must not carry over.
    g.Tap("PopupSettingController/btnRate");
    EXPECT_EQ(g.rate().currentStarNum, 3) << "every opening starts at three stars";
    g.Tap("PopupRateController/star5");
    g.Tap("PopupRateController/btnRate");
    EXPECT_FALSE(g.Visible("PopupRateController"));
    EXPECT_FALSE(PopupNoticeController::isShowing());
    EXPECT_EQ(g.Launched().back(), "xdg-open https://mossle.example/store/io.mossle.Mossle");
}

TEST(Settings, OnlyWebAddressesFromTheContentAreOpened) {
    SettingsGame g;
    GameInformation& content = *GameInformation::Instance();
    g.OpenSettings();
    // A mail address is refused here although the rating popup opens one of its own: the fan page
    // link comes from the content, and for that a web address is required. The popup stays open
    // while the link changes, so the link has to be read at each tap.
    for (const char* link : {"mailto:someone@example.org", "file:///etc/passwd", "javascript:alert(1)", "appstream://x"}) {
        content.fanpageLink = link;
        g.Tap("PopupSettingController/btnFanpage");
    }
    EXPECT_TRUE(g.Launched().empty());
    content.fanpageLink = "https://mossle.example/community";
    g.Tap("PopupSettingController/btnFanpage");
    EXPECT_EQ(g.Launched(), std::vector<std::string>{"xdg-open https://mossle.example/community"});

    // This changes the scheme the store page address is made with. The one launch counted below is
    // the fan page from before, so five stars must have added none.
    content.storeDetailsScheme = "appstream://";
    g.Tap("PopupSettingController/btnRate");
    g.Tap("PopupRateController/star5");
    g.Tap("PopupRateController/btnRate");
    EXPECT_EQ(g.Launched().size(), 1u) << "the store page opens only as a web address";
}

TEST(Settings, CreditsStepInForTheSettingsAndTheCheatIsForDevelopersOnly) {
    // The same steps run in a normal and in a developer game, each pass with a new game of its
    // own.
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "play");
        TestGame::Options options;
        options.dev = dev;
        SettingsGame g(options);
        g.state().bean = 5;
        g.OpenSettings();
        g.Tap("PopupSettingController/btnCredit");
        EXPECT_FALSE(g.Visible("PopupSettingController"));
        ASSERT_TRUE(g.Visible("PopupCreditController"));
        // The picture sets are named with their licences: the vector set and the font standing in for it.
        for (const char* credit : {"Twemoji by Twitter, Inc and other contributors, CC-BY 4.0",
                                   "https://creativecommons.org/licenses/by/4.0", "Noto Color Emoji (Google), SIL OFL 1.1"})
            EXPECT_NE(g.Text("PopupCreditController/txtCredits").find(credit), std::string::npos) << credit;
        EXPECT_EQ(g.Visible("PopupCreditController/btnCheat"), dev);
        // Called directly because a normal game hides the button. The handler itself has to
        // refuse, leaving the 5 beans as they were, and must not rely on the button being out of
        // sight.
        PopupCreditController::Instance()->OnCheatClicked();
        EXPECT_EQ(g.state().bean, dev ? PopupCreditController::kCheatBeans : 5);
        g.game.Back();
        g.game.Advance(1);
        EXPECT_FALSE(g.Visible("PopupCreditController"));
        EXPECT_TRUE(g.Visible("PopupSettingController")) << "closing the credits brings the settings back";

        g.Tap("PopupSettingController/btnCredit");
        // The second way out of the credits closes the settings as well, where the back key above
        // returned to them.
        PopupCreditController::Instance()->OnCloseWithoutGoBackClicked();
        g.game.Advance(1);
        EXPECT_FALSE(g.Visible("PopupCreditController"));
        EXPECT_FALSE(g.Visible("PopupSettingController"));
        g.game.Back();  // nothing hidden is left on the back key: the settings do not come back
        g.game.Advance(1);
        EXPECT_FALSE(g.Visible("PopupSettingController"));
    }
}

}  // namespace mossle
