#pragma once
// TestGame: the real game, booted headless for a test. A fresh engine, a virtual clock, seeded random,
// the offscreen renderer, recorded sound, scripted videos and a temporary data folder that is removed
// afterwards. Tests step it by hand and look at it the way a player would.

#include <optional>
#include <string>

#include "app/game_session.h"

namespace mossle {

class DataManager;
class FaultyFileSystem;

class TestGame {
public:
    struct Options {
        uint64_t seed = 7;
        std::string lang = "en";
        bool boot = true;          // run the splash scene until the main scene is open
        std::string dataDir;       // empty: a fresh temporary folder, removed afterwards
        bool faultyFiles = false;  // a FaultyFileSystem over the folder (faulty() reaches it)
        // A new game is past its first-start tutorial (with its first can in use), as most tests want
        // the main screen; false plays the save as it is.
        bool tutorialDone = true;
        bool dev = false;  // as with --dev
    };

    TestGame();
    explicit TestGame(Options options);
    ~TestGame();

    GameSession& session() { return *session_; }
    Engine& engine() { return session_->engine(); }
    const std::string& dataDir() const { return dataDir_; }

    // Runs frames until the main scene is open (at most a few seconds of game time).
    bool BootToMainScene();

    void Advance(double seconds) { session_->Advance(seconds); }
    void Frames(int n) { session_->Frames(n); }
    bool Tap(const std::string& path) { return session_->Tap(path); }
    bool Drag(const std::string& path, Vec2 delta, double seconds = 0.3) { return session_->Drag(path, delta, seconds); }
    void PointerDown(Vec2 world) { session_->PointerDown(world); session_->Frame(); }
    void PointerMove(Vec2 world) { session_->PointerMove(world); session_->Frame(); }
    void PointerUp(Vec2 world) { session_->PointerUp(world); session_->Frame(); }
    void Back() { session_->Back(); }
    std::optional<NodeReport> Find(const std::string& path) const { return session_->Get(path); }

    // The state root (loads it on first use, as the game does).
    DataManager& state();
    // The faulty file system of a game made with faultyFiles.
    FaultyFileSystem& faulty();

private:
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool tutorialDone_ = true;
    std::unique_ptr<GameSession> session_;
};

}  // namespace mossle
