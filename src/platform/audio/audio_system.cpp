/*
 * Turns named sounds and tracks into backend voices and keeps track of the ones still playing.
 * Start finds the clip, plays it at its effective volume and files the voice under an id of this
 * layer; a SoundHandle carries that id and a weak pointer to the shared AudioMixerState, through
 * which later calls reach the voice. Ended voices are dropped when Find meets them and by Run each
 * frame. Because Find and Stop erase from the map, code that checks or stops voices by name
 * gathers the ids first.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/log.h"

namespace mossle {

struct AudioMixerState {
    struct Voice {
        std::string name;
        std::string category;
        VoiceKind kind = VoiceKind::Sound;
        // The voice's own volume, kept without the category's share so that either can change
        // later and the product be worked out afresh.
        float volume = 1;
        int backendVoice = 0;
    };
    std::unique_ptr<AudioBackend> backend;
    std::map<std::string, float> categories;
    std::map<int, Voice> voices;
    int nextId = 1;

    float Effective(const Voice& v) const {
        auto it = categories.find(v.category);
        return v.volume * (it == categories.end() ? 1.0f : it->second);
    }
    // Looks up a voice and forgets it if the backend says it has ended, so even a lookup can
    // erase: don't call this while iterating over voices. The returned pointer holds only until
    // that voice is erased.
    Voice* Find(int id) {
        auto it = voices.find(id);
        if (it == voices.end()) return nullptr;
        if (!backend->IsPlaying(it->second.backendVoice)) {
            voices.erase(it);
            return nullptr;
        }
        return &it->second;
    }
    void Stop(int id) {
        auto it = voices.find(id);
        if (it == voices.end()) return;
        backend->Stop(it->second.backendVoice);
        voices.erase(it);
    }
};

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

bool SoundHandle::IsPlaying() const {
    auto s = state_.lock();
    return s && s->Find(id_);
}

// Stores the clamped volume unmixed and sends the backend the product: 0.5 on a handle in a
// category at 0.4 arrives as 0.2.
void SoundHandle::SetVolume(float volume) const {
    auto s = state_.lock();
    if (!s) return;
    if (auto* v = s->Find(id_)) {
        v->volume = Clamp01(volume);
        s->backend->SetVolume(v->backendVoice, s->Effective(*v));
    }
}

float SoundHandle::volume() const {
    auto s = state_.lock();
    auto* v = s ? s->Find(id_) : nullptr;
    return v ? v->volume : 0.0f;
}

void SoundHandle::Stop() const {
    if (auto s = state_.lock()) s->Stop(id_);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::shared_ptr<const SoundBank> bank, Logger& log)
    : state_(std::make_shared<AudioMixerState>()), bank_(std::move(bank)), log_(log) {
    state_->backend = std::move(backend);
    // A null bank becomes an empty one, so bank_ can be dereferenced without checks and names are
    // simply not found.
    if (!bank_) bank_ = std::make_shared<const SoundBank>();
    for (const char* c : {kSfx, kMusic, kMusicBeeAuto}) state_->categories[c] = 1.0f;
}

AudioSystem::~AudioSystem() {
    // Silence everything while the clips still exist; handles left in the game then read as inert.
    for (auto& [id, v] : state_->voices) state_->backend->Stop(v.backendVoice);
    state_->voices.clear();
}

AudioBackend& AudioSystem::backend() { return *state_->backend; }

void AudioSystem::SetCategoryVolume(const std::string& category, float volume) {
    state_->categories[category] = Clamp01(volume);
    for (auto& [id, v] : state_->voices)
        if (v.category == category) state_->backend->SetVolume(v.backendVoice, state_->Effective(v));
}

float AudioSystem::CategoryVolume(const std::string& category) const {
    auto it = state_->categories.find(category);
    return it == state_->categories.end() ? 1.0f : it->second;
}

SoundHandle AudioSystem::Start(const std::string& name, float volume, const std::string& category, VoiceKind kind,
                               bool loop) {
    const SoundClip* clip = bank_->Find(name);
    if (!clip) {
        // insert reports true only when the name is new, which limits the log to one line per
        // name.
        if (reportedMissing_.insert(name).second) log_.Error("audio: no sound named \"" + name + "\"");
        return {};
    }
    state_->categories.try_emplace(category, 1.0f);
    AudioMixerState::Voice voice{name, category, kind, Clamp01(volume), 0};
    voice.backendVoice = state_->backend->Play(*clip, category, kind, state_->Effective(voice), loop);
    if (voice.backendVoice == 0) return {};
    int id = state_->nextId++;
    state_->voices[id] = std::move(voice);
    return SoundHandle(state_, id, name);
}

SoundHandle AudioSystem::PlaySound(const std::string& name, float volume, const std::string& category) {
    const SoundClip* clip = bank_->Find(name);
    // A missing clip counts as not looping here and still goes on to Start, which does the
    // logging.
    return Start(name, volume, category, VoiceKind::Sound, clip && clip->loop);
}

void AudioSystem::StopSound(const std::string& name) {
    std::vector<int> ids;
    for (auto& [id, v] : state_->voices)
        if (v.name == name) ids.push_back(id);
    for (int id : ids) state_->Stop(id);
}

// A track that already plays keeps its volume and category, even if another category is asked for
// now. A new one loops whatever the clip's own flag says.
SoundHandle AudioSystem::PlayMusic(const std::string& name, const std::string& category) {
    if (auto playing = Music(name); playing.IsPlaying()) return playing;
    return Start(name, 1.0f, category, VoiceKind::Music, true);
}

SoundHandle AudioSystem::Music(const std::string& name) const {
    std::vector<int> ids;  // checking a voice may forget it, so the map is not walked while checking
    for (auto& [id, v] : state_->voices)
        if (v.kind == VoiceKind::Music && v.name == name) ids.push_back(id);
    for (int id : ids)
        if (SoundHandle h(state_, id, name); h.IsPlaying()) return h;
    return {};
}

void AudioSystem::StopMusic(const std::string& name) {
    std::vector<int> ids;
    for (auto& [id, v] : state_->voices)
        if (v.kind == VoiceKind::Music && v.name == name) ids.push_back(id);
    for (int id : ids) state_->Stop(id);
}

void AudioSystem::StopAllMusic() {
    std::vector<int> ids;
    for (auto& [id, v] : state_->voices)
        if (v.kind == VoiceKind::Music) ids.push_back(id);
    for (int id : ids) state_->Stop(id);
}

bool AudioSystem::IsMusicPlaying(const std::string& name) const { return Music(name).IsPlaying(); }

std::vector<std::string> AudioSystem::PlayingMusic() const {
    std::vector<std::string> names;
    // Asks the backend directly instead of using Find, so nothing is erased and the map can be
    // walked in place.
    for (auto& [id, v] : state_->voices)
        if (v.kind == VoiceKind::Music && state_->backend->IsPlaying(v.backendVoice)) names.push_back(v.name);
    return names;
}

void AudioSystem::Run(Engine& engine) {
    // Update comes first so that one-shots ending in this frame are forgotten in the same pass.
    state_->backend->Update(engine.time().unscaledDeltaTime);
    for (auto it = state_->voices.begin(); it != state_->voices.end();) {
        if (!state_->backend->IsPlaying(it->second.backendVoice)) it = state_->voices.erase(it);
        else ++it;
    }
}

}  // namespace mossle
