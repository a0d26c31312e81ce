#include "state/bee_oak_fashion_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

using namespace mossle;

namespace {

const std::string kFragment = std::string(MOSSLE_CONTENT_DIR) + "/fragments/bees_oaks_fashion.json";
const std::string kTerms = std::string(MOSSLE_CONTENT_DIR) + "/fragments/bees_oaks_fashion.localization.json";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

GameContent LoadFragment(std::vector<ContentProblem>& problems) {
    return ParseGameContent(ReadText(kFragment), "bees_oaks_fashion.json", &problems);
}

std::string Describe(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (auto& p : problems) text += p.ToString() + "\n";
    return text;
}

}  // namespace

TEST(BeeOakFashionContent, AuthoredFragmentReadsAndKeepsEveryGuarantee) {
    std::vector<ContentProblem> problems;
    GameContent content = LoadFragment(problems);
    ASSERT_TRUE(problems.empty()) << Describe(problems);
    EXPECT_GE(content.beeInfos.beeInfos.size(), 12u);
    EXPECT_EQ(content.acornInfos.acornInfos.size(), 3u);

    CheckBeeOakFashionContent(content, "bees_oaks_fashion.json", problems);
    EXPECT_TRUE(problems.empty()) << Describe(problems);

    // Every name the records turn into a term has its translations.
    auto terms = nlohmann::json::parse(ReadText(kTerms))["terms"];
    for (auto& [path, term] : BeeOakFashionTerms(content)) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(terms.contains(term)) << term;
        for (const char* language : {"en", "fr", "es"}) EXPECT_TRUE(terms[term].contains(language)) << term;
    }
}

TEST(BeeOakFashionContent, BrokenContentNamesThePathOfEachFault) {
    struct Case {
        const char* path;
        std::function<void(GameContent&)> breakIt;
    };
    const Case cases[] = {
        {"beeInfos.beeInfos", [](GameContent& c) { std::erase_if(c.beeInfos.beeInfos, [](auto& b) { return b.id == 0; }); }},
        {"beeInfos.beeInfos[1].id", [](GameContent& c) { c.beeInfos.beeInfos[1].id = c.beeInfos.beeInfos[0].id; }},
        {"beeInfos.maxBee", [](GameContent& c) { c.beeInfos.maxBee = 0; }},
        {"randomOakInfo.beeRandomOakInfo.beeRandomInfo",
         [](GameContent& c) { c.randomOakInfo.beeRandomOakInfo.beeRandomInfo.pop_back(); }},
        {"randomOakInfo.beeRandomOakInfo.beeRandomInfo[0].bonusTypes",
         [](GameContent& c) { c.randomOakInfo.beeRandomOakInfo.beeRandomInfo[0].bonusTypes.resize(1); }},
        {"randomOakInfo.beeRandomOakInfo.beeRandomInfo[2].timeMin",
         [](GameContent& c) { c.randomOakInfo.beeRandomOakInfo.beeRandomInfo[2].timeMin = 0; }},
        {"acornInfos.acornInfos", [](GameContent& c) { c.acornInfos.acornInfos.pop_back(); }},
        {"acornInfos.acornInfos[1].rewards", [](GameContent& c) { c.acornInfos.acornInfos[1].rewards.clear(); }},
        {"acornInfos.acornInfos[0].rewards[0].weight",
         [](GameContent& c) { c.acornInfos.acornInfos[0].rewards[0].weight = -1; }},
        {"acornInfos.acornInfos[0].rewards[2].quantities",
         [](GameContent& c) { c.acornInfos.acornInfos[0].rewards[2].quantities.clear(); }},
        {"randomOakInfo.potRandomOakInfo.potRandomInfos[3].garbageType",
         [](GameContent& c) { c.randomOakInfo.potRandomOakInfo.potRandomInfos[3].garbageType.clear(); }},
        {"randomOakInfo.accessoriesRandomOakInfo.accessoriesRandomInfos[0].maxHeart",
         [](GameContent& c) { c.randomOakInfo.accessoriesRandomOakInfo.accessoriesRandomInfos[0].maxHeart = -5; }},
        {"randomOakInfo.potRandomOakInfo.potRandomInfos",
         [](GameContent& c) { for (auto& row : c.randomOakInfo.potRandomOakInfo.potRandomInfos) row.weightBean = 0; }},
        {"fashionPotInfos", [](GameContent& c) {
             std::erase_if(c.fashionPotInfos, [](auto& k) { return k.rarity == RandomOakRarity::S; });
         }},
        {"fashionSkinInfos", [](GameContent& c) { std::erase_if(c.fashionSkinInfos, [](auto& k) { return k.id == 1; }); }},
    };
    std::vector<ContentProblem> loadProblems;
    const GameContent shipped = LoadFragment(loadProblems);
    ASSERT_TRUE(loadProblems.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameContent broken = shipped;
        c.breakIt(broken);
        std::vector<ContentProblem> problems;
        CheckBeeOakFashionContent(broken, "game_information.json", problems);
        ASSERT_FALSE(problems.empty());
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](auto& p) { return p.path == c.path; }))
            << Describe(problems);
    }
}
