// Sixty tweens a frame, the busiest the main screen gets (bees, beans, icons, the menu): the frame
// cost of the tween phase, and how many allocations each frame makes once the pool is warm (none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counting replacements of the global allocator. GCC cannot see that these pair up once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace mossle;

namespace {

// Endless tweens: the steady state of a screen full of hovering things.
void BM_SixtyEndlessTweensPerFrame(benchmark::State& state) {
    Engine engine;
    engine.Add<TweenSystem>();
    for (int i = 0; i < 60; ++i) {
        Node& n = engine.CreateNode(Layer::World, "bee");
        if (i % 3 == 0) Tweens::LocalMove(n, {1, 2, 0}, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        else if (i % 3 == 1) Tweens::Scale(n, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        else Tweens::Sequence(n).Append(Tweens::LocalRotate(n, {0, 0, 20}, 0.3f)).Append(Tweens::LocalRotate(n, {0, 0, 0}, 0.3f)).SetLoops(-1);
    }
    engine.Tick(1.0f / 60);
    // The tween phase alone, run with the last frame's delta (the rest of the frame is not ours to count).
    TweenSystem& tweens = engine.Get<TweenSystem>();
    long before = gAllocations.load();
    for (auto _ : state) tweens.Run(engine);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SixtyEndlessTweensPerFrame);

// Short tweens that end and are replaced: the pool recycles them.
void BM_SixtyShortTweensRecycled(benchmark::State& state) {
    Engine engine;
    engine.Add<TweenSystem>();
    std::vector<Node*> nodes;
    for (int i = 0; i < 60; ++i) nodes.push_back(&engine.CreateNode(Layer::World, "bean"));
    int frame = 0;
    for (auto _ : state) {
        // Each node gets a fresh 0.1 s move every 6 frames: 60 tweens alive, 10 replaced per frame.
        for (int i = frame % 6; i < 60; i += 6) Tweens::LocalMove(*nodes[static_cast<size_t>(i)], {0, -3, 0}, 0.1f);
        engine.Tick(1.0f / 60);
        ++frame;
    }
}
BENCHMARK(BM_SixtyShortTweensRecycled);

}  // namespace

BENCHMARK_MAIN();
