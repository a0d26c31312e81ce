/*
 * Runs whole games through the test harness and checks what a player would meet: the first scene,
 * a reward's sound, the sponsored break, a screenshot and the language kept between runs. A
 * TestGame has already reached the main scene once it is constructed, and Frames then moves it on
 * so that queued work can take effect before it is checked. Sounds are read back from the
 * recording audio backend, and videos follow a script instead of playing for real.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "plants/plant_state.h"
#include "platform/node.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "kit/item_flights.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/services/localization.h"
#include "platform/services/rewarded_video_service.h"
#include "state/data_manager.h"

using namespace mossle;

namespace {
// Copies the matching events in the order they were recorded. The cast is to a reference, so a
// game with any other backend throws std::bad_cast here instead of looking silent.
std::vector<AudioEvent> Plays(TestGame& game, const std::string& name) {
    auto& recorder = dynamic_cast<RecordingAudioBackend&>(game.engine().Get<AudioSystem>().backend());
    std::vector<AudioEvent> out;
    for (auto& e : recorder.events())
        if (e.kind == AudioEventKind::Play && e.name == name) out.push_back(e);
    return out;
}

// Starts the video service and has it load a video, scripted to be ready.
RewardedVideoService& ReadyVideo(TestGame& game) {
    // The order matters: the service starts and gets a frame before Load, and the scripted
    // readiness gets another before a caller may Show. The reference belongs to the game's engine,
    // so it must not be kept longer than the game.
    auto& video = game.engine().Get<RewardedVideoService>();
    video.Start();
    game.Frames(1);
    video.Load();
    video.ScriptReady();
    game.Frames(1);
    return video;
}
}  // namespace

TEST(TestGame, BootsThroughTheSplashIntoTheMainSceneWithTheStateLoaded) {
    TestGame game;
    EXPECT_EQ(game.engine().activeSceneName(), "PlayScreen");
    EXPECT_TRUE(DataManager::HasInstance());
    EXPECT_EQ(game.state().catName, "Rurad");
    game.Frames(1);
    auto water = game.Find("MainUIController/txtWater");
    ASSERT_TRUE(water);
    const WaterData& stock = game.state().waterData;
    EXPECT_EQ(water->text, std::to_string(stock.water) + "/" + std::to_string(stock.maxWater()));
    EXPECT_TRUE(water->visible);
}

TEST(TestGame, AFlyingRewardPlaysItsSoundAtTheCategoryVolume) {
    TestGame game;
    game.engine().Get<AudioSystem>().SetCategoryVolume("SFX", 0.25f);
    ItemFlights::Instance()->Fly(2, ItemType::Bean, {0, 0, 0});
    game.Frames(3);
    auto plays = Plays(game, "receiveCoin");
    // Two beans were sent, and each is heard once within the three frames.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].category, "SFX");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
}

TEST(TestGame, TheSponsoredBreakShowsAndRewardsOnlyWhenScriptedTo) {
    TestGame game;
    auto* hub = GamePlayScreenManager::Instance()->mainUiController.get();
    Node& settings = game.engine().CreateNode(Layer::Canvas, "settings");
    PopupOpener::Of(game.engine()).Set(PopupKind::Setting, Bind(&settings, [](Action<>) {}));
    auto& video = ReadyVideo(game);
    ASSERT_TRUE(video.IsReady());
    int rewards = 0, closes = 0;
    Node& owner = game.engine().CreateNode(Layer::Canvas, "owner");
    ASSERT_TRUE(video.Show(Bind(&owner, [&] { ++rewards; }), Bind(&owner, [&] { ++closes; })));
    game.Frames(1);
    EXPECT_TRUE(game.Find("VideoOverlay/SponsoredBreak")->visible);
    ASSERT_TRUE(game.Tap("MainUIController/btnShowMenu"));
    EXPECT_FALSE(hub->isButtonsShowed) << "the veil takes the finger";
    ASSERT_TRUE(video.ScriptReward());
    game.Frames(2);
    // One scripted reward leads to both callbacks, exactly once each, and takes the overlay down.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(game.Find("VideoOverlay/SponsoredBreak")->visible);
}

TEST(TestGame, AScreenshotIsThePictureOfTheGame) {
    TestGame game;
    std::string file = game.dataDir() + "/shot.png";
    std::string error;
    ASSERT_TRUE(game.session().Screenshot(file, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG signature has its three letters in bytes 1 to 3, after a non-text byte 0. A file too
    // short leaves zeros there and fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// The language chosen in the game is the one the next start begins in (unless --lang names another),
// and the sponsored break speaks it.
TEST(TestGame, TheChosenLanguageOutlivesTheRun) {
    TempFolder folder;
    TestGame::Options options;
    options.lang = "";
    // Both games share this folder, which is declared first and so outlives them.
    options.dataDir = folder.path();
    {
        // The inner block destroys this game before the next one starts on the same folder.
        TestGame game(options);
        ASSERT_TRUE(game.engine().Get<Localization>().SetLanguage("fr"));
        Node& owner = game.engine().CreateNode(Layer::Canvas, "owner");
        ASSERT_TRUE(ReadyVideo(game).Show(Bind(&owner, [] {}), Bind(&owner, [] {})));
        game.Frames(1);
        EXPECT_EQ(game.Find("VideoOverlay/txtSponsoredBreak")->text, "Une petite pause");
    }
    TestGame again(options);
    EXPECT_EQ(again.engine().Get<Localization>().CurrentLanguageCode(), "fr");
    EXPECT_EQ(again.state().currentLanguageCode, "fr");
}
