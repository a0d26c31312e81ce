// From nothing to the settled main screen, headless: the session made (content, fonts, sounds read),
// booted, and run frame by frame until the main screen has been up for two frames, as the window does
// before it shows its first frame. Sound samples are made on the worker meanwhile.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/game_session.h"
#include "state/game_scenes.h"

using namespace mossle;

static void BM_StartToSettledMainScreen(benchmark::State& state) {
    SessionOptions options;
    options.mode = SessionOptions::Mode::Headless;
    options.dataDir = "/tmp/mossle-bench-start-up";
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(options.dataDir);
        const auto start = std::chrono::steady_clock::now();
        GameSession session(options);
        session.Boot();
        frames = 0;
        for (int settled = 0; frames < 600 && settled < 2; ++frames) {
            session.Frame();
            if (session.engine().activeSceneIndex() == kPlayScreenBuildIndex) ++settled;
        }
        // The quit save and the teardown are not the start.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToSettledMainScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK_MAIN();
