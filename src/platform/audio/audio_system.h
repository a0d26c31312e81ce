#pragma once
// The game's sound: named sounds and music tracks from the SoundBank, in categories with volumes.
//
// Rules: categories "SFX", "Music" and "MusicBeeAuto" exist from the start at volume 1; any other
// name given to PlayMusic becomes a category too. A voice sounds at (its handle's volume × its
// category's volume); changing either reaches every playing voice at once. PlaySound starts a new
// voice each call (a clip marked "loop" in the bank keeps going until stopped); PlayMusic starts a
// named track unless it already plays (one voice per track name; several tracks may play together).
// A SoundHandle is a checked value: once its voice ended, or the AudioSystem is gone, it is inert.
// An unknown sound name is logged once and plays nothing. Main thread only; Run (Late phase) lets
// the backend count frame time and forgets voices that ended.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_bank.h"
#include "platform/engine.h"

namespace mossle {

struct AudioMixerState;

class SoundHandle {
public:
    SoundHandle() = default;
    explicit operator bool() const { return IsPlaying(); }
    bool IsPlaying() const;
    void SetVolume(float volume) const;  // 0..1, before the category's volume
    float volume() const;                // the handle's own volume; 0 when inert
    void Stop() const;
    const std::string& name() const { return name_; }

private:
    friend class AudioSystem;
    SoundHandle(std::weak_ptr<AudioMixerState> s, int id, std::string name)
        : state_(std::move(s)), id_(id), name_(std::move(name)) {}
    std::weak_ptr<AudioMixerState> state_;
    int id_ = 0;
    std::string name_;
};

class AudioSystem final : public EngineSystem {
public:
    static constexpr const char* kSfx = "SFX";
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kMusicBeeAuto = "MusicBeeAuto";

    AudioSystem(std::unique_ptr<AudioBackend> backend, std::shared_ptr<const SoundBank> bank, Logger& log);
    ~AudioSystem() override;

    void SetCategoryVolume(const std::string& category, float volume);
    float CategoryVolume(const std::string& category) const;

    SoundHandle PlaySound(const std::string& name, float volume = 1.0f, const std::string& category = kSfx);
    void StopSound(const std::string& name);  // every voice of that sound, music included

    SoundHandle PlayMusic(const std::string& name, const std::string& category = kMusic);
    void StopMusic(const std::string& name);
    void StopAllMusic();
    bool IsMusicPlaying(const std::string& name) const;
    SoundHandle Music(const std::string& name) const;  // inert when the track is not playing
    std::vector<std::string> PlayingMusic() const;

    bool HasSound(const std::string& name) const { return bank_->Find(name) != nullptr; }
    AudioBackend& backend();
    const SoundBank& bank() const { return *bank_; }

    Phase phase() const override { return Phase::Late; }
    void Run(Engine& engine) override;

private:
    SoundHandle Start(const std::string& name, float volume, const std::string& category, VoiceKind kind, bool loop);

    std::shared_ptr<AudioMixerState> state_;
    std::shared_ptr<const SoundBank> bank_;
    Logger& log_;
    std::set<std::string> reportedMissing_;
};

}  // namespace mossle
