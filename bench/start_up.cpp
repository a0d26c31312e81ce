// From nothing to the settled main screen, headless: the session made (content, fonts, sounds read),
// booted, and run frame by frame until the main screen has been up for two frames, as the window does
// before it shows its first frame. Sound samples are made on the worker meanwhile. Then the window's
// split of it: the preparation its other thread makes while the window opens, and the rest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/game_session.h"
#include "state/game_scenes.h"

using namespace mossle;

namespace {

// The session made (from `prepared` when given), booted and run to the settled main screen; returns the
// frames it took.
int StartToSettledMainScreen(const SessionOptions& options, std::optional<SessionPreparation> prepared) {
    auto session = prepared ? std::make_unique<GameSession>(options, std::move(*prepared)) : std::make_unique<GameSession>(options);
    session->Boot();
    int frames = 0;
    for (int settled = 0; frames < 600 && settled < 2; ++frames) {
        session->Frame();
        if (session->engine().activeSceneIndex() == kPlayScreenBuildIndex) ++settled;
    }
    return frames;
}

SessionOptions BenchOptions() {
    SessionOptions options;
    options.mode = SessionOptions::Mode::Headless;
    options.dataDir = "/tmp/mossle-bench-start-up";
    return options;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

static void BM_StartToSettledMainScreen(benchmark::State& state) {
    const SessionOptions options = BenchOptions();
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(options.dataDir);
        const auto start = std::chrono::steady_clock::now();
        frames = StartToSettledMainScreen(options, std::nullopt);
        // The quit save and the teardown are not the start.
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToSettledMainScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// The window's split of the same start: what its other thread prepares while the window opens (files
// read, first pictures drawn, synthesis started), then what is left to the main thread.
static void BM_PrepareWhileTheWindowOpens(benchmark::State& state) {
    const SessionOptions options = BenchOptions();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SessionPreparation prepared = PrepareSession(options);
        state.SetIterationTime(SecondsSince(start));
        state.PauseTiming();
        prepared.synthesis.wait();  // not the preparation's own time
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareWhileTheWindowOpens)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

static void BM_PreparedStartToSettledMainScreen(benchmark::State& state) {
    const SessionOptions options = BenchOptions();
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(options.dataDir);
        SessionPreparation prepared = PrepareSession(options);
        prepared.synthesis.wait();  // as good as ready by the time a window has opened
        const auto start = std::chrono::steady_clock::now();
        frames = StartToSettledMainScreen(options, std::move(prepared));
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_PreparedStartToSettledMainScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK_MAIN();
