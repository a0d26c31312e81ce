#pragma once
// One running game: an engine with every service and system the game uses, booted into its first scene.
// The window loop, the headless runner, the automation driver and the test harness all drive a
// GameSession, so they run exactly the same game.
//
// Rules: a session owns its engine; make one per game (tests make one per test). In Window mode the
// clocks are the machine's, sound goes to the audio device and videos play on their own timer. In
// Headless and Test mode one virtual clock drives the frames, the device clock and the unbiased clock,
// sound is recorded, videos are scripted by the driver, and frames are drawn only when a picture is
// asked for. Pointer positions given to the session are in world units unless said otherwise.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/math.h"

namespace mossle {

class BootTimeSource;
class FileSystem;
class Node;
class PictureBasesMadeAhead;
class ProcessLauncher;
class SoundBank;
class TableLocalization;
class VirtualClock;
struct LoadedContent;

struct SessionOptions {
    enum class Mode { Window, Headless, Test };
    Mode mode = Mode::Headless;
    std::string dataDir;     // empty: the XDG data folder (and cache folder); else DIR and DIR/cache
    std::string lang;        // empty: from LANG, else English
    uint64_t seed = 12345;
    int screenWidth = 540, screenHeight = 960;
    bool dev = false;
    std::string contentDir;  // empty: the shipped content folder
    // Tests only: makes the file system over the data folder (a faulty one); empty: the POSIX one.
    std::function<std::unique_ptr<FileSystem>(const std::string& dataDir)> makeFileSystem;
};

// What a session reads and makes of the game's files before it can start: the words, the sounds (being
// synthesised on threads of their own), the content and the bases of the first screen's pictures. The
// window's start-up makes it on another thread while the window opens, and hands it to the session once
// that thread is done; a session made without one reads its words and sounds itself and the rest as
// the start-up reaches them.
struct SessionPreparation {
    SessionPreparation();
    SessionPreparation(SessionPreparation&&) noexcept;
    SessionPreparation& operator=(SessionPreparation&&) noexcept;
    ~SessionPreparation();  // stops the sounds' synthesis, when no session took it, and waits for it

    std::unique_ptr<TableLocalization> localization;
    bool localizationLoaded = false;
    std::string localizationError;
    std::shared_ptr<SoundBank> sounds;
    bool soundsLoaded = false;
    std::string soundsError;
    std::future<void> synthesis;  // not valid: the session's worker synthesises the sounds
    std::shared_ptr<std::atomic<bool>> stopSynthesis = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<LoadedContent> content;
    std::shared_ptr<PictureBasesMadeAhead> pictures;
};

// Everything of the preparation, on the calling thread (any thread: it touches no engine or display).
SessionPreparation PrepareSession(const SessionOptions& options);

// The sprites a new game's first screen shows: the window's start-up draws their pictures ahead.
const std::vector<std::string>& FirstScreenPictures();

// What `get PATH` reports of a node.
struct NodeReport {
    bool active = false;        // active itself
    bool visible = false;       // active in the hierarchy and not faded out
    bool interactable = false;  // a widget that takes input now, or any node no group disables
    std::optional<std::string> text;
    std::optional<std::string> sprite;  // the picture of its own Image, by its content name
    Vec2 world;
    Rect screen;                // pixels, origin lower-left
};

class GameSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit GameSession(SessionOptions options);
    // A session that starts from what was prepared for it (PrepareSession with the same options).
    GameSession(SessionOptions options, SessionPreparation prepared);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine& engine() { return *engine_; }
    const SessionOptions& options() const { return options_; }

    // Registers the scenes and loads the first one.
    void Boot();
    // One frame; headless sessions always step 1/60 s and move the virtual clock with it.
    void Frame(float seconds = static_cast<float>(kFrameSeconds));
    // One frame of the given length, the virtual clock moving with it: a window at a low rate.
    void LongFrame(double seconds);
    void Frames(int count);
    void Advance(double seconds);

    // --- the finger (world units) ---
    void PointerDown(Vec2 world);
    void PointerMove(Vec2 world);
    void PointerUp(Vec2 world);
    bool Tap(const std::string& path, std::string* error = nullptr);
    bool Drag(const std::string& path, Vec2 delta, double seconds, std::string* error = nullptr);
    void Back();
    void TypeText(const std::string& utf8);
    // A navigation key (arrows, Tab, Enter), then one frame.
    void PressKey(NavKey key);

    // --- looking ---
    Node* Find(const std::string& path) const;
    std::optional<NodeReport> Get(const std::string& path) const;
    Vec2 ScreenPointOf(Vec2 world) const;
    Vec2 WorldPointOf(Vec2 screen) const;
    // The node's centre on screen (its rect for UI nodes, its position otherwise).
    Vec2 ScreenCentreOf(const Node& node) const;
    bool Screenshot(const std::string& file, std::string* error = nullptr);

    // --- the game's state and its clocks ---
    // The state root as plain JSON, once it exists.
    std::optional<std::string> StateJson() const;
    // Saves now and waits for the file; false when the state does not exist yet or the write failed.
    bool SaveNow(std::string* error = nullptr);
    // Headless and Test only: false in Window mode.
    bool ShiftDeviceClock(double seconds);
    bool ShiftUnbiasedClock(double seconds);
    VirtualClock* virtualClock() const { return virtualClock_; }
    // What a test session would have started (links, mail drafts, folders); none outside tests.
    ProcessLauncher* launcher() const { return launcher_.get(); }

    // The game quits as when the window closes: the quit signal, then the pending saves. True when the
    // last save was written (or there was no state to save); false tells the caller that progress since
    // the last good save is lost, and says so in its answer or exit status. Calls after the first
    // return the first one's result.
    bool Quit();
    bool quit() const { return quitDone_; }
    // The causes of failed saves in this game, with their texts ("disk full: cannot write ...").
    std::vector<std::string> SaveProblemTexts() const;
    // The latest failed save as "cause: text" ("see the log" before any).
    std::string LatestSaveProblem() const;

private:
    void InstallServices(SessionPreparation prepared);
    std::string contentDir() const;

    SessionOptions options_;
    std::unique_ptr<BootTimeSource> bootTime_;
    std::unique_ptr<ProcessLauncher> launcher_;
    std::unique_ptr<Engine> engine_;  // after what its services point at, so it goes first
    VirtualClock* virtualClock_ = nullptr;
    // Sounds made on threads of their own: stopped and waited for as the session ends.
    std::future<void> synthesis_;
    std::shared_ptr<std::atomic<bool>> stopSynthesis_;
    bool booted_ = false;
    bool quitDone_ = false;
    bool quitSaveOk_ = true;
};

}  // namespace mossle
