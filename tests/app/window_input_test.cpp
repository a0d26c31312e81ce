// The window's input in a real window on MOSSLE_TEST_DISPLAY (or DISPLAY), as window_drawing_test
// opens it: a press held while the window is hidden, minimised or unfocused never gets its release, so
// the window ends it there, cancelled.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "app/real_window.h"
#include "app/sdl_window.h"
#include "platform/camera.h"
#include "platform/input/input.h"
#include "plants/sill_fixture.h"

using namespace mossle;

namespace {

// The sill's game fed by the real window, the way the desktop loop feeds it.
struct WindowedSill {
    SdlWindow& window;
    Sill sill;
    WindowCallbacks callbacks;

    explicit WindowedSill(SdlWindow& w) : window(w) {
        sill.game.engine().Get<Camera>().SetScreenSize(window.viewWidth(), window.viewHeight());
        Input& input = sill.game.engine().Get<Input>();
        callbacks.pointerDown = [&input](Vec2 p) { input.FeedPointerDown(p); };
        callbacks.pointerMove = [&input](Vec2 p) { input.FeedPointerMove(p); };
        callbacks.pointerUp = [&input](Vec2 p) { input.FeedPointerUp(p); };
        callbacks.pointerCancel = [&input] { input.FeedPointerCancel(); };
        Pump();
    }
    // Window coordinates of a world point (the window is exactly the game view).
    SDL_Point WindowPointOf(Vec2 world) {
        Vec2 screen = sill.game.engine().Get<Camera>().WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), window.viewHeight() - static_cast<int>(screen.y)};
    }
    void Mouse(Uint32 type, Vec2 world) {
        SDL_Event e{};
        e.type = type;
        SDL_Point at = WindowPointOf(world);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window.handle());
            e.motion.x = at.x;
            e.motion.y = at.y;
        } else {
            e.button.windowID = SDL_GetWindowID(window.handle());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = at.x;
            e.button.y = at.y;
        }
        SDL_PushEvent(&e);
        Pump();
    }
    void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.handle());
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    void Pump() {
        window.PumpEvents(callbacks);
        sill.game.Frames(1);
    }
};

}  // namespace

TEST(WindowInput, HidingMinimisingOrUnfocusingMidDragPutsTheCanBackAndStopsThePouring) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;  // made before the game and gone after it: it ends SDL when it closes
    if (!OpenRealWindow(window, 540, 960)) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display to open the window on";
        GTEST_SKIP() << "no display";
    }
    struct Case {
        const char* name;
        std::function<void(WindowedSill&)> leave, comeBack;
    } cases[] = {
        {"hidden (unmapped)", [](WindowedSill& w) { SDL_HideWindow(w.window.handle()); },
         [](WindowedSill& w) { SDL_ShowWindow(w.window.handle()); }},
        {"minimised", [](WindowedSill& w) { w.WindowEvent(SDL_WINDOWEVENT_MINIMIZED); },
         [](WindowedSill& w) { w.WindowEvent(SDL_WINDOWEVENT_RESTORED); }},
        {"unfocused", [](WindowedSill& w) { w.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); },
         [](WindowedSill& w) { w.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowedSill w(window);
        WaterData& water = w.sill.state().waterData;
        water.water = 41;
        w.Mouse(SDL_MOUSEBUTTONDOWN, Sill::kCanAtRest);
        w.Mouse(SDL_MOUSEMOTION, {1.8f, -0.9f});
        w.Mouse(SDL_MOUSEMOTION, Sill::kFingerUnderPlant);
        w.sill.game.Advance(1.5);
        const int pouring = water.water;
        ASSERT_LT(pouring, 41) << "the can pours over the plant";

        c.leave(w);
        w.Pump();
        w.sill.game.Advance(3);
        w.Pump();
        EXPECT_LE(pouring - water.water, 3) << "no more pouring than while the can glides off the plant";
        EXPECT_TRUE(w.sill.can().isResting()) << "the can went back to rest";

        c.comeBack(w);
        w.Pump();
        const Vec3 rest = w.sill.can().node().position();
        w.Mouse(SDL_MOUSEMOTION, Sill::kFingerUnderPlant);  // the bare cursor, no button pressed
        w.sill.game.Advance(1);
        EXPECT_EQ(w.sill.can().node().position(), rest) << "the can follows no bare cursor";
        w.Mouse(SDL_MOUSEBUTTONUP, Sill::kFingerUnderPlant);  // a late release ends nothing
        EXPECT_TRUE(w.sill.can().isResting());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// A window resized to the largest size X allows comes back to the largest side the game draws, and its
// view never exceeds it, whether SDL or someone outside (past the maximum the window asked for) made it.
TEST(WindowInput, AHugeResizeIsBroughtBackToTheLargestSide) {
    [[maybe_unused]] DisplayLibrariesMayLeak displayLibraries;
    SdlWindow window;
    if (!OpenRealWindow(window, 540, 960)) {
        if (std::getenv("MOSSLE_REQUIRE_DISPLAY")) FAIL() << "no display to open the window on";
        GTEST_SKIP() << "no display";
    }
    struct Case {
        const char* name;
        bool fromOutside;  // the window's own maximum lifted first, as a resize from outside ignores it
    } cases[] = {{"asked through SDL", false}, {"from outside", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromOutside) SDL_SetWindowMaximumSize(window.handle(), 32767, 32767);
        int resizedTo = 0;
        WindowCallbacks callbacks;
        callbacks.viewResized = [&resizedTo](int, int h) { resizedTo = h; };
        SDL_SetWindowSize(window.handle(), 32767, 32767);
        for (int i = 0; i < 20; ++i) {
            window.PumpEvents(callbacks);
            SDL_Delay(10);
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window.handle(), &w, &h);
        EXPECT_LE(w, SdlWindow::kLargestSide);
        EXPECT_LE(h, SdlWindow::kLargestSide);
        ASSERT_LE(window.viewHeight(), SdlWindow::kLargestSide);
        ASSERT_LE(window.viewWidth(), SdlWindow::kLargestSide);
        EXPECT_LE(resizedTo, SdlWindow::kLargestSide);
        SDL_SetWindowSize(window.handle(), 540, 960);
        window.PumpEvents(callbacks);
    }
}
