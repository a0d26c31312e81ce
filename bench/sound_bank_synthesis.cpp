// How long it takes to turn content/sounds.json into clips (now on the worker at start), and how long
// the start itself waits: reading and checking the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/sound_bank.h"

namespace {
// Finds the file from this source's own path, up from bench to the root and down to content, so
// the source tree must still be where it was compiled.
std::string SoundsJson() {
    auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "sounds.json";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_SynthesiseAllGameSounds(benchmark::State& state) {
    std::string json = SoundsJson();
    for (auto _ : state) {
        mossle::SoundBank bank;
        if (!bank.LoadFromJson(json)) state.SkipWithError("sounds.json does not load");
        bank.SynthesiseAll();
        benchmark::DoNotOptimize(bank.size());
    }
}
BENCHMARK(BM_SynthesiseAllGameSounds)->Unit(benchmark::kMillisecond);

void BM_LoadGameSoundsAtStart(benchmark::State& state) {
    std::string json = SoundsJson();
    for (auto _ : state) {
        mossle::SoundBank bank;
        if (!bank.LoadFromJson(json)) state.SkipWithError("sounds.json does not load");
        benchmark::DoNotOptimize(bank.size());
    }
}
BENCHMARK(BM_LoadGameSoundsAtStart)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
