/*
 * Tests the content checks from the files on disk upwards: the shipped folder must pass and load
 * with the expected amounts, and each damaged copy must yield a problem with the expected file,
 * path and part of the message. BrokenContent carries the damage: it parses the shipped files,
 * lets a case edit the JSON or supply raw text, and writes everything to a temporary folder when
 * Check is called. Edits must therefore come before Check. Because the faults sit in the files,
 * unknown keys, wrong types and invalid JSON are covered as well as bad values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "album/sticker_state.h"
#include "plants/plant_state.h"
#include "state/content_check.h"

using namespace mossle;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
// json::parse throws if the file is missing or damaged, so such a fault shows up while
// BrokenContent is being built and not as a content problem.
json ReadShipped(const char* name) {
    std::ifstream in(std::string(MOSSLE_CONTENT_DIR) + "/" + name);
    return json::parse(in);
}

// A copy of the shipped content in a fresh folder, with one file changed.
class BrokenContent {
public:
    // Parses the files anew for each object, so no case sees the edits of another.
    BrokenContent() {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal. dir_ then keeps its own copy, as the array ends
        // with the constructor.
        char pattern[] = "/tmp/mossle-content-XXXXXX";
        dir_ = mkdtemp(pattern);
        // Only these three files are copied. Another one, such as sounds.json, is in the folder
        // only when a case adds it with WriteRaw.
        for (const char* name : {"game_information.json", "scenes.json", "localization.json"})
            files_[name] = ReadShipped(name);
    }
    // The object owns its folder and removes it with all its files. Pass it by reference, as the
    // helpers below do: a copy would remove the same folder.
    ~BrokenContent() { fs::remove_all(dir_); }
    // std::map adds an entry for an unknown name, so a misspelt file name doesn't fail here but
    // makes Check write an extra file holding null.
    json& operator[](const std::string& name) { return files_[name]; }
    // For text that a json value can't hold, such as an array that is never closed, or for a file
    // outside the three that are copied.
    void WriteRaw(const std::string& name, const std::string& text) { raw_[name] = text; }
    std::vector<ContentProblem> Check() {
        // Each ofstream is a temporary that closes at the end of its statement, so the text is on
        // disk before CheckContent reads the folder.
        for (auto& [name, document] : files_) std::ofstream(dir_ + "/" + name) << document.dump(2);
        // Has to follow the loop above, so that raw text replaces the dumped JSON of the same
        // name.
        for (auto& [name, text] : raw_) std::ofstream(dir_ + "/" + name) << text;
        return CheckContent(dir_);
    }

private:
    std::string dir_;
    // Parsed documents by file name, changed in place through operator[] until Check writes them
    // out.
    std::map<std::string, json> files_;
    std::map<std::string, std::string> raw_;
};

std::string Describe(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (auto& p : problems) text += "  " + p.ToString() + "\n";
    return text;
}

// Returns a reference into the stored document. If it returned a value, the edits of the cases
// would be lost before Check.
json& Plants(BrokenContent& c) { return c["game_information.json"]["plantInfos"]["plantInfos"]; }
json& Game(BrokenContent& c) { return c["game_information.json"]; }
}  // namespace

TEST(ContentCheck, ShippedContentHasNoProblems) {
    auto problems = CheckContent(MOSSLE_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// The counts show that the content really arrives in the structs, which an empty list of problems
// alone wouldn't prove.
TEST(ContentCheck, ShippedContentLoadsWhatTheGameNeeds) {
    GameContent content = LoadGameContent(MOSSLE_CONTENT_DIR);
    EXPECT_GE(content.plantInfos.plantInfos.size(), 24u);
    // An exact count, unlike the lower bound for plants: adding a sticker to the content means
    // changing this line, adding a plant doesn't.
    EXPECT_EQ(content.stickerInfos.size(), 20u);
    EXPECT_FALSE(content.allGrassPlantIds.empty());
    EXPECT_FALSE(content.allFruitPlantIds.empty());
    SceneSettings scenes = LoadSceneSettings(MOSSLE_CONTENT_DIR);
    EXPECT_EQ(scenes.popupStickerCollectionController.pageSize, 10);
}

// A file that cannot be read at all is one problem, not one for every default left in its place.
TEST(ContentCheck, AnUnreadableFileIsReportedAlone) {
    BrokenContent content;
    content.WriteRaw("game_information.json", "[1, 2");
    auto problems = content.Check();
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    // A fault of the whole file has no path, so the text goes straight from the file name to the
    // message.
    EXPECT_EQ(problems[0].ToString(), "game_information.json: not valid JSON");
}

TEST(ContentCheck, BrokenContentNamesThePath) {
    struct Case {
        // Only names the case in the trace; it takes no part in the match.
        const char* what;
        std::function<void(BrokenContent&)> breakIt;
        std::string file;
        // Must match in full. It is empty for a fault of the whole file, as in the case where
        // scenes.json is not JSON.
        std::string path;
        std::string message;  // a part of the message
    };
    // Many cases lean on shipped values, so changing the content can mean changing a case. Erasing
    // beePositions[14] leaves 14 anchors if the file holds 15, one fewer than the 15 the message
    // asks for. Cutting maxHarvestCount in evolveInfos[4] to 12 makes 13 harvested plants the
    // first count that no Grass row covers, and the message must name that number.
    const std::vector<Case> cases = {
        {"unknown enumeration value", [](auto& c) { Plants(c)[3]["waterPots"][0] = 7; },
         "game_information.json", "plantInfos.plantInfos[3].waterPots[0]", "unknown value 7"},
        {"misspelt key", [](auto& c) { Plants(c)[0]["colour"] = "red"; },
         "game_information.json", "plantInfos.plantInfos[0].colour", "unknown key"},
        {"wrong kind of value", [](auto& c) { Game(c)["waterInfo"]["numberOfWaterFor1Heart"] = "thirty"; },
         "game_information.json", "waterInfo.numberOfWaterFor1Heart", "whole number"},
        {"no seed", [](auto& c) { Plants(c)[0]["id"] = 100; },
         "game_information.json", "plantInfos.plantInfos", "no seed"},
        {"a seed without its Fruit picture", [](auto& c) { Plants(c)[0].erase("icon2"); },
         "game_information.json", "plantInfos.plantInfos[0].icon2", "Fruit water pot"},
        {"next forms disagree with previousId", [](auto& c) { Plants(c)[0]["nextEvolutionForms"].erase(0); },
         "game_information.json", "plantInfos.plantInfos[0].nextEvolutionForms", "previousId"},
        {"a family's form has no next form it allows",
         [](auto& c) {
             // Leaves Grass as the only water pot for every form with previousId 4. The problem is
             // expected on the nextEvolutionForms of row 3, where the Fruit route is now missing,
             // and not on the forms edited here.
             for (auto& form : Plants(c))
                 if (form["previousId"] == 4) form["waterPots"] = json::array({"Grass"});
         },
         "game_information.json", "plantInfos.plantInfos[3].nextEvolutionForms", "Fruit water pot"},
        {"evolution rows stop short",
         [](auto& c) { Game(c)["evolveInfos"][4]["maxHarvestCount"] = 12; },
         "game_information.json", "evolveInfos", "no row for Grass with 13 harvested plants"},
        {"a refill time of 0", [](auto& c) { Game(c)["waterInfo"]["waterRefillInfos"][0]["refillTime"] = 0; },
         "game_information.json", "waterInfo.waterRefillInfos[0].refillTime", "above 0 seconds"},
        {"an upgrade that lowers the water cap",
         [](auto& c) { Game(c)["waterInfo"]["waterMaxInfos"][2]["maxWater"] = 70; },
         "game_information.json", "waterInfo.waterMaxInfos[2].maxWater", "must not lower the cap"},
        {"an upgrade that slows the refill",
         [](auto& c) { Game(c)["waterInfo"]["waterRefillInfos"][1]["refillTime"] = 150; },
         "game_information.json", "waterInfo.waterRefillInfos[1].refillTime", "must not slow the refill"},
        {"empty weighted list", [](auto& c) { Game(c)["missionInfo"]["rewards"] = json::array(); },
         "game_information.json", "missionInfo.rewards", "must not be empty"},
        {"negative weight", [](auto& c) { Game(c)["gachaInfo"]["ballInfos"][1]["weight"] = -1; },
         "game_information.json", "gachaInfo.ballInfos[1].weight", "negative"},
        {"unknown sticker in a set", [](auto& c) { Game(c)["redeemRewardInfo"]["rowInfos"][0]["stickerIds"][2] = 99; },
         "game_information.json", "redeemRewardInfo.rowInfos[0].stickerIds[2]", "no sticker with id 99"},
        {"a day with fewer rewards than cells",
         [](auto& c) { Game(c)["dailyGiftInfo"]["dayInfos"][2]["rewards"].erase(0); },
         "game_information.json", "dailyGiftInfo.dayInfos[2].rewards", "reward cells"},
        {"reward of a kind without an icon", [](auto& c) { Game(c)["miniGameRewards"][0]["itemType"] = "Star"; },
         "game_information.json", "miniGameRewards[0].itemType", "no item info for Star"},
        {"a rarity without a colour", [](auto& c) { Game(c)["rarityColors"].erase(2); },
         "game_information.json", "rarityColors", "no colour for Epic"},
        {"picture name that does not parse", [](auto& c) { Game(c)["itemInfos"][0]["icon"] = "emoji:"; },
         "game_information.json", "itemInfos[0].icon", "not a picture name"},
        {"a shape the sprite library cannot draw", [](auto& c) { Game(c)["rankInfos"][0]["icon"] = "shape:rank:S"; },
         "game_information.json", "rankInfos[0].icon", "not a picture name"},
        {"term missing from the translations", [](auto& c) { Plants(c)[5]["plantNameTerm"] = "Nowhere"; },
         "game_information.json", "plantInfos.plantInfos[5].plantNameTerm", "Plant/Nowhere"},
        {"a store page the browser cannot open", [](auto& c) { Game(c)["storeDetailsScheme"] = "appstream://"; },
         "game_information.json", "storeDetailsScheme", "http(s) address"},
        {"a feedback address that adds fields to the mail",
         [](auto& c) { Game(c)["feedbackMailAddress"] = "hello@mossle.example?cc=else@where.example"; },
         "game_information.json", "feedbackMailAddress", "mail address"},
        {"a translation missing", [](auto& c) { c["localization.json"]["terms"]["UI/OKAY"].erase("fr"); },
         "localization.json", "terms.UI/OKAY", "no fr translation"},
        {"fewer bee anchors than bees can fly",
         [](auto& c) { c["scenes.json"]["BeeSpawnerController"]["beePositions"].erase(14); },
         "scenes.json", "BeeSpawnerController.beePositions", "needs at least 15 anchors"},
        {"an acorn-bee path of one point",
         [](auto& c) {
             // A reference into the document. The first point is copied into the new array before
             // the assignment replaces the old list, so the path ends up with exactly that one
             // point.
             auto& path = c["scenes.json"]["BeeSpawnerController"]["beeWithOakMovePaths"];
             path = json::array({path[0]});
         },
         "scenes.json", "BeeSpawnerController.beeWithOakMovePaths", "at least two points"},
        {"a bee anchor whose hovering leaves the screen",
         [](auto& c) { c["scenes.json"]["BeeSpawnerController"]["beePositions"][3]["x"] = 7.5; },
         "scenes.json", "BeeSpawnerController.beePositions[3]", "leave the screen"},
        {"an acorn-bee path point below the screen once the path drops",
         [](auto& c) { c["scenes.json"]["BeeSpawnerController"]["beeWithOakMovePaths"][1]["y"] = -13.9; },
         "scenes.json", "BeeSpawnerController.beeWithOakMovePaths[1]", "off the screen"},
        {"an acorn whose open-now price is more than its smallest bean reward",
         [](auto& c) { Game(c)["acornInfos"]["priceOpenPer90Second"] = 2; },
         "game_information.json", "acornInfos.acornInfos[0].rewards[0].quantities", "costs 40 beans"},
        {"an acorn drawn one way in its slot and another in its popup",
         [](auto& c) { Game(c)["acornInfos"]["acornInfos"][2]["iconOnMainScreen"] = "emoji:🌕"; },
         "game_information.json", "acornInfos.acornInfos[2].iconOnMainScreen", "icon1"},
        {"too few foods", [](auto& c) { c["scenes.json"]["PopupMiniGame1Controller"]["foods"] = {"emoji:🍣", "emoji:🐟", "emoji:🍣"}; },
         "scenes.json", "PopupMiniGame1Controller.foods", "at least 4"},
        {"a sound the sound set lacks",
         [](auto& c) { c.WriteRaw("sounds.json", R"({"sounds": {"popup_open": {}}})"); },
         "game_information.json", "soundCollection.watering", "sounds.json"},
        {"file that is not JSON", [](auto& c) { c.WriteRaw("scenes.json", "{ nope"); },
         "scenes.json", "", "not valid JSON"},
        {"Zez without a tap sound", [](auto& c) { Game(c)["soundCollection"]["zezTaps"] = json::array(); },
         "game_information.json", "soundCollection.zezTaps", "tap sound"},
        {"a form listing both water pots, which no plant can grow into",
         [](auto& c) { Plants(c)[6]["waterPots"] = json::array({"Grass", "Fruit"}); },
         "game_information.json", "plantInfos.plantInfos[6].waterPots", "no water pot can grow"},
        {"a cat text without its term", [](auto& c) { Plants(c)[2]["catVisitInfor"] = "Sometimes"; },
         "game_information.json", "plantInfos.plantInfos[2].catVisitInfor", "Plant/Sometimes"},
        {"a plant name too long for its label",
         [](auto& c) { c["localization.json"]["terms"]["Plant/Daisy"]["es"] = "Margarita de los prados"; },
         "localization.json", "terms.Plant/Daisy.es", "longer than 18 characters"},
        {"a mission text that hides its target",
         [](auto& c) { c["localization.json"]["terms"]["Mission/CatchBeeInfo"]["fr"] = "Attrape des abeilles"; },
         "localization.json", "terms.Mission/CatchBeeInfo.fr", "{0}"},
        {"a mission target of 0", [](auto& c) { Game(c)["missionInfo"]["missions"][1]["valueTargets"][0] = 0; },
         "game_information.json", "missionInfo.missions[1].valueTargets[0]", "at least 1"},
        {"a mission listed after FinishAllMission",
         [](auto& c) {
             // A reference again, so push_back changes the document itself. The expected index 11
             // depends on how many missions are shipped, so adding one to the content moves it.
             auto& missions = Game(c)["missionInfo"]["missions"];
             missions.push_back(missions[0]);
         },
         "game_information.json", "missionInfo.missions[11]", "must come last"},
        {"a mission reward that can give nothing",
         [](auto& c) { Game(c)["missionInfo"]["rewards"][0]["valueRange"]["x"] = 0; },
         "game_information.json", "missionInfo.rewards[0].valueRange.x", "at least 1"},
        {"a bee name without its term", [](auto& c) { Game(c)["beeInfos"]["beeInfos"][1]["beeName"] = "Nobody"; },
         "game_information.json", "beeInfos.beeInfos[1].beeName", "Bee/Nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop, so each case starts from the shipped files and its folder is gone
        // before the next one begins.
        BrokenContent content;
        c.breakIt(content);
        auto problems = content.Check();
        // File, path and message must agree within one problem, not spread over several. The
        // message is matched by a part, which leaves the wording around it free to change. Other
        // problems in the list are accepted, since one edit can break several rules.
        bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.file == c.file && p.path == c.path && p.message.find(c.message) != std::string::npos;
        });
        // EXPECT rather than ASSERT, so a single run shows all the cases that miss their problem.
        EXPECT_TRUE(found) << "expected " << c.file << ": " << c.path << ": ..." << c.message << "\ngot:\n"
                           << Describe(problems);
    }
}
