#pragma once
// What the AudioSystem plays through: the SDL mixer in a window, a recorder in headless runs and tests.
//
// Rules: the AudioSystem is the only caller, on the main thread. A voice is one playing clip, named by
// a positive id the backend hands out (0 = could not play). Volumes are effective volumes, 0..1, with
// the category already applied. A one-shot voice ends by itself when its clip is over; a looping voice
// plays until stopped. Ids are never reused, so a stale id is simply not playing. The clip outlives
// every voice of it (the SoundBank lives as long as the AudioSystem).

#include <string>

#include "platform/audio/sound_clip.h"

namespace mossle {

enum class VoiceKind { Sound, Music };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int Play(const SoundClip& clip, const std::string& category, VoiceKind kind, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Called once per frame with the frame's unscaled seconds.
    virtual void Update(double /*seconds*/) {}
};

}  // namespace mossle
