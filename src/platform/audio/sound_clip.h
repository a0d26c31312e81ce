#pragma once
// One synthesised sound: mono 16-bit PCM at its sample rate, with its own level already mixed in.
//
// Rules: clips are made once at start by the SoundBank and never change, so backends may keep pointers
// to their samples for as long as the bank lives.

#include <cstdint>
#include <string>
#include <vector>

namespace mossle {

struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    bool loop = false;  // a loop is made to repeat seamlessly: its tail is folded back to its start
    std::vector<int16_t> samples;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
    int Peak() const;  // largest absolute sample, 0 for silence
};

}  // namespace mossle
