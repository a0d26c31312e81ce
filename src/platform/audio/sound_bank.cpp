/*
 * Turns a JSON description of sounds into 16-bit clips in two stages. LoadFromJson checks the
 * whole text and keeps a Recipe for each sound, its notes already resolved to seconds and hertz,
 * but makes no samples. Find, or SynthesiseAll on several threads, later passes that Recipe
 * through Synthesise under the entry's once_flag, so both may meet on one sound and it is still
 * made once. Faults in the text travel as exceptions up to LoadFromJson, which turns them into
 * false and a message. LoadFromJson replaces the entries, so it must not overlap the other two.
 */
#include "platform/audio/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

namespace mossle {

int SoundClip::Peak() const {
    int peak = 0;
    // Widened to int before abs, so that -32768 gives 32768, which an int16_t could not hold.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double NoteFrequency(const std::string& note) {
    // Semitones above C, because the octave number changes at C: A and B are the top of their
    // octave, not the bottom.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return 0;
    char letter = note[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') semitone += 1, ++i;
    else if (note[i] == 'b') semitone -= 1, ++i;
    if (i >= note.size()) return 0;
    // One digit: octaves 0..9 only.
    if (note.size() != i + 1 || note[i] < '0' || note[i] > '9') return 0;
    int octave = note[i] - '0';
    // Semitones on a scale where A4 is 69: 12 * (4 + 1) + 9. An accidental may cross the octave:
    // Cb4 gives 59, the same as B3.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace synth {  // the parts of a sound, named so that SoundBank::Recipe may hold them

using Json = nlohmann::json;

// Carries a message that names the place in the file. LoadFromJson catches it as std::exception,
// together with the JSON library's own errors.
struct SynthError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    // With these defaults and a note held 0.2 s, the level at 0.035 s is halfway through the
    // decay, 0.85; at 0.25 s it is halfway through the release, 0.35.
    double attack = 0.01, decay = 0.05, sustain = 0.7, release = 0.1;
    // Level at time t of a note held for `held` seconds.
    double At(double t, double held) const {
        auto whileHeld = [&](double x) {
            if (x < attack) return attack > 0 ? x / attack : 1.0;
            x -= attack;
            if (x < decay) return 1.0 - (1.0 - sustain) * (decay > 0 ? x / decay : 1.0);
            return sustain;
        };
        if (t < 0) return 0;
        if (t < held) return whileHeld(t);
        double r = t - held;
        // Also keeps a release of 0 from reaching the division below.
        if (r >= release) return 0;
        // Fades from the level reached when the note ended, not from sustain. A note held 0.005 s
        // with a 0.01 s attack gets only to 0.5 and fades from there, without a jump.
        return whileHeld(held) * (1.0 - r / release);
    }
};

// Times are final: the part's "at" is already in start. Both frequencies are above 0 once parsed,
// which the glide ratio in Synthesise divides by.
struct Note {
    double start = 0;    // seconds from the sound's start
    double held = 0;     // seconds
    double freq = 0;
    double toFreq = 0;   // glide target; equals freq when none
};

struct Part {
    Wave wave = Wave::Sine;
    double gain = 0.5;
    double cutoff = 1.0;
    Envelope envelope;
    std::vector<Note> notes;
};

// The fallback is returned without a range check, and Pitch relies on that to report a missing
// value as 0.
double Number(const Json& obj, const char* key, double fallback, double lo, double hi, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const Json& v = obj[key];
    if (!v.is_number()) throw SynthError(where + "/" + key + " is not a number");
    double d = v.get<double>();
    // Written as a negated test so that a NaN, which fails both comparisons, is refused too.
    if (!(d >= lo && d <= hi)) throw SynthError(where + "/" + key + " is out of range");
    return d;
}

// The note name wins when both keys are given. Returns 0 when neither is there, and the caller
// decides whether that is a fault.
double Pitch(const Json& obj, const char* noteKey, const char* freqKey, const std::string& where) {
    if (obj.contains(noteKey)) {
        if (!obj[noteKey].is_string()) throw SynthError(where + "/" + noteKey + " is not a note name");
        double f = NoteFrequency(obj[noteKey].get<std::string>());
        if (f <= 0) throw SynthError(where + "/" + noteKey + " \"" + obj[noteKey].get<std::string>() + "\" is no note");
        return f;
    }
    return Number(obj, freqKey, 0, 20, 20000, where);
}

Wave ParseWave(const Json& part, const std::string& where) {
    std::string w = part.value("wave", std::string("sine"));
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    throw SynthError(where + "/wave \"" + w + "\" is unknown");
}

// Walks the tokens with a running time t. At tempo 120 a beat is 0.5 s, so "C5 E5/0.5 G5+B5/2 R
// C6" starts its notes at 0, 0.5, 0.75 (both chord notes) and 2.25 s, the rest taking 1.75 to
// 2.25.
std::vector<Note> ParseSequence(const Json& melody, double at, const std::string& where) {
    double tempo = Number(melody, "tempo", 120, 20, 1200, where);
    if (!melody.contains("sequence") || !melody["sequence"].is_string()) throw SynthError(where + "/sequence is missing");
    double beat = 60.0 / tempo;
    std::vector<Note> notes;
    std::istringstream in(melody["sequence"].get<std::string>());
    std::string token;
    double t = at;
    while (in >> token) {
        std::string pitches = token;
        double beats = 1;
        if (auto slash = token.find('/'); slash != std::string::npos) {
            pitches = token.substr(0, slash);
            char* end = nullptr;
            std::string b = token.substr(slash + 1);
            beats = std::strtod(b.c_str(), &end);
            // strtod stops at the first character it can't read, so the end must be the
            // terminator: "C5/2x" is refused rather than read as 2.
            if (b.empty() || *end != '\0' || !(beats > 0 && beats <= 64))
                throw SynthError(where + "/sequence: bad length in \"" + token + "\"");
        }
        if (pitches != "R") {
            std::istringstream chord(pitches);
            std::string p;
            while (std::getline(chord, p, '+')) {
                double f = NoteFrequency(p);
                if (f <= 0) throw SynthError(where + "/sequence: \"" + p + "\" is no note");
                // Target equals frequency, so notes of a melody do not glide. All notes of a chord
                // share one start and length.
                notes.push_back({t, beats * beat, f, f});
            }
        }
        t += beats * beat;
    }
    if (notes.empty()) throw SynthError(where + "/sequence has no notes");
    return notes;
}

Part ParsePart(const Json& json, const std::string& where) {
    if (!json.is_object()) throw SynthError(where + " is not an object");
    Part part;
    part.wave = ParseWave(json, where);
    part.gain = Number(json, "gain", 0.5, 0, 2, where);
    part.cutoff = Number(json, "cutoff", 1.0, 0.001, 1, where);
    double at = Number(json, "at", 0, 0, 600, where);
    if (json.contains("envelope")) {
        const Json& e = json["envelope"];
        if (!e.is_object()) throw SynthError(where + "/envelope is not an object");
        std::string w = where + "/envelope";
        part.envelope.attack = Number(e, "attack", part.envelope.attack, 0, 30, w);
        part.envelope.decay = Number(e, "decay", part.envelope.decay, 0, 30, w);
        part.envelope.sustain = Number(e, "sustain", part.envelope.sustain, 0, 1, w);
        part.envelope.release = Number(e, "release", part.envelope.release, 0, 30, w);
    }
    bool hasTone = json.contains("tone"), hasNotes = json.contains("notes");
    // Equal flags mean both or neither, so one comparison catches the two faults.
    if (hasTone == hasNotes) throw SynthError(where + " needs exactly one of \"tone\" and \"notes\"");
    if (hasTone) {
        const Json& tone = json["tone"];
        std::string w = where + "/tone";
        if (!tone.is_object()) throw SynthError(w + " is not an object");
        double f = Pitch(tone, "pitch", "freq", w);
        if (f <= 0 && part.wave != Wave::Noise) throw SynthError(w + " needs a pitch or freq");
        if (f <= 0) f = 440;  // noise ignores it
        // Without a target the tone ends on its own frequency, which Synthesise reads as no glide.
        double to = (tone.contains("to") || tone.contains("toFreq")) ? Pitch(tone, "to", "toFreq", w) : f;
        double held = Number(tone, "duration", 0.2, 0.001, 600, w);
        part.notes.push_back({at, held, f, to});
    } else {
        if (!json["notes"].is_object()) throw SynthError(where + "/notes is not an object");
        part.notes = ParseSequence(json["notes"], at, where + "/notes");
    }
    return part;
}

// A sine table read with linear interpolation: far below audible error, and it keeps start-up short.
struct SineTable {
    static constexpr int kSize = 4096;
    // One entry more than kSize, so that values[i + 1] exists for the last step. At needs a phase
    // from 0 up to but not including 1.
    float values[kSize + 1];
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSize));
    }
    double At(double phase) const {
        double x = phase * kSize;
        int i = static_cast<int>(x);
        double f = x - i;
        return values[i] + (values[i + 1] - values[i]) * f;
    }
};

double Oscillator(Wave wave, double phase, uint32_t& noise) {
    // Built on the first call. The language makes that safe when several synthesis threads arrive
    // together.
    static const SineTable sine;
    switch (wave) {
        case Wave::Sine: return sine.At(phase);
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back.
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Square: return phase < 0.5 ? 0.6 : -0.6;  // squares are loud: tamed to sit with the rest
        case Wave::Saw: return (2.0 * phase - 1.0) * 0.7;
        case Wave::Noise:
            // The unsigned wrap-around is part of the generator. Its upper 24 bits are then scaled
            // to -1 up to just below 1.
            noise = noise * 1664525u + 1013904223u;
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0;
}

// Depends only on the name and the part's index, so a sound comes out the same on each run while
// two noise parts of one sound differ. Renaming a sound changes its noise.
uint32_t SeedOf(const std::string& name, size_t part) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h ^ static_cast<uint32_t>(part * 2654435761u);
}

}  // namespace synth
using namespace synth;

// A sound read and checked, not yet played out into samples.
struct SoundBank::Recipe {
    // ReadRecipe fills these fields by position, so their order must match its return statement.
    std::string name;
    double volume = 1;
    bool loop = false;
    int rate = 44100;
    size_t frames = 0;
    std::vector<Part> parts;
};

namespace {

SoundBank::Recipe ReadRecipe(const std::string& name, const Json& json, int rate) {
    if (!json.is_object()) throw SynthError(name + " is not an object");
    double volume = Number(json, "volume", 1, 0, 1, name);
    bool loop = json.value("loop", false);
    if (!json.contains("parts") || !json["parts"].is_array() || json["parts"].empty())
        throw SynthError(name + "/parts is missing or empty");
    std::vector<Part> parts;
    for (size_t i = 0; i < json["parts"].size(); ++i)
        parts.push_back(ParsePart(json["parts"][i], name + "/parts/" + std::to_string(i)));

    double end = 0;
    // The default length runs to the last release: a note at 0 held 0.2 s with a 0.1 s release
    // gives 0.3 s.
    for (auto& p : parts)
        for (auto& n : p.notes) end = std::max(end, n.start + n.held + p.envelope.release);
    double length = Number(json, "length", end, 0.01, 600, name);
    // The default would include the final release, so a loop has to state where it repeats.
    if (loop && !json.contains("length")) throw SynthError(name + "/length is needed for a loop");
    // Rounded up, so a positive length gives at least one frame; the wrap in Synthesise divides by
    // this count.
    size_t frames = static_cast<size_t>(std::ceil(length * rate));
    return {name, volume, loop, rate, frames, std::move(parts)};
}

// Adds every note of every part into one buffer of doubles, then scales the whole to 16 bits. It
// touches nothing shared but the sine table, so different recipes can run on different threads.
SoundClip Synthesise(const SoundBank::Recipe& recipe) {
    const std::string& name = recipe.name;
    const std::vector<Part>& parts = recipe.parts;
    const double volume = recipe.volume;
    const bool loop = recipe.loop;
    const int rate = recipe.rate;
    const size_t frames = recipe.frames;
    std::vector<double> mix(frames, 0.0);

    for (size_t pi = 0; pi < parts.size(); ++pi) {
        const Part& part = parts[pi];
        // Seeded once per part, so the noise runs on from note to note instead of repeating, while
        // phase and filter start afresh with each note.
        uint32_t noise = SeedOf(name, pi);
        for (const Note& note : part.notes) {
            double lowpass = 0;
            double phase = 0;
            if (note.held <= 0) continue;
            double span = note.held + part.envelope.release;
            size_t first = static_cast<size_t>(note.start * rate);
            size_t count = static_cast<size_t>(span * rate);
            const double dt = 1.0 / rate;
            const bool glides = note.toFreq != note.freq;
            const double ratio = glides ? note.toFreq / note.freq : 1.0;
            const double step = note.freq / rate;
            for (size_t k = 0; k < count; ++k) {
                double t = static_cast<double>(k) * dt;
                // Equal times give equal intervals: 440 to 880 Hz passes 622 Hz at half time, not
                // 660. The min holds the target pitch through the release.
                double freqStep = glides ? step * std::pow(ratio, std::min(1.0, t / note.held)) : step;  // even in pitch
                phase += freqStep;
                // Keeps the phase below 1, as the sine table needs.
                if (phase >= 1.0) phase -= std::floor(phase);
                double s = Oscillator(part.wave, phase, noise);
                // Moves a share of the way towards each new sample. A cutoff of 1 passes it
                // unchanged; at 0.2 a steady input of 1 gives 0.2, then 0.36.
                lowpass += part.cutoff * (s - lowpass);
                double v = lowpass * part.envelope.At(t, note.held) * part.gain;
                size_t at = first + k;
                if (at >= frames) {
                    // In a one-shot, whatever lies past the length is cut off. In an 8 s loop at
                    // 44100 Hz (352800 frames), frame 352900 is added to frame 100.
                    if (!loop) break;
                    at %= frames;  // a loop's tail rings into its own start, so the seam is smooth
                }
                mix[at] += v;
            }
        }
    }

    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    double scale = peak > 0.95 ? 0.95 / peak : 1.0;  // never clip: a loud chord is brought down whole
    SoundClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.loop = loop;
    clip.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        // Volume comes after the peak limit, so it lowers the limited sound too. With scale and
        // volume applied the largest value is about 31129, inside int16_t.
        double v = mix[i] * scale * volume * 32767.0;
        // The cast drops the fraction, so half is added away from zero to round to nearest.
        clip.samples[i] = static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
    }
    return clip;
}

}  // namespace

bool SoundBank::LoadFromJson(const std::string& text, std::string* error) {
    // Emptied first, so a failed load leaves no old sounds. Pointers that Find gave out before
    // this call are no longer valid.
    clips_.clear();
    try {
        Json doc = Json::parse(text);
        if (!doc.is_object()) throw SynthError("the file is not an object");
        int rate = static_cast<int>(Number(doc, "sampleRate", 44100, 8000, 96000, "sounds"));
        if (!doc.contains("sounds") || !doc["sounds"].is_object()) throw SynthError("missing object \"sounds\"");
        std::map<std::string, std::unique_ptr<Entry>> clips;
        for (auto& [name, json] : doc["sounds"].items()) {
            clips[name] = std::make_unique<Entry>();
            clips[name]->recipe = std::make_unique<Recipe>(ReadRecipe(name, json, rate));
        }
        // Reached only when every sound was read, so a fault in the last one keeps none of the
        // earlier ones.
        clips_ = std::move(clips);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = std::string("sounds: ") + e.what();
        return false;
    }
}

SoundBank::SoundBank() = default;
// Defined here because deleting an Entry needs the full Recipe, which the header only declares.
SoundBank::~SoundBank() = default;

// May take as long as a synthesis on the first call for a name, and AudioSystem::HasSound comes
// through here as well. The const does not reach through the map's pointers, which lets the clip
// be filled in.
const SoundClip* SoundBank::Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &Synthesised(*it->second);
}

const SoundClip& SoundBank::Synthesised(Entry& entry) {
    // A second thread asking for the same entry waits here until the clip is complete, so neither
    // sees a half-made one.
    std::call_once(entry.once, [&entry] { entry.clip = Synthesise(*entry.recipe); });
    return entry.clip;
}

void SoundBank::SynthesiseAll(int threads, const std::atomic<bool>* stop) const {
    std::vector<Entry*> order;
    for (auto& [name, entry] : clips_) order.push_back(entry.get());
    std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        if (a->recipe->loop != b->recipe->loop) return a->recipe->loop;
        // Orders loops by work, frames times parts: 8 s with two parts goes before 10 s with one.
        // One-shots compare equal, and the stable sort leaves them in name order.
        return a->recipe->loop && a->recipe->frames * a->recipe->parts.size() > b->recipe->frames * b->recipe->parts.size();
    });
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to one thread. The stop flag is read before a sound is
        // claimed, so one already begun is finished.
        for (size_t i; !(stop && stop->load()) && (i = next.fetch_add(1)) < order.size();) Synthesised(*order[i]);
    };
    std::vector<std::thread> helpers;
    try {
        // Counts from 1 because the calling thread works too: 4 threads for 2 sounds start one
        // helper.
        for (int i = 1; i < std::min<int>(threads, static_cast<int>(order.size())); ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: those started and this one share the work.
    }
    work();
    // The helpers use this function's locals by reference, so they must end before it returns.
    for (std::thread& helper : helpers) helper.join();
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (auto& [n, c] : clips_) names.push_back(n);
    return names;
}

}  // namespace mossle
