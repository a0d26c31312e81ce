// One frame of the main screen while 60 reward icons fly to the top bar and the menu animates, at
// 540x960, through the same game session the binary runs: update and offscreen drawing by our rasterizer
// (Offscreen, as headless runs and screenshots draw), or update and the frame's draw list alone
// (DrawList, the main thread's share when the window's GPU draws it). Every popup of the menu is stood in
// for, so the whole menu fades in and out. The budget of a frame at 60 fps is 16.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_session.h"
#include "kit/item_flights.h"
#include "mainscreen/game_play_screen_manager.h"
#include "mainscreen/main_ui_controller.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "state/data_manager.h"
#include "state/game_scenes.h"

using namespace mossle;

namespace {

// Opens nothing: the menu only needs to know that the popup exists.
struct StandInPopups : Behaviour {
    void Open(Action<>) {}
};

}  // namespace

enum class Consumer { Offscreen, DrawList };

static void BM_MainScreenFrame(benchmark::State& state, Consumer consumer) {
    SessionOptions options;
    options.mode = SessionOptions::Mode::Test;
    options.dataDir = "/tmp/mossle-bench-main-screen";
    std::filesystem::remove_all(options.dataDir);
    GameSession session(options);
    session.Boot();
    for (int i = 0; i < 600 && session.engine().activeSceneIndex() != kPlayScreenBuildIndex; ++i) session.Frame();
    session.Frames(3);
    auto& driver = *GamePlayScreenManager::Instance();
    auto& hub = *driver.mainUiController;
    auto& popups = session.engine().CreateNode(Layer::Popups, "popups").AddComponent<StandInPopups>();
    for (int p = 0; p <= static_cast<int>(PopupKind::TakeScreenShot); ++p)
        PopupOpener::Of(session.engine()).Set(static_cast<PopupKind>(p), Bind(&popups, &StandInPopups::Open));
    auto& render = session.engine().Get<RenderSystem>();
    render.SetEnabled(true);

    // 60 icons leave over a second and land a second later; a new reward every second keeps 60 in the air.
    int frame = 0;
    for (auto _ : state) {
        if (frame % 60 == 0) {
            DataManager::Instance().bean += 100;
            ItemFlights::Instance()->Fly(100, ItemType::Bean, {0, -1, 0});
        }
        if (frame % 60 == 0) hub.OnShowMenuClick();
        if (frame % 60 == 30) hub.OnHideMenuClick();
        session.Frame();
        if (consumer == Consumer::Offscreen) benchmark::DoNotOptimize(render.framebuffer().rgba.data());
        else benchmark::DoNotOptimize(render.drawList().draws().size());
        ++frame;
    }
}
BENCHMARK_CAPTURE(BM_MainScreenFrame, Offscreen, Consumer::Offscreen)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_MainScreenFrame, DrawList, Consumer::DrawList)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
