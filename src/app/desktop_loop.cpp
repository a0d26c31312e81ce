#include "app/desktop_loop.h"

#include <SDL.h>
#include <signal.h>

#include <cstdlib>
#include <future>
#include <iostream>

#include "app/idle_frame_policy.h"
#include "app/sdl_window.h"
#include "platform/camera.h"
#include "platform/frame_pacer.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/stopwatch.h"
#include "settings/popup_garden.h"
#include "state/game_scenes.h"

namespace mossle {

namespace {

// The terminal the game was started from closed (SIGHUP): the window closes as when the player closes
// it. SDL already turns SIGINT and SIGTERM into its quit event.
volatile sig_atomic_t hangUp = 0;
void OnHangUp(int) { hangUp = 1; }

// A game whose display goes away (the desktop logged out, the X server ended) is ended by the display
// library through exit() from inside the event pump, between two frames: the quit save runs then.
GameSession* endingSession = nullptr;
void SaveBeforeExit() {
    GameSession* session = endingSession;
    endingSession = nullptr;
    if (!session) return;
    session->engine().log().Error("The display went away: saving before the game ends");
    session->Quit();
}

}  // namespace

int RunDesktop(SessionOptions options, int frames, const std::string& screenshot, WindowDrawing drawing) {
    Stopwatch launch;
    SdlWindow window;
    // The game's files are read, its sounds started and its first screen's pictures drawn on another
    // thread while this one opens the window (SDL's video stays on this thread). The thread is joined
    // before the window goes, and so before SDL ends.
    std::future<SessionPreparation> preparing;
    try {
        preparing = std::async(std::launch::async, PrepareSession, options);
    } catch (const std::system_error&) {
        preparing = std::async(std::launch::deferred, PrepareSession, options);  // no thread: read here
    }
    std::string error;
    if (!window.Open("Mossle", options.screenWidth, options.screenHeight, &error, drawing)) {
        std::cerr << "mossle: " << error << "\n(try --headless for a run without a display)\n";
        return 1;
    }
    options.screenWidth = window.viewWidth();
    options.screenHeight = window.viewHeight();
    GameSession session(options, preparing.get());
    Engine& engine = session.engine();
    engine.log().Info("The window draws with " + window.drawingReason());
    auto& input = engine.Get<Input>();
    bool closing = false;
    bool inBackground = false;
    IdleFramePolicy policy;

    WindowCallbacks callbacks;
    callbacks.pointerDown = [&](Vec2 p) { input.FeedPointerDown(p); };
    callbacks.pointerMove = [&](Vec2 p) { input.FeedPointerMove(p); };
    callbacks.pointerUp = [&](Vec2 p) { input.FeedPointerUp(p); };
    callbacks.pointerCancel = [&] { input.FeedPointerCancel(); };
    callbacks.back = [&] { input.FeedBack(); };
    callbacks.text = [&](const std::string& t) { input.FeedText(t); };
    callbacks.editKey = [&](int key) { key == 8 ? input.FeedBackspace() : input.FeedEnter(); };
    callbacks.navKey = [&](NavKey key) { input.FeedNavKey(key); };
    callbacks.background = [&](bool background) {
        if (background == inBackground) return;
        inBackground = background;
        // The game goes on in the background (its clocks and saves do), but nobody sees its frames.
        engine.Get<RenderSystem>().SetEnabled(!background);
        engine.SendApplicationPause(background);
        policy.SetHidden(background);
    };
    callbacks.focus = [&](bool focused) { policy.SetFocused(focused); };
    callbacks.quit = [&] { closing = true; };
    // A garden file dropped on the window: the garden's saves ask whether to bring it in.
    callbacks.fileDropped = [](const std::string& path) {
        if (auto* garden = PopupGardenController::Instance()) garden->AskToImport(path);
    };
    int largestViewArea = window.viewWidth() * window.viewHeight();
    callbacks.viewResized = [&](int w, int h) {
        // A larger view needs larger frames, which is what can fail: the game is saved first.
        if (w * h > largestViewArea) {
            largestViewArea = w * h;
            std::string problem;
            if (!session.SaveNow(&problem)) engine.log().Error("Saving before a resize failed: " + problem);
        }
        engine.Get<Camera>().SetScreenSize(w, h);
    };

    struct sigaction hangUpAction {};
    hangUpAction.sa_handler = OnHangUp;
    sigemptyset(&hangUpAction.sa_mask);
    sigaction(SIGHUP, &hangUpAction, nullptr);
    static bool exitHookInstalled = std::atexit(SaveBeforeExit) == 0;
    (void)exitHookInstalled;

    session.Boot();
    endingSession = &session;
    // The start-up's frames (services made one a frame, the main screen built and settled) run back
    // to back and unseen: the first frame shown is the finished main screen.
    constexpr int kSettleFrames = 2;
    engine.Get<RenderSystem>().SetEnabled(false);
    for (int i = 0, settled = 0; i < 600 && settled < kSettleFrames && !closing; ++i) {
        window.PumpEvents(callbacks);
        session.Frame(static_cast<float>(GameSession::kFrameSeconds));
        if (engine.activeSceneIndex() == kPlayScreenBuildIndex) ++settled;
    }
    engine.Get<RenderSystem>().SetEnabled(!inBackground);
    FramePacer pacer;
    policy.NoteActivity(FramePacer::Now());
    for (int frame = 0; !closing && (frames < 0 || frame < frames); ++frame) {
        const int fullRate = engine.time().targetFrameRate;
        // Below the full rate the loop sleeps in the event queue, so an input is handled at once.
        if (int rate = policy.Rate(FramePacer::Now(), fullRate); rate < fullRate)
            window.WaitForEvent(pacer.SecondsUntilDue(rate));
        if (window.PumpEvents(callbacks) > 0) policy.NoteActivity(FramePacer::Now());
        if (hangUp) {
            engine.log().Info("The terminal closed: quitting");
            closing = true;
        }
        if (closing) break;
        session.Frame(pacer.NextFrame(policy.Rate(FramePacer::Now(), fullRate)));
        if (engine.Animating() || input.pointerHeld()) policy.NoteActivity(FramePacer::Now());
        window.SetTextInput(input.textInputWanted());
        if (policy.Draws() && !inBackground) {
            window.Present(engine.Get<RenderSystem>().drawList());
            if (frame == 0) engine.log().Debug("First frame shown " + std::to_string(launch.ElapsedSeconds()) + " s after the start");
        }
        if (engine.quitRequested()) closing = true;
    }
    int code = 0;
    if (!screenshot.empty() && !session.Screenshot(screenshot, &error)) {
        std::cerr << "mossle: screenshot failed: " << error << '\n';
        code = 1;
    }
    endingSession = nullptr;
    // The quit signal reaches the game, and its save is written, before the window goes.
    if (!session.Quit()) {
        std::cerr << "mossle: the last save could not be written: " << session.LatestSaveProblem() << '\n';
        code = 1;
    }
    return code;
}

}  // namespace mossle
