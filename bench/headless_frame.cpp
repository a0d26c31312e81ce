// One frame of a busy screen: update and drawing of 200 sprites, 50 labels, 60 running tweens and 20
// routines, through the same game session the binary runs, at the window sizes of a phone-sized window
// (540x960) and of full screen on 1080p / 4K monitors (1080x1920, 1215x2160). The budget of a frame at
// 60 fps is 16.7 ms. Each size is drawn three ways:
//   Offscreen  the software rasterizer draws the list into memory (headless runs, windows without GPU)
//   DrawList   a consumer only counts the list: the main thread's cost of a frame when a GPU draws it
//   Window     the list drawn by SDL's renderer in a real window (needs a display; on a virtual X
//              display the GL is software too, so its figures say nothing of a real GPU)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/game_session.h"
#include "app/sdl_window.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render/rasterizer.h"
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

// A test session of the given screen size showing the busy scene, drawn three frames in (labels are
// rasterised once, then cached, as in play).
struct BusySession {
    static SessionOptions OptionsFor(int w, int h) {
        SessionOptions options;
        options.mode = SessionOptions::Mode::Test;
        options.dataDir = "/tmp/mossle-bench-frame";
        options.screenWidth = w;
        options.screenHeight = h;
        return options;
    }
    BusySession(int w, int h) : session(OptionsFor(w, h)) {
        session.engine().Get<Camera>().SetScreenSize(w, h);
        BuildBusyScene(session.engine());
        session.engine().Get<RenderSystem>().SetEnabled(true);
        session.Frames(3);
    }
    GameSession session;
};

enum class Consumer { Offscreen, DrawList, Window };

// What a GPU consumer does on the main thread besides the driver's work: read every draw and vertex.
size_t CountDrawList(const DrawList& list) {
    size_t sum = 0;
    for (const Draw& d : list.draws()) {
        sum += d.vertexCount + (d.texture ? d.texture->id() : 0) + d.color.a;
        const DrawVertex* v = list.VerticesOf(d);
        for (uint32_t i = 0; i < d.vertexCount; ++i) sum += static_cast<size_t>(v[i].x + v[i].u);
    }
    return sum;
}

void BusyFrame(benchmark::State& state, Consumer consumer) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::optional<SdlWindow> window;  // made before the session, gone after it: it ends SDL as it closes
    if (consumer == Consumer::Window) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return state.SkipWithError("no display (scripts/bench-drawing starts one)");
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string error;
        // A display that just saw the last window go may refuse the next one for a moment.
        for (int attempt = 0; attempt < 5; ++attempt) {
            window.emplace();
            if (window->Open("Mossle bench", w, h, &error, WindowDrawing::Gpu)) break;
            window.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!window) return state.SkipWithError(error.c_str());
        if (!window->drawsLists()) return state.SkipWithError("no accelerated renderer");
        if (window->viewWidth() != w || window->viewHeight() != h)
            return state.SkipWithError("the display is too small for the window");
    }
    {
        BusySession busy(w, h);
        GameSession& session = busy.session;
        auto& render = session.engine().Get<RenderSystem>();
        size_t draws = 0;
        for (auto _ : state) {
            session.Frame();
            switch (consumer) {
                case Consumer::Offscreen: benchmark::DoNotOptimize(render.framebuffer().rgba.data()); break;
                case Consumer::DrawList: benchmark::DoNotOptimize(CountDrawList(render.drawList())); break;
                case Consumer::Window:  // whole frames: the worst case, not what a screen at rest pays
                    window->ForgetShownFrame();
                    window->Present(render.drawList());
                    break;
            }
            draws = render.drawList().draws().size();
        }
        state.counters["draws"] = static_cast<double>(draws);
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    window.reset();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// The rasterizer alone on one thread, drawing the busy frame's list again and again: the span loop's
// own cost, which a loaded machine's scheduling does not blur as it does the banded wall time.
void OneBandRaster(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    BusySession busy(w, h);
    auto& render = busy.session.engine().Get<RenderSystem>();
    Texture target;
    for (auto _ : state) {
        Rasterize(render.drawList(), target, 1);
        benchmark::DoNotOptimize(target.rgba.data());
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Args({1215, 2160});
    b->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK_CAPTURE(BusyFrame, Offscreen, Consumer::Offscreen)->Apply(Sizes);
BENCHMARK_CAPTURE(BusyFrame, DrawList, Consumer::DrawList)->Apply(Sizes);
BENCHMARK_CAPTURE(BusyFrame, Window, Consumer::Window)->Apply(Sizes);
BENCHMARK(OneBandRaster)->Apply(Sizes);

BENCHMARK_MAIN();
