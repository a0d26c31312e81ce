#pragma once
// The audio backend of the window: SDL_mixer channels playing the synthesised clips.
//
// Rules: Open() opens the device (Mix_OpenAudio) and reserves the first kMusicChannels channels for
// music, so several tracks loop at once beside the sound effects, which share the rest. Each clip is
// converted once to the device's format and kept as a chunk (Mix_QuickLoad_RAW over our own buffer)
// until the backend dies; the backend must die before the SoundBank. A voice id names one play on one
// channel; once the channel plays something else, the old id is simply not playing. When the device
// cannot open, every Play returns 0 and the game runs silent. Main thread only, but for the conversions
// ConvertAhead starts on threads of their own (joined as the backend goes); SDL's audio subsystem is
// started and stopped by this backend.

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace mossle {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kMusicChannels = 8;
    static constexpr int kSoundChannels = 24;

    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;
    // False, with a message, when there is no sound device.
    bool Open(std::string* error = nullptr);
    bool isOpen() const { return open_; }

    // Converts the clips `find` gives for these names to the device's format, each on a thread of its
    // own (finding one may wait for its synthesis), so that their first Play finds them converted: the
    // music a screen starts as it opens is long to convert. Needs the device open.
    void ConvertAhead(const std::vector<std::string>& names, std::function<const SoundClip*(const std::string&)> find);

    int Play(const SoundClip& clip, const std::string& category, VoiceKind kind, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

private:
    struct Chunk {
        // In the device's format; the chunk points into it. Not zeroed first: the conversion writes it
        // all, and a long piece of music would be cleared for nothing.
        std::unique_ptr<uint8_t[]> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    // A clip's samples in the device's format (no samples when it cannot be converted).
    struct Converted {
        const SoundClip* clip = nullptr;
        std::unique_ptr<uint8_t[]> pcm;
        size_t bytes = 0;
    };
    static Converted Convert(const SoundClip& clip, int rate, uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const SoundClip& clip);
    int ChannelOf(int voice) const;

    bool open_ = false;
    int deviceRate_ = 0;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::map<const SoundClip*, Chunk> chunks_;
    std::map<std::string, std::future<Converted>> ahead_;  // by clip name, until its first play
    std::vector<int> channelVoice_;  // the voice each channel last started
    int nextVoice_ = 1;
};

}  // namespace mossle
