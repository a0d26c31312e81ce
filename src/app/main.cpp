// mossle: the game in a window, headless for automation, or the content check.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <signal.h>

#include "app/automation_driver.h"
#include "app/data_folder_lock.h"
#include "app/desktop_loop.h"
#include "app/game_session.h"
#include "app/options.h"
#include "state/content_check.h"

using namespace mossle;

namespace {

// A driven game told to stop (SIGTERM, SIGINT, or SIGHUP when its terminal closes) stops reading its
// input and quits with its save, as at the end of input.
volatile sig_atomic_t stopDriving = 0;
void OnStopSignal(int) { stopDriving = 1; }

void StopDrivingOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a read waiting for the next line returns, and the driver stops
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

SessionOptions SessionFrom(const AppOptions& o, SessionOptions::Mode mode) {
    SessionOptions s;
    s.mode = mode;
    s.dataDir = o.dataDir;
    s.lang = o.lang;
    if (o.seed) s.seed = *o.seed;
    s.dev = o.dev;
    // The window's size, or the size of the offscreen screen of a headless run.
    s.screenWidth = o.windowWidth;
    s.screenHeight = o.windowHeight;
    return s;
}

int CheckContentCommand() {
    auto problems = CheckContent(MOSSLE_CONTENT_DIR);
    for (auto& p : problems) std::cout << p.ToString() << '\n';
    if (problems.empty()) {
        std::cout << "content: no problems\n";
        return 0;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

// A headless session, its files read and first pictures drawn by a few threads at once.
std::unique_ptr<GameSession> HeadlessSession(const AppOptions& o) {
    SessionOptions options = SessionFrom(o, SessionOptions::Mode::Headless);
    return std::make_unique<GameSession>(options, PrepareSession(options));
}

int HeadlessFrames(const AppOptions& o) {
    auto made = HeadlessSession(o);
    GameSession& session = *made;
    session.Boot();
    session.Frames(o.frames);
    int code = 0;
    if (!o.screenshot.empty()) {
        std::string error;
        if (!session.Screenshot(o.screenshot, &error)) {
            std::cerr << "mossle: screenshot failed: " << error << '\n';
            code = 1;
        }
    }
    if (!session.Quit()) {
        std::cerr << "mossle: the last save could not be written: " << session.LatestSaveProblem() << '\n';
        code = 1;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed output pipe (`mossle --headless --drive ... | head -1`) must not kill the game before its
    // quit save: writes then fail, and the driver takes that as the end of its input.
    signal(SIGPIPE, SIG_IGN);
    ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "mossle: " << parsed.error << "\n\n" << UsageText();
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "mossle " << MOSSLE_VERSION << '\n';
        return 0;
    }
    if (o.checkContent) return CheckContentCommand();
    DataFolderLock lock;
    if (std::string error; !lock.Acquire(o.dataDir, &error)) {
        std::cerr << "mossle: " << error << '\n';
        // A player who started the game from the desktop sees no terminal.
        if (!o.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Mossle", error.c_str(), nullptr);
        return 1;
    }
    if (o.headless) {
        if (o.drive) {
            auto made = HeadlessSession(o);
            GameSession& session = *made;
            session.Boot();
            AutomationDriver driver(session);
            StopDrivingOnSignals();
            return driver.Run(std::cin, std::cout, &stopDriving);
        }
        if (o.frames < 0) {
            std::cerr << "mossle: --headless needs --drive or --frames N\n\n" << UsageText();
            return 2;
        }
        return HeadlessFrames(o);
    }
    const WindowDrawing drawing = o.drawing == "gpu" ? WindowDrawing::Gpu
                                  : o.drawing == "cpu" ? WindowDrawing::Cpu
                                                       : WindowDrawing::Auto;
    return RunDesktop(SessionFrom(o, SessionOptions::Mode::Window), o.frames, o.screenshot, drawing);
}
