/*
 * Simulates playback with two stores: a map of live voices and a log of events. Play, SetVolume
 * and Stop change the map and log what they did, while Update ages one-shots and drops them
 * without an event. LastPlay and PlayCount search the log; VolumeOf and PlayingNames read the map.
 */
#include "platform/audio/recording_audio_backend.h"

namespace mossle {

void RecordingAudioBackend::Record(AudioEvent e) {
    // At 10000 events the oldest 1000 go at once, leaving 9001 after the append; trimming in
    // blocks avoids shifting the vector on each event. PlayCount and LastPlay no longer see the
    // dropped ones.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 10);
    events_.push_back(std::move(e));
}

int RecordingAudioBackend::Play(const SoundClip& clip, const std::string& category, VoiceKind kind, float volume,
                                bool loop) {
    int id = nextVoice_++;
    voices_[id] = {clip.name, clip.Seconds(), loop, volume};
    Record({AudioEventKind::Play, id, clip.name, category, kind, volume, loop});
    return id;
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    // The category stays empty and the kind reads Sound even for music, since Voice keeps neither;
    // Stop does the same.
    Record({AudioEventKind::Volume, voice, it->second.name, {}, VoiceKind::Sound, volume, it->second.loop});
}

void RecordingAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Record({AudioEventKind::Stop, voice, it->second.name, {}, VoiceKind::Sound, it->second.volume, it->second.loop});
    voices_.erase(it);
}

void RecordingAudioBackend::Update(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // The loop test comes first, so loops never count down. A 0.25 s clip in 0.1 s frames goes
        // at the third Update.
        if (!it->second.loop && (it->second.secondsLeft -= seconds) <= 0) it = voices_.erase(it);
        else ++it;
    }
}

std::optional<AudioEvent> RecordingAudioBackend::LastPlay(const std::string& name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == AudioEventKind::Play && it->name == name) return *it;
    return std::nullopt;
}

int RecordingAudioBackend::PlayCount(const std::string& name) const {
    int n = 0;
    for (auto& e : events_) n += e.kind == AudioEventKind::Play && e.name == name;
    return n;
}

std::optional<float> RecordingAudioBackend::VolumeOf(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    return it->second.volume;
}

std::vector<std::string> RecordingAudioBackend::PlayingNames() const {
    std::vector<std::string> names;
    for (auto& [id, v] : voices_) names.push_back(v.name);
    return names;
}

}  // namespace mossle
