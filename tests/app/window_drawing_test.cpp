// The window's GPU path against the software rasterizer, in a real window on MOSSLE_TEST_DISPLAY (or
// DISPLAY). scripts/test starts a virtual X display for it and sets MOSSLE_REQUIRE_DISPLAY, so there it
// cannot be skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/real_window.h"
#include "app/sdl_draw_list_renderer.h"
#include "app/sdl_window.h"
#include "harness/test_game.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render/rasterizer.h"
#include "platform/render/render_system.h"
#include "platform/ui/text.h"
#include "platform/services/image_codec.h"

using namespace mossle;

namespace {

// Writes both pictures, and the two side by side with the window on the left, when MOSSLE_SHOTS_DIR
// names a folder.
void SaveSideBySide(Engine& engine, const Texture& window, const Texture& offscreen) {
    const char* dir = std::getenv("MOSSLE_SHOTS_DIR");
    if (!dir || !*dir) return;
    auto save = [&](const Texture& t, const char* name) {
        if (auto png = engine.Get<ImageCodec>().Encode(t, ImageFormat::Png))
            std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << *png;
    };
    save(window, "window.png");
    save(offscreen, "offscreen.png");
    Texture both(window.width * 2 + 8, window.height);
    for (int y = 0; y < window.height; ++y) {
        std::copy_n(window.Pixel(0, y), window.width * 4, both.Pixel(0, y));
        std::copy_n(offscreen.Pixel(0, y), offscreen.width * 4, both.Pixel(window.width + 8, y));
    }
    save(both, "window-and-offscreen.png");
}

}  // namespace

TEST(WindowDrawing, TheGpuFrameMatchesTheOffscreenPicture) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;  // made before the game and gone after it: it ends SDL when it closes
    if (!OpenRealWindow(window, 540, 960, WindowDrawing::Gpu)) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display to open the window on";
        GTEST_SKIP() << "no display";
    }
    if (!window.drawsLists()) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no accelerated renderer on the display";
        GTEST_SKIP() << "no accelerated renderer";
    }
    TestGame game;
    Engine& engine = game.engine();
    engine.Get<Camera>().SetScreenSize(window.viewWidth(), window.viewHeight());
    auto& render = engine.Get<RenderSystem>();
    render.SetEnabled(true);
    game.Frames(3);

    Texture shown;
    window.Present(render.drawList(), &shown);
    const Texture& offscreen = render.framebuffer();
    ASSERT_EQ(shown.width, offscreen.width);
    ASSERT_EQ(shown.height, offscreen.height);
    SaveSideBySide(engine, shown, offscreen);

    double total = 0;
    int far = 0;  // pixels more than a quarter of the range apart in some channel
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const uint8_t* a = shown.Pixel(x, y);
            const uint8_t* b = offscreen.Pixel(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(a[c] - b[c]);
                total += d;
                worst = std::max(worst, d);
            }
            if (worst > 64) ++far;
        }
    double mean = total / (3.0 * shown.width * shown.height);
    RecordProperty("mean_level_difference", std::to_string(mean));
    EXPECT_LT(mean, 3.0);
    // Edges may land a pixel apart; whole shapes may not.
    EXPECT_LT(far, shown.width * shown.height / 100);

    // Textures go up once: frames that show the same pictures, and labels whose colour changes (a tint),
    // upload nothing more.
    const int uploads = window.gpu()->uploads();
    game.Frames(1);
    window.Present(render.drawList());
    int labels = 0;
    engine.ForEachNode([&](Node& n) {
        if (auto* text = n.GetComponent<Text>()) text->color = {0.2f, 0.6f, 0.3f, 0.7f}, ++labels;
    });
    EXPECT_GT(labels, 0);
    game.Frames(1);
    window.Present(render.drawList());
    EXPECT_EQ(window.gpu()->uploads(), uploads);
}

// On the GPU, sprites cut from one texture and copies packed side by side on a page must not show
// their neighbours either, whatever the turn and scale; and the window shows what the rasterizer draws.
TEST(WindowDrawing, NeighboursNeverBleedInOnTheGpu) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;
    if (!OpenRealWindow(window, 180, 320, WindowDrawing::Gpu) || !window.drawsLists()) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display with an accelerated renderer";
        GTEST_SKIP() << "no display";
    }
    auto solid = [](int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        Texture t(w, h);
        for (int i = 0; i < w * h; ++i) t.rgba[i * 4] = r, t.rgba[i * 4 + 1] = g, t.rgba[i * 4 + 2] = b, t.rgba[i * 4 + 3] = 255;
        return t;
    };
    Texture halves = solid(16, 8, 255, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) halves.Pixel(x, y)[0] = 0, halves.Pixel(x, y)[2] = 255;
    Sprite left;
    left.texture = std::make_shared<Texture>(halves);
    left.pixelRect = {0, 0, 8, 8};
    Sprite lone;  // a texture of its own, packed beside blue ones
    lone.texture = std::make_shared<Texture>(solid(8, 8, 255, 0, 0));
    lone.pixelRect = {0, 0, 8, 8};
    Sprite blue;
    blue.texture = std::make_shared<Texture>(solid(8, 8, 0, 0, 255));
    blue.pixelRect = {0, 0, 8, 8};

    const int w = window.viewWidth(), h = window.viewHeight();
    for (float degrees : {0.0f, 33.0f, -147.0f}) {
        SCOPED_TRACE(degrees);
        DrawList list;
        list.Reset(w, h);
        list.clearColor = Color{0, 1, 0, 1};  // neither red nor blue
        list.DrawSprite(blue, Affine::TRS({-100, -100}, 0, {1, 1}), {0, 0, 8, 8}, Color::White());  // packed, not shown
        list.DrawSprite(left, Affine::TRS({w * 0.5f, h * 0.3f}, degrees, {5.5f, 5.5f}), {-4, -4, 8, 8}, Color::White());
        list.DrawSprite(lone, Affine::TRS({w * 0.5f, h * 0.7f}, degrees, {5.5f, 5.5f}), {-4, -4, 8, 8}, Color::White());
        Texture shown;
        window.Present(list, &shown);
        ASSERT_EQ(shown.width, w);
        int own = 0, foreign = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const uint8_t* p = shown.Pixel(x, y);
                if (p[0] > 0) ++own;
                if (p[2] > 0) ++foreign;
            }
        EXPECT_GT(own, 2 * 30 * 30);
        EXPECT_EQ(foreign, 0);
        // The edges are the rasterizer's: clamped to the sprite, not faded into what lies beside it.
        Texture offscreen;
        Rasterize(list, offscreen);
        int apart = 0;
        for (int i = 0; i < w * h * 4; ++i) apart += std::abs(shown.rgba[i] - offscreen.rgba[i]) > 64;
        EXPECT_LT(apart, own / 50);
    }
}

// Half-transparent nine-slices and radial fills, turned, show any seam (a strip drawn twice or left
// out): the GPU must draw them as the rasterizer does.
TEST(WindowDrawing, SlicesAndRadialFillsMatchTheRasterizer) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;
    if (!OpenRealWindow(window, 180, 320, WindowDrawing::Gpu) || !window.drawsLists()) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display with an accelerated renderer";
        GTEST_SKIP() << "no display";
    }
    Sprite panel;
    Texture white(9, 9);
    std::fill(white.rgba.begin(), white.rgba.end(), 255);
    panel.texture = std::make_shared<Texture>(white);
    panel.pixelRect = {0, 0, 9, 9};
    panel.border = {3, 3, 3, 3};
    const int w = window.viewWidth(), h = window.viewHeight();
    DrawList list;
    list.Reset(w, h);
    list.clearColor = Color{0, 0, 0, 1};
    const Color half{1, 0.8f, 0.4f, 0.5f};
    list.DrawSliced(panel, Affine::TRS({w * 0.5f, h * 0.25f}, 23, {1.7f, 1.7f}), {-40, -25, 80, 50}, half, 2.3f);
    DrawStyle radial;
    radial.radial = RadialFill{90, 0.62f, true};
    list.DrawSprite(panel, Affine::TRS({w * 0.5f, h * 0.7f}, -31, {1.3f, 1.3f}), {-45, -45, 90, 90}, half, radial);
    Texture shown, offscreen;
    window.Present(list, &shown);
    Rasterize(list, offscreen);
    ASSERT_EQ(shown.width, offscreen.width);
    double total = 0;
    int apart = 0, covered = 0;
    for (int i = 0; i < w * h * 4; i += 4) {
        covered += offscreen.rgba[i] > 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(shown.rgba[i + c] - offscreen.rgba[i + c]);
            total += d;
            apart += d > 32;
        }
    }
    EXPECT_GT(covered, 5000);
    EXPECT_LT(total / (3.0 * w * h), 1.0);
    // Edges may fall a pixel apart here and there; a seam would be a whole strip of them.
    EXPECT_LT(apart, covered / 200);
}

// One texture drawn nearest and bilinear in the same frame: each draw keeps its own sampling (the GPU
// textures' sampling is fixed when they are made, so the two draws take copies of their own).
TEST(WindowDrawing, NearestAndBilinearDrawsOfOneTextureEachKeepTheirSampling) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;
    if (!OpenRealWindow(window, 180, 320, WindowDrawing::Gpu) || !window.drawsLists()) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display with an accelerated renderer";
        GTEST_SKIP() << "no display";
    }
    Texture checker(2, 2);
    for (int i = 0; i < 4; ++i) {
        const uint8_t v = (i == 0 || i == 3) ? 255 : 0;
        checker.rgba[i * 4] = checker.rgba[i * 4 + 1] = checker.rgba[i * 4 + 2] = v;
        checker.rgba[i * 4 + 3] = 255;
    }
    Sprite sprite;
    sprite.texture = std::make_shared<Texture>(checker);
    sprite.pixelRect = {0, 0, 2, 2};
    const int w = window.viewWidth(), h = window.viewHeight();
    DrawList list;
    list.Reset(w, h);
    list.clearColor = Color{0, 0, 1, 1};
    DrawStyle nearest;
    nearest.sampling = Sampling::Nearest;
    const Affine top = Affine::TRS({w * 0.5f, h * 0.25f}, 0, {1, 1}), bottom = Affine::TRS({w * 0.5f, h * 0.75f}, 0, {1, 1});
    list.DrawSprite(sprite, top, {-40, -40, 80, 80}, Color::White(), nearest);
    list.DrawSprite(sprite, bottom, {-40, -40, 80, 80}, Color::White());
    for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the copies made in the first
        SCOPED_TRACE(frame);
        Texture shown;
        window.Present(list, &shown);
        ASSERT_EQ(shown.width, w);
        // Greys strictly between black and white inside each square (edges of the squares left out).
        auto greys = [&](int cy) {
            int n = 0;
            for (int y = cy - 30; y < cy + 30; ++y)
                for (int x = w / 2 - 30; x < w / 2 + 30; ++x) n += shown.Pixel(x, y)[0] > 40 && shown.Pixel(x, y)[0] < 215;
            return n;
        };
        EXPECT_LT(greys(h / 4), 60 * 3) << "nearest: two sharp colours, a seam at most";
        EXPECT_GT(greys(3 * h / 4), 60 * 20) << "bilinear: a blend across the square";
    }
}
