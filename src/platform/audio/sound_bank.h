#pragma once
// Every sound of the game, synthesised at start from content/sounds.json, so no audio file ships.
//
// The file:
//   {
//     "sampleRate": 44100,                       // optional, 8000..96000, default 44100
//     "sounds": {
//       "NAME": {
//         "volume": 0.8,                          // 0..1, mixed into the clip (default 1)
//         "loop": false,                          // music and running sounds loop seamlessly
//         "length": 8.0,                          // seconds; the loop length (default: end of the last part)
//         "parts": [ PART, ... ]                  // played together, each from its own "at"
//       }
//     }
//   }
//   PART:
//     "wave": "sine" | "triangle" | "square" | "saw" | "noise"
//     "gain": 0.5                                 // level of the part (default 0.5)
//     "at": 0.0                                   // start, seconds
//     "cutoff": 1.0                               // 0..1 softening low-pass, 1 = open (noise likes 0.2)
//     "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.1}  // seconds, level 0..1
//     and exactly one of
//     "tone":  {"pitch": "A4" or "freq": 440, "to": "A5" or "toFreq": 880, "duration": 0.2}
//              one held note, gliding to "to" when given (a chirp, a slide);
//     "notes": {"tempo": 120, "sequence": "C5 E5/0.5 G5+B5/2 R C6"}   // tempo 20..1200 beats a minute
//              a melody in beats: a token is PITCH[+PITCH...][/BEATS] (default 1 beat, "+" makes a
//              chord, "R" rests); each note gets the envelope, its release ringing past the beat.
//   Pitches are note names with an optional # or b and an octave, "C4" is middle C, "A4" is 440 Hz.
//
// Rules: Load* parse and check everything at once; any fault in the file fails the whole load with a
// message naming the sound and part (the bank is then empty). A sound is synthesised the first time it
// is found, or ahead of that by SynthesiseAll (a worker runs it at start, so the first frame does not
// wait for it); either way once, and deterministically (noise is seeded from the sound's name). After
// loading the bank is read-only and may be shared by threads; a clip found stays valid with the bank.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace mossle {

class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    bool LoadFromJson(const std::string& text, std::string* error = nullptr);

    const SoundClip* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    size_t size() const { return clips_.size(); }
    // Synthesises every sound not synthesised yet, on the calling thread and `threads - 1` more of its
    // own (joined before it returns). The music comes first, longest first: the main screen plays it as
    // it starts, and the long pieces made side by side are ready soonest. Once `*stop` is set no thread
    // starts another sound (those left are made when found, as ever).
    void SynthesiseAll(int threads = 1, const std::atomic<bool>* stop = nullptr) const;

    struct Recipe;

private:
    struct Entry {
        std::unique_ptr<Recipe> recipe;
        std::once_flag once;
        SoundClip clip;
    };
    static const SoundClip& Synthesised(Entry& entry);
    std::map<std::string, std::unique_ptr<Entry>> clips_;
};

// Frequency of a note name ("A4" = 440); 0 when the text is no note.
double NoteFrequency(const std::string& note);

}  // namespace mossle
