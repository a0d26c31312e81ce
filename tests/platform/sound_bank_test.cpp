/*
 * Checks that sound recipes written in JSON become the clips the game expects. The game's own
 * sounds.json is loaded for the checks on loudness, length and threading, while small inline
 * recipes pin down pitch, loop length and error messages. In each test a bank is loaded first and
 * clips are then looked up by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/audio/sound_bank.h"

using namespace mossle;

namespace {
// Climbs from tests/platform/ to the directory above tests, then into content, so the result does
// not hang on the working directory if __FILE__ is absolute. A file that cannot be opened gives an
// empty string, not an error.
std::string ContentFile(const std::string& name) {
    auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / name;
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(SoundBank, TheGamesSoundsAllSynthesiseToAudibleClips) {
    SoundBank bank;
    std::string error;
    ASSERT_TRUE(bank.LoadFromJson(ContentFile("sounds.json"), &error)) << error;
    // These lists are kept by hand: a sound added to sounds.json is not checked here until its
    // name is added, under music if it loops.
    const char* music[] = {"BGMusicDay", "BGMusicNight", "zezBGMusic1", "zezBGMusic2", "zezBGMusic3", "watering"};
    const char* effects[] = {"popupOpen", "popupClose", "buttonClick", "receiveCoin", "receiveGem", "petReceiveStar",
                             "congrats", "tapOnEgg", "plantEvolve", "ruradSad", "ruradSad2", "ruradTap", "ruradTap2",
                             "zezTap1", "zezTap2", "zezTap3", "zezBye1", "zezBye2"};
    for (const char* name : music) {
        SCOPED_TRACE(name);
        const SoundClip* clip = bank.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->loop);
        EXPECT_GT(clip->Peak(), 3000);
        EXPECT_GE(clip->Seconds(), 1.9);
    }
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        const SoundClip* clip = bank.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->loop);
        EXPECT_GT(clip->Peak(), 3000);
        EXPECT_LT(clip->Seconds(), 3.0);  // effects stay short
    }
}

TEST(SoundBank, PitchesAndLoopLengthsComeOutExactly) {
    EXPECT_DOUBLE_EQ(NoteFrequency("A4"), 440.0);
    EXPECT_NEAR(NoteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(NoteFrequency("F#5"), NoteFrequency("Gb5"), 1e-9);
    // A malformed name or an octave out of range gives 0 rather than a nearby pitch.
    for (const char* bad : {"H4", "A", "C#", "Cx4", "A100", "C19", "A10"}) EXPECT_EQ(NoteFrequency(bad), 0) << bad;

    SoundBank bank;
    // A loop is exactly its length, and a note ringing past the end is folded back to the start.
    ASSERT_TRUE(bank.LoadFromJson(R"({"sampleRate": 8000, "sounds": {"loop": {"loop": true, "length": 1,
        "parts": [{"envelope": {"release": 0.5}, "tone": {"pitch": "A4", "duration": 0.9}}]}}})"));
    // One second at 8000 samples per second makes 8000 samples. The 0.9 s note with its 0.5 s
    // release would run to 1.4 s, so the last 0.4 s has to wrap round.
    const SoundClip* clip = bank.Find("loop");
    ASSERT_EQ(clip->samples.size(), 8000u);
    int head = 0;
    for (int i = 0; i < 800; ++i) head = std::max(head, std::abs(static_cast<int>(clip->samples[static_cast<size_t>(i)])));
    EXPECT_GT(head, 1000);  // the first 0.1 s carries the end of the note's release
}

TEST(SoundBank, AFaultyRecipeNamesWhereItIs) {
    struct Case { const char* json; const char* where; };
    // Each recipe has one fault, paired with a piece of text the message must contain: the path to
    // the field, the offending note or the broken rule.
    for (auto c : {Case{R"({"sounds": {"a": {"parts": []}}})", "a/parts"},
                   Case{R"({"sounds": {"a": {"parts": [{"wave": "kazoo", "tone": {"pitch": "A4"}}]}}})", "a/parts/0/wave"},
                   Case{R"({"sounds": {"a": {"parts": [{"notes": {"sequence": "C4 Q9"}}]}}})", "Q9"},
                   Case{R"({"sounds": {"a": {"parts": [{"tone": {"pitch": "A4"}, "notes": {"sequence": "C4"}}]}}})", "exactly one"},
                   Case{R"({"sounds": {"a": {"loop": true, "parts": [{"tone": {"pitch": "A4"}}]}}})", "a/length"},
                   Case{R"({"sounds": {"a": {"volume": 3, "parts": [{"tone": {"pitch": "A4"}}]}}})", "a/volume"},
                   Case{R"({"sounds": {"a": {"parts": [{"notes": {"sequence": "C4/0"}}]}}})", "bad length"}}) {
        SCOPED_TRACE(c.json);
        SoundBank bank;
        std::string error;
        EXPECT_FALSE(bank.LoadFromJson(c.json, &error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        // A failed load leaves no sounds behind.
        EXPECT_EQ(bank.size(), 0u);
    }
}

// Sounds are made when first found or ahead of that on other threads: the same samples either way,
// and a sound found while another thread is making it waits for it rather than being made twice.
TEST(SoundBank, ClipsMadeOnFirstUseOrAheadOnAWorkerAreTheSame) {
    const std::string json = ContentFile("sounds.json");
    SoundBank lazy, ahead;
    ASSERT_TRUE(lazy.LoadFromJson(json));
    ASSERT_TRUE(ahead.LoadFromJson(json));
    // The worker fills the bank while the loop below asks it for the same clips. Joining before
    // the loop would let the worker finish first and leave no overlap to test.
    std::thread worker([&] { ahead.SynthesiseAll(3); });
    for (const std::string& name : lazy.Names()) {
        SCOPED_TRACE(name);
        const SoundClip* a = lazy.Find(name);
        const SoundClip* b = ahead.Find(name);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->samples, b->samples);
        // Compares addresses, not samples: a second lookup must return the very same clip.
        EXPECT_EQ(lazy.Find(name), a);  // made once
    }
    worker.join();
}
