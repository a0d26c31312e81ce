/*
 * Builds a GameSession in test mode over a data folder, steps it through the splash until the main
 * scene is active, and cleans up at the end. The session options are filled in first because the
 * session is made from them; the accessors then reach into the running game.
 */
#include "harness/test_game.h"

#include <cstdlib>
#include <filesystem>

#include "harness/faulty_file_system.h"
#include "state/data_manager.h"
#include "state/game_scenes.h"

namespace mossle {

namespace {
std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mossle-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}
}  // namespace

TestGame::TestGame() : TestGame(Options{}) {}

TestGame::TestGame(Options options) {
    dataDir_ = options.dataDir;
    tutorialDone_ = options.tutorialDone;
    if (dataDir_.empty()) {
        dataDir_ = MakeTempFolder();
        ownsDataDir_ = true;
    }
    SessionOptions s;
    s.mode = SessionOptions::Mode::Test;
    s.dataDir = dataDir_;
    s.lang = options.lang;
    s.seed = options.seed;
    s.dev = options.dev;
    if (options.faultyFiles)
        s.makeFileSystem = [](const std::string& dir) -> std::unique_ptr<FileSystem> {
            return std::make_unique<FaultyFileSystem>(dir);
        };
    session_ = std::make_unique<GameSession>(s);
    if (options.boot) {
        session_->Boot();
        BootToMainScene();
    }
}

TestGame::~TestGame() {
    // The session ends before its folder is deleted. A folder given by the caller stays, so a
    // later game can start from it.
    session_.reset();
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

bool TestGame::BootToMainScene() {
    // Gives up after 600 frames. The flag is set before every frame once the state exists; asking
    // HasInstance first keeps this loop from loading the state itself.
    for (int i = 0; i < 600 && engine().activeSceneIndex() != kPlayScreenBuildIndex; ++i) {
        // The state is loaded during the splash, before the main scene is built.
        if (tutorialDone_ && DataManager::HasInstance()) DataManager::Instance().didFinishTutorial = true;
        session_->Frame();
    }
    return engine().activeSceneIndex() == kPlayScreenBuildIndex;
}

DataManager& TestGame::state() { return DataManager::Instance(); }

// Throws std::bad_cast in a game made without faultyFiles.
FaultyFileSystem& TestGame::faulty() { return dynamic_cast<FaultyFileSystem&>(engine().Get<FileSystem>()); }

}  // namespace mossle
