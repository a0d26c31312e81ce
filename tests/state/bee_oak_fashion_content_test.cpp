/*
 * Damages good content on purpose and checks that the checker for bees, oaks, acorns and fashion
 * names the right place. The test loads the shipped content once, requires that neither the
 * loading nor the checker finds a problem in it, and then gives each case its own copy to break. A
 * case pairs the expected path with a lambda that makes the fault. The clean start matters: a
 * problem already in the shipped content could make a case pass without its own fault being
 * noticed.
 */
#include "bees/bee_state.h"
#include "fashion/fashion_state.h"
#include "oaks/acorn_state.h"
#include "oaks/random_oak_info.h"
#include "state/bee_oak_fashion_checks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mossle;

namespace {

// Puts each problem on its own line, so that a failed assertion prints what the checker did
// report.
std::string Describe(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (auto& p : problems) text += p.ToString() + "\n";
    return text;
}

}  // namespace

TEST(BeeOakFashionContent, BrokenContentNamesThePathOfEachFault) {
    struct Case {
        // Compared whole with the path of a problem, so list positions are part of it, counted
        // from 0.
        const char* path;
        // Edits the loaded structs in memory, so the fault meets the checker alone and not the
        // JSON reader.
        std::function<void(GameContent&)> breakIt;
    };
    // The lambdas index fixed rows, as far as fashionSkinInfos[4] and fashionPotInfos[4], so the
    // shipped lists must stay at least that long. Whoever shortens one has to change its cases
    // here too.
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
             // Takes out the whole S rarity, so the fault belongs to the list and the expected
             // path has no index.
             std::erase_if(c.fashionPotInfos, [](auto& k) { return k.rarity == RandomOakRarity::S; });
         }},
        {"fashionSkinInfos", [](GameContent& c) { std::erase_if(c.fashionSkinInfos, [](auto& k) { return k.id == 1; }); }},
        {"fashionHatInfos[2].wearSprite", [](GameContent& c) { c.fashionHatInfos[2].wearSprite = "hat.gif"; }},
        {"fashionSkinInfos[3].tailBase", [](GameContent& c) { c.fashionSkinInfos[3].tailBase = {0.6f}; }},
        {"fashionSkinInfos[4].tailBase", [](GameContent& c) { c.fashionSkinInfos[4].tailBase = {0.6f, 40}; }},
        {"acornInfos.acornInfos[1].iconOnMainScreen", [](GameContent& c) { c.acornInfos.acornInfos[1].iconOnMainScreen = ""; }},
        {"acornInfos.acornInfos[2].rewards[0].itemType",
         [](GameContent& c) { c.acornInfos.acornInfos[2].rewards[0].itemType = ItemType::Star; }},
        {"acornInfos.acornInfos[0].rewards[1].quantities[0]",
         [](GameContent& c) { c.acornInfos.acornInfos[0].rewards[1].quantities[0] = 0; }},
        {"randomOakInfo.beeRandomOakInfo.beeRandomInfo[0].bonusTypes[1]",
         [](GameContent& c) { c.randomOakInfo.beeRandomOakInfo.beeRandomInfo[0].bonusTypes[1] = ItemType::Star; }},
        {"acornInfos.priceToUnlockSlot[0]", [](GameContent& c) { c.acornInfos.priceToUnlockSlot[0] = -1; }},
        {"acornInfos.delayWatchVideoToOpen", [](GameContent& c) { c.acornInfos.delayWatchVideoToOpen = -1; }},
        {"randomOakInfo.beeRandomOakInfo.sellPrice", [](GameContent& c) { c.randomOakInfo.beeRandomOakInfo.sellPrice = -3; }},
        {"randomOakInfo.goldFishPrice", [](GameContent& c) { c.randomOakInfo.goldFishPrice = 0; }},
        {"fashionPotInfos[4].id", [](GameContent& c) { c.fashionPotInfos[4].id = 50; }},
    };
    std::vector<ContentProblem> loadProblems;
    const GameContent shipped = LoadGameContent(MOSSLE_CONTENT_DIR, &loadProblems);
    // ASSERT ends the test here, because cases built on content with loading faults would prove
    // nothing.
    ASSERT_TRUE(loadProblems.empty()) << Describe(loadProblems);
    {
        std::vector<ContentProblem> problems;
        CheckBeeOakFashionContent(shipped, "game_information.json", problems);
        ASSERT_TRUE(problems.empty()) << Describe(problems);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh copy for each case keeps the faults from piling up.
        GameContent broken = shipped;
        c.breakIt(broken);
        std::vector<ContentProblem> problems;
        CheckBeeOakFashionContent(broken, "game_information.json", problems);
        // A case without any problem ends the whole test, while the EXPECT below lets the later
        // cases run.
        ASSERT_FALSE(problems.empty());
        // One match is enough. A fault may raise further problems: giving bee 1 the id of bee 0
        // can also leave the old id without a row.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](auto& p) { return p.path == c.path; }))
            << Describe(problems);
    }
}
