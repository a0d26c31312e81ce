#pragma once
// The audio backend of headless runs and tests: plays nothing, remembers everything.
//
// Rules: every play, stop and volume change is recorded in order with the clip's name, its category and
// the effective volume, so a test can say "the coin sound played at the SFX volume". One-shot voices
// end when their clip's length has passed in frame time (Update); loops run until stopped. The record
// keeps the latest kMaxEvents entries so a long automation run stays small.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace mossle {

enum class AudioEventKind { Play, Stop, Volume };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    int voice = 0;
    std::string name;
    std::string category;
    VoiceKind voiceKind = VoiceKind::Sound;
    float volume = 0;
    bool loop = false;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    static constexpr size_t kMaxEvents = 10000;

    int Play(const SoundClip& clip, const std::string& category, VoiceKind kind, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override { return voices_.contains(voice); }
    void Update(double seconds) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // The latest play of the named clip, if any.
    std::optional<AudioEvent> LastPlay(const std::string& name) const;
    int PlayCount(const std::string& name) const;
    // The current effective volume of a playing voice (nullopt when it is not playing).
    std::optional<float> VolumeOf(int voice) const;
    // Names of the clips playing now, in voice order.
    std::vector<std::string> PlayingNames() const;

private:
    struct Voice {
        std::string name;
        double secondsLeft = 0;
        bool loop = false;
        float volume = 0;
    };
    void Record(AudioEvent e);

    std::map<int, Voice> voices_;
    std::vector<AudioEvent> events_;
    int nextVoice_ = 1;
};

}  // namespace mossle
