#pragma once
// GameInformation: the game's content configuration at run time, one per game.
//
// Rules: the object is made with its loaded content (LoadGameContent) and is a single instance of the
// game (platform/instance_registry.h), kept across scene loads: it registers when it awakes, a second
// GameInformation destroys its node at once, and Instance() finds the registered one (or registers the
// first one in the loaded scene). The registered one publishes its content to the records
// (RunningGame::Content) until it is destroyed. The content is read-only.

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/instance_registry.h"
#include "records/game_content.h"
#include "state/scene_settings.h"

namespace mossle {

// A fault of the authored content: the file, the path inside it ("plantInfos.plantInfos[3].waterPots[0]")
// and what is wrong.
struct ContentProblem {
    std::string file;
    std::string path;
    std::string message;
    std::string ToString() const { return file + ": " + (path.empty() ? "" : path + ": ") + message; }
};

// Reads content/game_information.json and content/scenes.json from `contentDir`. Problems of reading
// (missing file, bad JSON, wrong kinds, unknown keys or values) are appended to `problems`.
GameContent LoadGameContent(const std::string& contentDir, std::vector<ContentProblem>* problems = nullptr);
SceneSettings LoadSceneSettings(const std::string& contentDir, std::vector<ContentProblem>* problems = nullptr);
// Both content files read at once, with the problems found in either: what the configuration is made of.
struct LoadedContent {
    GameContent content;
    SceneSettings settings;
    std::vector<ContentProblem> problems;
};
LoadedContent LoadContent(const std::string& contentDir);
// Content loaded ahead of the start-up (on another thread while the window opens): the configuration's
// start-up template takes it, once, in place of reading the files, and logs its problems as it would.
struct ContentLoadedAhead : EngineService {
    std::optional<LoadedContent> loaded;
};
// Parses one JSON text into a record; problems are reported with `fileName` and the path inside it.
GameContent ParseGameContent(const std::string& json, const std::string& fileName, std::vector<ContentProblem>* problems);
SceneSettings ParseSceneSettings(const std::string& json, const std::string& fileName, std::vector<ContentProblem>* problems);

class GameInformation final : public Behaviour,
                              public GameContent,
                              public SingleInstance<GameInformation, InstanceScope::Game> {
public:
    explicit GameInformation(GameContent content = {}, SceneSettings settings = {});

    const SceneSettings& sceneSettings() const { return sceneSettings_; }
    // Our store's details page of this application.
    std::string GetRatingURL() const;
    // "<color=#colorStr>" + the translated "UI/<Rarity>" + "</color>".
    std::string RarityLabel(Rarity rarity) const;
    // The same wrapped for a sentence: " (<color=#...>...</color>)".
    std::string RarityLabelInSentence(Rarity rarity) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnBecameInstance() override;

    SceneSettings sceneSettings_;
};

}  // namespace mossle
