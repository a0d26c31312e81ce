#pragma once
// The game's random source. One per engine, seeded from the command line or by tests, so a run can be
// repeated. Integer ranges exclude the top; float ranges include both ends.

#include <cstdint>
#include <random>

namespace mossle {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }

    // [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    // [min, max], both ends reachable.
    float Range(float min, float max) {
        if (max <= min) return min;
        // Draw on 24 bits and map onto the closed interval so that max itself can come out.
        uint32_t bits = static_cast<uint32_t>(gen_() >> 40);
        return min + (max - min) * (static_cast<float>(bits) / static_cast<float>((1u << 24) - 1));
    }
    float value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace mossle
