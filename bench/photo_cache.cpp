// The photo cache while a player pages through a full album of 90 full-screen photos (1080 x 1920, what
// a large window captures): the decoded pictures held stay within the cache's budget instead of the
// ~700 MB all of them take, and a page of nine photos and the detail still come from memory. The time
// measured is one photo saved (a PNG of a blank picture, quick to write) and cached.

#include <benchmark/benchmark.h>

#include <string>

#include "kit/image_loader.h"
#include "platform/engine.h"
#include "platform/services/posix_file_system.h"
#include "platform/sdl/sdl_image_codec.h"

using namespace mossle;

static void BM_PhotoCacheOverAFullAlbum(benchmark::State& state) {
    PosixFileSystem files("/tmp/mossle-bench-photo-cache");
    SdlImageCodec codec;
    Engine engine;
    ImageLoader loader(files, codec, [](std::function<void()> job) { job(); }, [](std::function<void()> w) { w(); },
                       engine.log());
    const Texture photo(1080, 1920);
    size_t uncapped = 0;
    int slot = 0;
    for (auto _ : state) {
        std::string name = "Rurad" + std::to_string(slot % 90);
        benchmark::DoNotOptimize(loader.SaveImage(photo, name, "Photo", false));
        if (slot < 90) uncapped += photo.rgba.size();
        ++slot;
    }
    state.counters["cacheMB"] = static_cast<double>(loader.cacheBytes()) / (1 << 20);
    state.counters["photosCached"] = static_cast<double>(loader.cachedCount());
    state.counters["allDecodedMB"] = static_cast<double>(uncapped) / (1 << 20);
}
BENCHMARK(BM_PhotoCacheOverAFullAlbum)->Iterations(90)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
