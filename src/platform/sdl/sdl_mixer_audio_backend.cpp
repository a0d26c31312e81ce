/*
 * Starts clips on SDL_mixer channels and answers each start with a voice id. Play asks ChunkFor
 * for the clip in the device's format; that looks in chunks_, then takes what ConvertAhead began,
 * and otherwise converts on the spot. SetVolume, Stop and IsPlaying go back from id to channel
 * through channelVoice_. Open must succeed first, as it learns the device format the conversions
 * need and sizes channelVoice_.
 */
#include "platform/sdl/sdl_mixer_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

namespace mossle {

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    ahead_.clear();  // waits for the conversions still running
    if (!open_) return;
    // Playback stops before the samples are freed, because the mixer reads straight from those
    // buffers.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);  // QuickLoad chunks do not own our buffers
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::Open(std::string* error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("audio: no audio subsystem: ") + SDL_GetError();
        return false;
    }
    // 1024 sample frames at 44100 Hz make a buffer of about 23 ms.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("audio: cannot open the sound device: ") + Mix_GetError();
        // Undone here because the destructor skips its clean-up while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may grant another rate or channel count than was asked for, so conversions go by
    // what it reports.
    Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
    int channels = Mix_AllocateChannels(kMusicChannels + kSoundChannels);
    Mix_ReserveChannels(kMusicChannels);
    // One slot per channel granted; 0 means no voice, which is why ids start at 1.
    channelVoice_.assign(static_cast<size_t>(channels), 0);
    open_ = true;
    return true;
}

// Touches no member, so it can run on a worker thread. On failure both the clip and the samples
// stay null.
SdlMixerAudioBackend::Converted SdlMixerAudioBackend::Convert(const SoundClip& clip, int rate, uint16_t format,
                                                             int channels) {
    Converted c;
    if (clip.samples.empty()) return c;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format, static_cast<Uint8>(channels), rate) < 0)
        return c;
    size_t srcBytes = clip.samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate stage: 1000 samples
    // are 2000 bytes, and a len_mult of 4 makes that 8000.
    std::unique_ptr<uint8_t[]> pcm(new uint8_t[srcBytes * static_cast<size_t>(std::max(1, cvt.len_mult))]);
    std::memcpy(pcm.get(), clip.samples.data(), srcBytes);
    size_t bytes = srcBytes;
    if (cvt.needed) {
        cvt.buf = pcm.get();
        cvt.len = static_cast<int>(srcBytes);
        if (SDL_ConvertAudio(&cvt) != 0) return c;
        bytes = static_cast<size_t>(cvt.len_cvt);
    }
    c.clip = &clip;
    c.pcm = std::move(pcm);
    c.bytes = bytes;
    return c;
}

void SdlMixerAudioBackend::ConvertAhead(const std::vector<std::string>& names,
                                        std::function<const SoundClip*(const std::string&)> find) {
    if (!open_ || !find) return;
    for (const std::string& name : names) {
        if (ahead_.count(name)) continue;
        try {
            // The worker gets copies of the device format and of `find`, so it reads nothing from
            // this object.
            ahead_[name] = std::async(std::launch::async, [find, name, rate = deviceRate_, format = deviceFormat_,
                                                           channels = deviceChannels_] {
                const SoundClip* clip = find(name);
                return clip ? Convert(*clip, rate, format, channels) : Converted{};
            });
        } catch (const std::system_error&) {
            ahead_.erase(name);  // no thread to be had: the first play converts it
        }
    }
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const SoundClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.chunk;
    if (clip.samples.empty()) return nullptr;
    Converted converted;
    if (auto it = ahead_.find(clip.name); it != ahead_.end()) {
        // Waits if the conversion is still running. A future gives its result once, hence the
        // erase.
        converted = it->second.get();
        ahead_.erase(it);
    }
    // Converted ahead only when it is this very clip (a clip of another bank may bear the name).
    if (converted.clip != &clip || !converted.pcm) converted = Convert(clip, deviceRate_, deviceFormat_, deviceChannels_);
    if (!converted.pcm) return nullptr;
    Chunk c;
    c.pcm = std::move(converted.pcm);
    c.chunk = Mix_QuickLoad_RAW(c.pcm.get(), static_cast<Uint32>(converted.bytes));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(&clip, std::move(c));  // moving the buffer keeps it where the chunk points
    return chunk;
}

int SdlMixerAudioBackend::Play(const SoundClip& clip, const std::string&, VoiceKind kind, float volume, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Music takes a free reserved channel, a sound a free shared one; when all are busy it is skipped.
    int first = kind == VoiceKind::Music ? 0 : kMusicChannels;
    // With all 32 channels granted, music searches 0 to 7 and sounds 8 to 31.
    int last = kind == VoiceKind::Music ? kMusicChannels : static_cast<int>(channelVoice_.size());
    int channel = -1;
    for (int c = first; c < last && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) return 0;
    // The volume is set before the start so the first samples already sound at it.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // -1 repeats until stopped, 0 plays once; music repeats whatever `loop` says.
    if (Mix_PlayChannel(channel, chunk, loop || kind == VoiceKind::Music ? -1 : 0) < 0) return 0;
    int id = nextVoice_++;
    // Overwriting the slot retires the voice that used this channel before.
    channelVoice_[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlMixerAudioBackend::ChannelOf(int voice) const {
    // Without this, voice 0 would match a channel that has no voice.
    if (voice <= 0) return -1;
    for (size_t c = 0; c < channelVoice_.size(); ++c)
        if (channelVoice_[c] == voice) return static_cast<int>(c);
    return -1;
}

// Clamps to 0..1 and scales to SDL_mixer's 0..128, so 0.3 becomes 38. An id without a channel is
// ignored.
void SdlMixerAudioBackend::SetVolume(int voice, float volume) {
    int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerAudioBackend::Stop(int voice) {
    int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelVoice_[static_cast<size_t>(c)] = 0;
}

bool SdlMixerAudioBackend::IsPlaying(int voice) const {
    int c = ChannelOf(voice);
    // A voice that ended by itself keeps its slot until the channel is reused, so the channel must
    // be asked as well.
    return c >= 0 && Mix_Playing(c);
}

}  // namespace mossle
