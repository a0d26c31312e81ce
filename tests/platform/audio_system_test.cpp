/*
 * Plays sounds and music through an AudioSystem whose backend records instead of making noise, so
 * the checks read voices, volumes and stop events. The fixture loads a small JSON bank, gives the
 * backend to the system and keeps a pointer to it for inspection. Each expected volume is the
 * category volume times the handle's own volume. Clips end as Engine::Tick moves time forward, so
 * a test has to tick past a clip's length before it can see a one-shot finish.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"

using namespace mossle;

namespace {
// Just receiveCoin lacks the loop flag, so its 0.1 s clip can run out by itself; the other three
// play until stopped.
const char* kBank = R"({"sampleRate": 8000, "sounds": {
  "receiveCoin": {"parts": [{"tone": {"pitch": "B5", "duration": 0.1}}]},
  "watering":    {"loop": true, "length": 1, "parts": [{"wave": "noise", "tone": {"duration": 1}}]},
  "BGMusicDay":  {"loop": true, "length": 2, "parts": [{"notes": {"tempo": 60, "sequence": "C4 E4"}}]},
  "zezBGMusic1": {"loop": true, "length": 2, "parts": [{"notes": {"tempo": 60, "sequence": "G4 A4"}}]}
}})";

struct AudioFixture : ::testing::Test {
    Engine engine;
    // Not owned: SetUp moves the backend into the audio system, so this pointer is good only as
    // long as the engine keeps that system.
    RecordingAudioBackend* recorder = nullptr;
    AudioSystem* audio = nullptr;
    void SetUp() override {
        auto bank = std::make_shared<SoundBank>();
        std::string error;
        ASSERT_TRUE(bank->LoadFromJson(kBank, &error)) << error;
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move two lines down, which leaves backend empty.
        recorder = backend.get();
        audio = &engine.Add<AudioSystem>(std::move(backend), bank, engine.log());
    }
};
}  // namespace

TEST_F(AudioFixture, ASoundPlaysAtItsCategoryVolumeAndFollowsIt) {
    audio->SetCategoryVolume(AudioSystem::kSfx, 0.4f);
    SoundHandle coin = audio->PlaySound("receiveCoin");
    auto play = recorder->LastPlay("receiveCoin");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->category, "SFX");
    EXPECT_FLOAT_EQ(play->volume, 0.4f);

    coin.SetVolume(0.5f);
    // 0.4 for the category times 0.5 for the handle gives 0.2. Raising the category to 1.0 then
    // gives 0.5, so the handle's own factor is kept apart and not overwritten.
    EXPECT_FLOAT_EQ(*recorder->VolumeOf(play->voice), 0.2f);
    audio->SetCategoryVolume(AudioSystem::kSfx, 1.0f);
    EXPECT_FLOAT_EQ(*recorder->VolumeOf(play->voice), 0.5f);

    // A one-shot ends with its clip; its handle then does nothing.
    for (int i = 0; i < 10; ++i) engine.Tick(0.05f);
    // Ten ticks of 0.05 s make 0.5 s, well past the 0.1 s clip.
    EXPECT_FALSE(coin.IsPlaying());
    // An unchanged event count shows that calls on a finished handle don't reach the backend at
    // all.
    size_t events = recorder->events().size();
    coin.SetVolume(1.0f);
    coin.Stop();
    EXPECT_EQ(recorder->events().size(), events);
}

TEST_F(AudioFixture, SeveralMusicTracksPlayTogetherEachInItsCategory) {
    audio->SetCategoryVolume(AudioSystem::kMusic, 0.8f);
    audio->SetCategoryVolume(AudioSystem::kMusicBeeAuto, 0.5f);
    audio->PlayMusic("BGMusicDay");
    SoundHandle zez = audio->PlayMusic("zezBGMusic1", AudioSystem::kMusicBeeAuto);
    audio->PlayMusic("BGMusicDay");  // already playing: not started twice
    EXPECT_EQ(recorder->PlayCount("BGMusicDay"), 1);
    EXPECT_EQ(audio->PlayingMusic(), (std::vector<std::string>{"BGMusicDay", "zezBGMusic1"}));
    EXPECT_FLOAT_EQ(recorder->LastPlay("zezBGMusic1")->volume, 0.5f);
    EXPECT_TRUE(recorder->LastPlay("zezBGMusic1")->loop);

    zez.SetVolume(0.6f);  // a Zez track's own volume, under its category
    EXPECT_FLOAT_EQ(*recorder->VolumeOf(recorder->LastPlay("zezBGMusic1")->voice), 0.3f);
    audio->SetCategoryVolume(AudioSystem::kMusic, 0.0f);  // the music slider at 0 silences only Music
    EXPECT_FLOAT_EQ(*recorder->VolumeOf(recorder->LastPlay("BGMusicDay")->voice), 0.0f);
    EXPECT_FLOAT_EQ(*recorder->VolumeOf(recorder->LastPlay("zezBGMusic1")->voice), 0.3f);

    for (int i = 0; i < 200; ++i) engine.Tick(0.05f);  // loops outlast their clip
    // 200 ticks of 0.05 s are 10 s, five rounds of the 2 s clip.
    EXPECT_TRUE(audio->IsMusicPlaying("BGMusicDay"));
    audio->StopMusic("BGMusicDay");
    EXPECT_EQ(audio->PlayingMusic(), std::vector<std::string>{"zezBGMusic1"});
    EXPECT_EQ(recorder->events().back().kind, AudioEventKind::Stop);
}

TEST_F(AudioFixture, ALoopingSoundStopsByNameAndUnknownNamesPlayNothing) {
    audio->PlaySound("watering");
    audio->PlaySound("watering");
    for (int i = 0; i < 100; ++i) engine.Tick(0.05f);
    // Unlike PlayMusic, a repeated PlaySound starts a second voice, so the name is listed twice;
    // one StopSound by name ends both.
    EXPECT_EQ(recorder->PlayingNames(), (std::vector<std::string>{"watering", "watering"}));
    audio->StopSound("watering");
    EXPECT_TRUE(recorder->PlayingNames().empty());

    EXPECT_FALSE(audio->PlaySound("noSuchSound"));
    audio->PlaySound("noSuchSound");
    EXPECT_TRUE(engine.log().Contains("no sound named \"noSuchSound\""));
    EXPECT_EQ(recorder->PlayCount("noSuchSound"), 0);
}

TEST(AudioSystem, HandlesOutlivingTheSystemAreInert) {
    // Declared outside the block so that it survives the engine and the audio system destroyed at
    // the closing brace.
    SoundHandle kept;
    {
        Engine engine;
        auto bank = std::make_shared<SoundBank>();
        ASSERT_TRUE(bank->LoadFromJson(kBank));
        auto& audio = engine.Add<AudioSystem>(std::make_unique<RecordingAudioBackend>(), bank, engine.log());
        kept = audio.PlayMusic("BGMusicDay");
        EXPECT_TRUE(kept.IsPlaying());
    }
    EXPECT_FALSE(kept.IsPlaying());
    kept.SetVolume(0.5f);
    kept.Stop();
}
