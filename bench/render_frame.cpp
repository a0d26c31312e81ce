// A busy screen at the default window size: 200 sprites (emoji, panels, rotated and scaled) and 50
// labels, drawn again and again. The labels are cached after the first frame, as in play.
#include <benchmark/benchmark.h>

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_view.h"
#include "platform/sdl/ttf_glyph_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace mossle;

// The engine is put together by hand, without a session: the camera and glyph source go in before
// the render system. The measured loop never ticks the engine, so the figure is the cost of
// drawing alone, with no updates or routines in it.
static void BM_BusyFrame(benchmark::State& state) {
    Engine engine;
    engine.Add<Camera>(540, 960);
    engine.Set<GlyphSource>(std::make_unique<TtfGlyphSource>(engine.log()));
    auto& render = engine.Add<RenderSystem>(engine);
    auto& sprites = engine.Add<SpriteLibrary>(engine);
    const char* names[] = {"emoji:🌻", "emoji:🐱", "emoji:🐝", "shape:panel,r=24", "shape:circle", "shape:star"};
    for (int i = 0; i < 200; ++i) {
        // Fixed multipliers scatter the sprites the same way on each run: x falls in -500..499 and
        // y in -950..949. For i = 11, 1067 % 1000 - 500 gives x = -433, and 583 - 950 gives y =
        // -367.
        float x = static_cast<float>((i * 97) % 1000) - 500, y = static_cast<float>((i * 53) % 1900) - 950;
        if (i % 2 == 0) {
            Node& n = engine.CreateNode(Layer::Canvas, "icon");
            n.SetSizeDelta({120, 120});
            n.SetAnchoredPosition({x, y});
            n.SetLocalEulerAngles({0, 0, static_cast<float>(i * 7 % 40) - 20});
            auto& img = n.AddComponent<Image>(sprites.Get(names[i % 6]));
            if (i % 6 == 3) img.type = ImageType::Sliced;
        } else {
            Node& n = engine.CreateNode(Layer::World, "thing");
            // Dividing by 200 brings the canvas-sized numbers down to world units, about -2.5..2.5
            // across and -4.75..4.75 up.
            n.SetLocalPosition({x / 200, y / 200});
            n.SetLocalScale(0.6f);
            n.AddComponent<SpriteView>(sprites.Get(names[i % 6]));
        }
    }
    for (int i = 0; i < 50; ++i) {
        Node& n = engine.CreateNode(Layer::Canvas, "label");
        n.SetSizeDelta({400, 80});
        n.SetAnchoredPosition({static_cast<float>((i * 131) % 700) - 350, static_cast<float>((i * 71) % 1800) - 900});
        n.AddComponent<Text>("Water " + std::to_string(i) + " 🌻").fontSize = 36;
    }
    // Drawn once before timing starts, so rasterising the labels stays out of the figure.
    render.RenderNow();
    for (auto _ : state) {
        render.RenderNow();
        benchmark::DoNotOptimize(render.framebuffer().rgba.data());
    }
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
