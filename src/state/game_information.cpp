/*
 * Turns the two authored JSON files into typed records and serves them as the game's one
 * configuration object. Text goes from ReadFile through ParseRecord, where a ContentReader fills
 * the record; faults go to an optional problem list, so a missing or broken file still yields a
 * record. The object publishes its content when it becomes the registered instance and withdraws
 * it when destroyed.
 */
#include "state/game_information.h"

#include <fstream>
#include <sstream>

#include "album/sticker_state.h"
#include "bees/bee_state.h"
#include "events/daily_gift_state.h"
#include "events/gacha_info.h"
#include "events/mission_state.h"
#include "events/redeem_state.h"
#include "fashion/fashion_state.h"
#include "oaks/acorn_state.h"
#include "oaks/random_oak_info.h"
#include "plants/plant_state.h"
#include "platform/services/localization.h"
#include "records/running_game.h"
#include "rurad/garbage_state.h"
#include "state/content_reader.h"

namespace mossle {

namespace {
template <class Record>
Record ParseRecord(const std::string& json, const std::string& fileName, std::vector<ContentProblem>* problems) {
    // Text that does not parse returns this record as constructed, so callers need no separate
    // failure path and learn of the fault from the problem list alone.
    Record record;
    // With exceptions off, a syntax error gives a discarded value, which the next test catches, in
    // place of a throw.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        if (problems) problems->push_back({fileName, "", "not valid JSON"});
        return record;
    }
    ContentReader(fileName, problems).Read(document, record, "");
    return record;
}

std::optional<std::string> ReadFile(const std::string& path) {
    // Binary mode hands over the bytes as stored, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file ends as an empty string, not as nullopt, so it is reported as invalid JSON and
    // not as a missing file.
    text << in.rdbuf();
    return text.str();
}

template <class Record>
Record LoadRecord(const std::string& contentDir, const char* fileName, std::vector<ContentProblem>* problems) {
    auto text = ReadFile(contentDir + "/" + fileName);
    if (!text) {
        if (problems) problems->push_back({fileName, "", "file missing or unreadable"});
        return Record{};
    }
    return ParseRecord<Record>(*text, fileName, problems);
}
}  // namespace

GameContent ParseGameContent(const std::string& json, const std::string& fileName, std::vector<ContentProblem>* problems) {
    GameContent content = ParseRecord<GameContent>(json, fileName, problems);
    // The plant lists are computed from what was just read, so this must follow the parse.
    content.DerivePlantLists();
    return content;
}

SceneSettings ParseSceneSettings(const std::string& json, const std::string& fileName,
                                 std::vector<ContentProblem>* problems) {
    return ParseRecord<SceneSettings>(json, fileName, problems);
}

GameContent LoadGameContent(const std::string& contentDir, std::vector<ContentProblem>* problems) {
    GameContent content = LoadRecord<GameContent>(contentDir, "game_information.json", problems);
    content.DerivePlantLists();
    return content;
}

SceneSettings LoadSceneSettings(const std::string& contentDir, std::vector<ContentProblem>* problems) {
    return LoadRecord<SceneSettings>(contentDir, "scenes.json", problems);
}

LoadedContent LoadContent(const std::string& contentDir) {
    LoadedContent loaded;
    loaded.content = LoadGameContent(contentDir, &loaded.problems);
    loaded.settings = LoadSceneSettings(contentDir, &loaded.problems);
    return loaded;
}

// ---- GameInformation -----------------------------------------------------------------------------------

GameInformation::GameInformation(GameContent content, SceneSettings settings)
    : GameContent(std::move(content)), sceneSettings_(std::move(settings)) {}

void GameInformation::Awake() { ClaimInstance(); }

// The constructor takes any GameContent, also one whose plant lists were not derived, so they are
// derived here before readers can reach the content.
void GameInformation::OnBecameInstance() {
    DerivePlantLists();
    RunningGame::PublishContent(engine(), this);
}

void GameInformation::OnDestroy() {
    // A second GameInformation that never became the instance must leave the registered one's
    // published content alone.
    if (!isInstance()) return;
    // Readers hold a plain pointer to this object, so it is withdrawn before the object goes.
    RunningGame::PublishContent(engine(), nullptr);
    ReleaseInstance();
}

std::string GameInformation::GetRatingURL() const { return storeDetailsScheme + applicationIdentifier; }

std::string GameInformation::RarityLabel(Rarity rarity) const {
    // The lookup may give null; the label then falls back to FFFFFF, which is white.
    const RarityColor* color = FindRarityColor(rarity);
    std::string term = "UI/" + std::string(EnumName(rarity));
    // Without a Localization the untranslated term itself, starting with "UI/", is shown.
    auto* localization = engine().TryGet<Localization>();
    std::string name = localization ? localization->Translate(term) : term;
    return "<color=#" + (color ? color->colorStr : std::string("FFFFFF")) + ">" + name + "</color>";
}

std::string GameInformation::RarityLabelInSentence(Rarity rarity) const { return " (" + RarityLabel(rarity) + ")"; }

}  // namespace mossle
