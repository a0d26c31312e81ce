/*
 * Plays short generated tones through SdlMixerAudioBackend and follows them by the ids that Play
 * returns. Each test chooses the driver before Open, loads its clips from JSON into a SoundBank,
 * and skips itself if the mixer will not open. The first stops one of two music loops and watches
 * the other; the second has clips converted on another thread while it plays.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/audio/sound_bank.h"
#include "platform/sdl/sdl_mixer_audio_backend.h"

using namespace mossle;

// Runs on SDL's dummy audio driver: no sound card needed, the mixer still plays its channels.
TEST(SdlMixerAudioBackend, MusicLoopsOnReservedChannelsBesideSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundBank bank;
    ASSERT_TRUE(bank.LoadFromJson(R"({"sampleRate": 22050, "sounds": {
      "tick": {"parts": [{"tone": {"pitch": "A5", "duration": 0.05}}]},
      "loopA": {"loop": true, "length": 0.5, "parts": [{"tone": {"pitch": "C4", "duration": 0.5}}]},
      "loopB": {"loop": true, "length": 0.5, "parts": [{"tone": {"pitch": "E4", "duration": 0.5}}]}}})"));
    SdlMixerAudioBackend backend;
    std::string error;
    if (!backend.Open(&error)) GTEST_SKIP() << error;

    int a = backend.Play(*bank.Find("loopA"), "Music", VoiceKind::Music, 1.0f, true);
    int b = backend.Play(*bank.Find("loopB"), "MusicBeeAuto", VoiceKind::Music, 0.5f, true);
    int tick = backend.Play(*bank.Find("tick"), "SFX", VoiceKind::Sound, 1.0f, false);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_GT(tick, 0);
    EXPECT_TRUE(backend.IsPlaying(a));
    EXPECT_TRUE(backend.IsPlaying(b));
    backend.SetVolume(b, 0.2f);
    backend.Stop(a);
    EXPECT_FALSE(backend.IsPlaying(a));
    // Stopping one loop must leave the other running, which needs a channel for each.
    EXPECT_TRUE(backend.IsPlaying(b));
    EXPECT_FALSE(backend.IsPlaying(a + 1000));  // an id it never gave
}

TEST(SdlMixerAudioBackend, MusicConvertedAheadPlaysAndAClipOfTheSameNameFromElsewhereStillDoes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* json = R"({"sounds": {
      "tune": {"loop": true, "length": 0.5, "parts": [{"tone": {"pitch": "C4", "duration": 0.5}}]},
      "later": {"loop": true, "length": 0.5, "parts": [{"tone": {"pitch": "E4", "duration": 0.5}}]}}})";
    auto bank = std::make_shared<SoundBank>();
    SoundBank otherBank;
    ASSERT_TRUE(bank->LoadFromJson(json));
    ASSERT_TRUE(otherBank.LoadFromJson(json));
    // Atomic because the lookup below runs on another thread than the one that reads these at the
    // end.
    std::atomic<int> found{0};
    std::atomic<bool> onThisThread{false};
    const auto self = std::this_thread::get_id();
    {
        SdlMixerAudioBackend backend;
        std::string error;
        if (!backend.Open(&error)) GTEST_SKIP() << error;
        // Four names are given but "tune" comes twice, so three lookups are expected, the unknown
        // name included. The lambda holds its own share of the bank, which keeps the clips alive
        // for as long as the lambda exists.
        backend.ConvertAhead({"tune", "later", "nothing of that name", "tune"}, [&, bank](const std::string& name) {
            ++found;
            if (std::this_thread::get_id() == self) onThisThread = true;
            return bank->Find(name);
        });
        int tune = backend.Play(*bank->Find("tune"), "Music", VoiceKind::Music, 1.0f, true);
        // Same name, but a clip object from another bank: a conversion stored for the first must
        // not keep this one from playing.
        int namesake = backend.Play(*otherBank.Find("tune"), "Music", VoiceKind::Music, 1.0f, true);
        EXPECT_GT(tune, 0);
        EXPECT_GT(namesake, 0);
        EXPECT_TRUE(backend.IsPlaying(tune));
        EXPECT_TRUE(backend.IsPlaying(namesake));
        // "later" is never played: the backend goes with its conversion made or still running.
    }
    // Read after the block has destroyed the backend, so the lookups must all have been made by
    // then.
    EXPECT_EQ(found, 3);  // once a name
    EXPECT_FALSE(onThisThread);
}
