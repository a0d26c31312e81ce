// The update of one main-screen frame (no drawing) while untapped beans lie on the sill, through the
// same game session the binary runs. Beans pile up on the sill's front where they overlap one another
// as well as the plant and the can, so this is where the trigger phase shows its cost.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_session.h"
#include "mainscreen/game_play_screen_manager.h"
#include "plants/bean_harvested_controller.h"
#include "plants/plant_controller.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "state/game_scenes.h"

using namespace mossle;

static void BM_FrameWithBeansOnSill(benchmark::State& state) {
    SessionOptions options;
    options.mode = SessionOptions::Mode::Test;
    options.dataDir = "/tmp/mossle-bench-beans";
    std::filesystem::remove_all(options.dataDir);
    GameSession session(options);
    session.Boot();
    for (int i = 0; i < 600 && session.engine().activeSceneIndex() != kPlayScreenBuildIndex; ++i) session.Frame();
    session.Frames(3);
    session.engine().Get<RenderSystem>().SetEnabled(false);
    auto& plant = *GamePlayScreenManager::Instance()->plantController;
    for (int i = 0; i < state.range(0); ++i)
        BeanHarvestedController::Create(*plant.beanSpawnedPosition, plant.beanHarvestedPrefab);
    session.Frames(90);  // the flights end: every bean lies still on the sill
    for (auto _ : state) session.Frame();
    state.counters["beans"] = static_cast<double>(plant.BeansOnGround());
}
BENCHMARK(BM_FrameWithBeansOnSill)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
