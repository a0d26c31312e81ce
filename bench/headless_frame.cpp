// One headless frame of a busy screen: update and offscreen render at 540x960 of 200 sprites, 50 labels,
// 60 running tweens and 20 routines, through the same game session the binary runs. The budget of a
// frame at 60 fps is 16.7 ms.
#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_view.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace mossle;

namespace {

// Twenty of these keep a routine each, waking every frame or every few seconds like the game's timers.
struct Ticker : Behaviour {
    int wakes = 0;
    Routine EveryFrame() {
        for (;;) { co_await NextFrame(); ++wakes; }
    }
    Routine EverySecond() {
        for (;;) { co_await WaitSeconds(1.0); ++wakes; }
    }
};

void BuildBusyScene(Engine& engine) {
    auto& sprites = engine.Get<SpriteLibrary>();
    const char* names[] = {"emoji:🌻", "emoji:🐱", "emoji:🐝", "shape:panel,r=24", "shape:circle", "shape:star"};
    int tweens = 0;
    for (int i = 0; i < 200; ++i) {
        float x = static_cast<float>((i * 97) % 1000) - 500, y = static_cast<float>((i * 53) % 1900) - 950;
        Node* node;
        if (i % 2 == 0) {
            Node& n = engine.CreateNode(Layer::Canvas, "icon");
            n.SetSizeDelta({120, 120});
            n.SetAnchoredPosition({x, y});
            n.SetLocalEulerAngles({0, 0, static_cast<float>(i * 7 % 40) - 20});
            auto& img = n.AddComponent<Image>(sprites.Get(names[i % 6]));
            if (i % 6 == 3) img.type = ImageType::Sliced;
            node = &n;
        } else {
            Node& n = engine.CreateNode(Layer::World, "thing");
            n.SetLocalPosition({x / 200, y / 200});
            n.SetLocalScale(0.6f);
            n.AddComponent<SpriteView>(sprites.Get(names[i % 6]));
            node = &n;
        }
        if (tweens < 60 && i % 3 == 0) {
            ++tweens;
            if (tweens % 2) Tweens::Scale(*node, 0.8f, 1.5f).SetLoops(-1, LoopType::Yoyo);
            else Tweens::Rotate(*node, {0, 0, 30}, 2.0f).SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (int i = 0; i < 50; ++i) {
        Node& n = engine.CreateNode(Layer::Canvas, "label");
        n.SetSizeDelta({400, 80});
        n.SetAnchoredPosition({static_cast<float>((i * 131) % 700) - 350, static_cast<float>((i * 71) % 1800) - 900});
        n.AddComponent<Text>("Water " + std::to_string(i) + " 🌻").fontSize = 36;
    }
    for (int i = 0; i < 20; ++i) {
        auto& ticker = engine.CreateNode(Layer::World, "ticker").AddComponent<Ticker>();
        ticker.StartRoutine(i % 2 ? ticker.EveryFrame() : ticker.EverySecond());
    }
}

}  // namespace

static void BM_HeadlessFrame(benchmark::State& state) {
    SessionOptions options;
    options.mode = SessionOptions::Mode::Test;
    options.dataDir = "/tmp/mossle-bench-frame";
    GameSession session(options);
    BuildBusyScene(session.engine());
    auto& render = session.engine().Get<RenderSystem>();
    render.SetEnabled(true);
    session.Frames(3);  // labels are rasterised once, then cached, as in play
    for (auto _ : state) {
        session.Frame();
        benchmark::DoNotOptimize(render.framebuffer().rgba.data());
    }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
