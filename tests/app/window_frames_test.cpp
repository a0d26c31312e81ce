// Every frame of a few seconds of play, as the window shows it: the cat changes face, the bees fly and the
// sky cross-fades to night. No frame of the window pane may jump away from both its neighbours while they
// agree (a picture drawn white, or missing, for one frame). Runs on MOSSLE_TEST_DISPLAY like the other
// window tests, and with them (the WindowDrawing suite) without the sanitizer's exit-time leak check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/real_window.h"
#include "app/sdl_window.h"
#include "mainscreen/main_screen_fixture.h"
#include "plants/plant_state.h"
#include "platform/camera.h"
#include "platform/render/render_system.h"
#include "platform/services/image_codec.h"
#include "rurad/rurad_controller.h"

using namespace mossle;

namespace {

// The pane's pixels (every other one, each way) of a frame.
std::vector<uint8_t> PaneOf(const Texture& frame, PixelRect pane) {
    std::vector<uint8_t> out;
    for (int y = std::max(pane.y, 0); y < std::min(pane.y + pane.h, frame.height); y += 2)
        for (int x = std::max(pane.x, 0); x < std::min(pane.x + pane.w, frame.width); x += 2)
            out.insert(out.end(), frame.Pixel(x, y), frame.Pixel(x, y) + 3);
    return out;
}

// The share of pane pixels more than a quarter of the range apart.
double Apart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1;
    size_t far = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
        far += worst > 64;
    }
    return static_cast<double>(far) / static_cast<double>(a.size() / 3);
}

}  // namespace

TEST(WindowDrawing, NoPaneFrameOfPlayJumpsAwayFromBothNeighbours) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;  // made before the game and gone after it: it ends SDL when it closes
    if (!OpenRealWindow(window, 540, 960, WindowDrawing::Gpu) || !window.drawsLists()) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display with an accelerated renderer";
        GTEST_SKIP() << "no display";
    }
    MainScreen screen;
    Engine& engine = screen.game.engine();
    engine.Get<Camera>().SetScreenSize(window.viewWidth(), window.viewHeight());
    auto& render = engine.Get<RenderSystem>();
    render.SetEnabled(true);
    // Night falls in a few seconds.
    screen.state().potDatas.curremtPotId = WaterPot::Grass;
    screen.SetUnbiasedTimeOfDay(17, 59, 57);
    screen.HideAndShowHub();
    screen.hub().RefreshBackground();
    screen.game.Frames(2);

    // The window pane: the sky behind the frame, with the cat's bubble and the bees in front of it.
    const Affine toPixels = render.WorldToPixels();
    const Vec2 topLeft = toPixels.Apply({-2.3f, 3.15f}), bottomRight = toPixels.Apply({2.3f, -1.3f});
    const PixelRect pane{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                         static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
    ASSERT_GT(pane.w, 100);
    ASSERT_GT(pane.h, 100);

    RuradController& cat = *GamePlayScreenManager::Instance()->ruradController;
    const RuradState moods[] = {RuradState::Laugh, RuradState::Smile, RuradState::Cry, RuradState::Normal};
    const char* shotsDir = std::getenv("MOSSLE_SHOTS_DIR");
    SpriteView& skyFade = *screen.hub().backgroundSwitchEffect;
    int jumps = 0, shownFrames = 0, fadeFrames = 0;
    // Shows `count` frames in the window, the cat changing face every third of a second, and looks at
    // each frame between two others.
    auto play = [&](int count) {
        std::vector<std::vector<uint8_t>> panes;
        std::vector<Texture> shots;  // the last three frames, to show a jump
        for (int frame = 0; frame < count; ++frame, ++shownFrames) {
            if (frame % 20 == 0) cat.ChangeToState(moods[(shownFrames / 20) % 4], false, true);
            screen.game.Frames(1);
            fadeFrames += skyFade.node().activeSelf() && skyFade.color.a < 1;
            Texture shown;
            window.Present(render.drawList(), &shown);
            ASSERT_EQ(shown.width, render.drawList().width());
            panes.push_back(PaneOf(shown, pane));
            if (shotsDir) {
                shots.push_back(std::move(shown));
                if (shots.size() > 3) shots.erase(shots.begin());
            }
            if (panes.size() < 3) continue;
            const double in = Apart(panes[0], panes[1]), out = Apart(panes[1], panes[2]), across = Apart(panes[0], panes[2]);
            // Neighbours that agree with each other while the frame between them does not: a flash.
            if (in > 0.01 && out > 0.01 && across < std::min(in, out) / 4) {
                ++jumps;
                ADD_FAILURE() << "frame " << shownFrames - 1 << " jumps: " << in * 100 << " % of the pane apart from the one before, "
                              << out * 100 << " % from the one after, which are " << across * 100 << " % apart";
                if (shotsDir && shots.size() == 3)
                    for (size_t i = 0; i < 3; ++i)
                        if (auto png = engine.Get<ImageCodec>().Encode(shots[i], ImageFormat::Png))
                            std::ofstream(std::string(shotsDir) + "/jump" + std::to_string(shownFrames - 1) + "_" +
                                              std::to_string(i) + ".png", std::ios::binary) << *png;
            }
            panes.erase(panes.begin());
        }
    };
    play(150);  // every face shown for the first time
    // The clock looks every ten seconds: it finds the night in its next look, and the sky cross-fades.
    screen.game.Advance(7.0);
    play(150);
    EXPECT_EQ(jumps, 0);
    // The sky cross-faded in view, and it is the night's now.
    EXPECT_GT(fadeFrames, 10);
    EXPECT_TRUE(screen.Visible("moon"));
}

// A frame drawn again only where it changed must be the frame drawn whole, on the GPU and with the
// software rasterizer alike: the cat sways and changes face, bees fly, the can is lifted and put back.
TEST(WindowDrawing, AFrameDrawnOnlyWhereItChangedIsTheWholeFrame) {
    for (WindowDrawing drawing : {WindowDrawing::Gpu, WindowDrawing::Cpu}) {
        SCOPED_TRACE(drawing == WindowDrawing::Gpu ? "on the GPU" : "with the software rasterizer");
        [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
        SdlWindow window;  // made before the game and gone after it: it ends SDL when it closes
        if (!OpenRealWindow(window, 360, 640, drawing)) {
            if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display";
            GTEST_SKIP() << "no display";
        }
        ASSERT_EQ(window.drawsLists(), drawing == WindowDrawing::Gpu) << window.drawingReason();
        MainScreen screen;
        Engine& engine = screen.game.engine();
        engine.Get<Camera>().SetScreenSize(window.viewWidth(), window.viewHeight());
        auto& render = engine.Get<RenderSystem>();
        render.SetEnabled(true);
        screen.game.Frames(2);
        RuradController& cat = *GamePlayScreenManager::Instance()->ruradController;
        const RuradState moods[] = {RuradState::Laugh, RuradState::Cry, RuradState::Smile};
        int partial = 0, unchanged = 0;
        for (int frame = 0; frame < 90; ++frame) {
            if (frame % 30 == 0) cat.ChangeToState(moods[frame / 30], false, true);
            screen.game.Frames(1);
            Texture inParts, whole;
            window.Present(render.drawList(), &inParts);
            partial += !window.lastRedrawn().empty();
            // The same list again changes nothing, and is not shown again.
            unchanged += !window.Present(render.drawList());
            window.ForgetShownFrame();
            window.Present(render.drawList(), &whole);
            ASSERT_EQ(inParts.width, whole.width);
            ASSERT_EQ(inParts.height, whole.height);
            ASSERT_TRUE(inParts.rgba == whole.rgba) << "frame " << frame << " differs from the frame drawn whole";
        }
        EXPECT_GT(partial, 60);  // most frames changed only in parts
        EXPECT_EQ(unchanged, 90);
    }
}
