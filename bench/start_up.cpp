// From nothing to the settled main screen, headless: the session made (content, fonts, sounds read),
// booted, and run frame by frame until the main screen has been up for two frames, as the window does
// before it shows its first frame. `mossle --headless` prepares its session first (the files read and
// the first screen's pictures drawn by a few threads at once); a session made without it (the tests')
// reads everything on the main thread, sounds synthesised on the worker meanwhile. Then the window's
// split: the preparation its other thread makes while the window opens, and what is left after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/game_session.h"
#include "state/game_scenes.h"

using namespace mossle;

namespace {

// The session made (from `prepared` when given), booted and run to the settled main screen, with the
// frames it took. It is handed back alive: its quit save and teardown are not the start.
std::unique_ptr<GameSession> StartToSettledMainScreen(const SessionOptions& options,
                                                      std::optional<SessionPreparation> prepared, int& frames) {
    auto session = prepared ? std::make_unique<GameSession>(options, std::move(*prepared)) : std::make_unique<GameSession>(options);
    session->Boot();
    frames = 0;
    for (int settled = 0; frames < 600 && settled < 2; ++frames) {
        session->Frame();
        if (session->engine().activeSceneIndex() == kPlayScreenBuildIndex) ++settled;
    }
    return session;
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

static void BM_HeadlessStartToSettledMainScreen(benchmark::State& state) {
    const SessionOptions options = BenchOptions();
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(options.dataDir);
        const auto start = std::chrono::steady_clock::now();
        auto session = StartToSettledMainScreen(options, PrepareSession(options), frames);
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_HeadlessStartToSettledMainScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

static void BM_StartToSettledMainScreen(benchmark::State& state) {
    const SessionOptions options = BenchOptions();
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(options.dataDir);
        const auto start = std::chrono::steady_clock::now();
        auto session = StartToSettledMainScreen(options, std::nullopt, frames);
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
        auto session = StartToSettledMainScreen(options, std::move(prepared), frames);
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_PreparedStartToSettledMainScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK_MAIN();
