#include <gtest/gtest.h>

#include <fstream>

#include "platform/node.h"
#include "harness/temp_folder.h"
#include "harness/test_game.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/services/localization.h"
#include "platform/services/rewarded_video_service.h"
#include "state/data_manager.h"

using namespace mossle;

namespace {
std::vector<AudioEvent> Plays(TestGame& game, const std::string& name) {
    auto& recorder = dynamic_cast<RecordingAudioBackend&>(game.engine().Get<AudioSystem>().backend());
    std::vector<AudioEvent> out;
    for (auto& e : recorder.events())
        if (e.kind == AudioEventKind::Play && e.name == name) out.push_back(e);
    return out;
}

// Starts the video service and has it load a video, scripted to be ready.
RewardedVideoService& ReadyVideo(TestGame& game) {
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
    auto title = game.Find("ShowcaseScene/txtTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Mossle");
    EXPECT_TRUE(title->visible);
}

TEST(TestGame, ATapPlaysItsSoundAtTheCategoryVolumeAndTheSliderSetsThatVolume) {
    TestGame game;
    ASSERT_TRUE(game.Tap("ShowcaseScene/btnBurst"));
    auto first = Plays(game, "watering");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].category, "SFX");
    EXPECT_FLOAT_EQ(first[0].volume, 1.0f);

    // Drag the slider's bell to the far left: the sound category falls silent-ish.
    auto slider = game.Find("ShowcaseScene/sldVolume");
    ASSERT_TRUE(slider);
    ASSERT_TRUE(game.Drag("sldVolume/Handle", {-4, 0}));
    float volume = game.engine().Get<AudioSystem>().CategoryVolume("SFX");
    EXPECT_LT(volume, 0.05f);

    ASSERT_TRUE(game.Tap("ShowcaseScene/btnBurst"));
    auto second = Plays(game, "watering");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FLOAT_EQ(second[1].volume, volume);
}

TEST(TestGame, TheSponsoredBreakShowsAndRewardsOnlyWhenScriptedTo) {
    TestGame game;
    auto& video = ReadyVideo(game);
    ASSERT_TRUE(video.IsReady());
    int rewards = 0, closes = 0;
    Node& owner = game.engine().CreateNode(Layer::Canvas, "owner");
    ASSERT_TRUE(video.Show(Bind(&owner, [&] { ++rewards; }), Bind(&owner, [&] { ++closes; })));
    game.Frames(1);
    EXPECT_TRUE(game.Find("VideoOverlay/SponsoredBreak")->visible);
    game.Tap("ShowcaseScene/btnBurst");
    EXPECT_TRUE(Plays(game, "watering").empty()) << "the veil takes the finger";
    ASSERT_TRUE(video.ScriptReward());
    game.Frames(2);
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
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// The language chosen in the game is the one the next start begins in (unless --lang names another),
// and the sponsored break speaks it.
TEST(TestGame, TheChosenLanguageOutlivesTheRun) {
    TempFolder folder;
    TestGame::Options options;
    options.lang = "";
    options.dataDir = folder.path();
    {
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
