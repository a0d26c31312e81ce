#pragma once
// A bare game for the state tests: an engine with a fixed device clock (23 December 2026, 04:15:00.250),
// a fixed language, a small configuration (two Zez tracks) and a real file system in a fresh folder (or a faulty one over the same folder).

#include <memory>
#include <string>

#include "harness/fake_services.h"
#include "harness/faulty_file_system.h"
#include "harness/temp_folder.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/posix_file_system.h"
#include "state/game_information.h"

namespace mossle {

inline DateTime StateTestNow() { return DateTime::FromParts(2026, 12, 23, 4, 15, 0, 250).value(); }

class StateTestGame {
public:
    // A game over `folder`, which outlives it (so a next start can read what this one wrote).
    // With shippedContent the configuration is the game's own content folder.
    explicit StateTestGame(const std::string& folder, bool faulty = false, bool shippedContent = false) {
        if (faulty) files_ = &engine.Set<FileSystem>(std::make_unique<FaultyFileSystem>(folder));
        else files_ = &engine.Set<FileSystem>(std::make_unique<PosixFileSystem>(folder));
        clock = &static_cast<FixedDeviceClock&>(engine.Set<DeviceClock>(std::make_unique<FixedDeviceClock>(StateTestNow())));
        engine.Set<Localization>(std::make_unique<FixedLocalization>("fr"));
        GameContent content;
        if (shippedContent) content = LoadGameContent(MOSSLE_CONTENT_DIR);
        else content.soundCollection.zezBGMusics = {"zez_a", "zez_b"};
        Node& node = engine.CreateNode(Layer::World, "GameInformation");
        node.AddComponent<GameInformation>(std::move(content));
    }

    FaultyFileSystem& faulty() { return dynamic_cast<FaultyFileSystem&>(*files_); }
    FileSystem& files() { return *files_; }
    std::string Read(const std::string& name) { return files_->ReadAll(files_->PersistentDataPath() + "/" + name).value_or(""); }
    int CountLog(const std::string& text) {
        int n = 0;
        for (auto& line : engine.log().RecentLines(500)) n += line.find(text) != std::string::npos;
        return n;
    }

    Engine engine;
    FixedDeviceClock* clock = nullptr;

private:
    FileSystem* files_ = nullptr;
};

}  // namespace mossle
