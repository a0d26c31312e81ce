/*
 * Sets up what content-reading tests need in one object: an engine, a translation table and a
 * GameInformation built from given content. ContentGame installs the localization first, then adds
 * the component to a node in the world layer. Tests change translations or content through the two
 * pointers it keeps.
 */
#pragma once
// A fresh engine carrying a GameInformation, for tests of the records that read the content.

#include <map>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/services/localization.h"
#include "state/game_information.h"

namespace mossle::testing {

// Translations from a table; unknown terms read as themselves.
class TableLocalization final : public Localization {
public:
    std::map<std::string, std::string> table;
    std::string CurrentLanguageCode() const override { return "en"; }
    bool SetLanguage(const std::string& code) override { return code == "en"; }
    std::vector<std::string> LanguageCodes() const override { return {"en"}; }
    std::string Translate(const std::string& term) const override {
        auto it = table.find(term);
        return it == table.end() ? term : it->second;
    }
    bool HasTerm(const std::string& term) const override { return table.count(term) > 0; }
};

struct ContentGame {
    explicit ContentGame(GameContent content = LoadGameContent(MOSSLE_CONTENT_DIR)) : engine(7) {
        auto table = std::make_unique<TableLocalization>();
        localization = table.get();
        engine.Set<Localization>(std::move(table));
        info = &engine.CreateNode(Layer::World, "GameInformation").AddComponent<GameInformation>(std::move(content));
    }
    Engine engine;
    // Both pointers are borrowed: the table was moved into the engine and the component sits on
    // one of its nodes, so neither may be used after this ContentGame ends.
    TableLocalization* localization = nullptr;
    GameInformation* info = nullptr;
};

}  // namespace mossle::testing
