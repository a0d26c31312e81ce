// Rarity by letter and shape as well as colour: the badge's looks, and the screens that show a rarity.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bees/bee_state.h"
#include "harness/test_game.h"
#include "kit/popup_opener.h"
#include "kit/rarity_badge.h"
#include "oaks/popup_random_oak_reward.h"
#include "platform/node.h"
#include "plants/plant_state.h"
#include "plants/popup_plant_dex_detail.h"
#include "state/constants.h"
#include "state/data_manager.h"

using namespace mossle;

TEST(RarityBadge, EachRarityHasItsOwnLetterInTheLanguageAndItsOwnShape) {
    struct Case { const char* lang; std::vector<std::string> letters; };
    // Letters are listed in the order of the rarity loop below: Common, Rare, Epic, Legendary.
    // Only Epic's differs by language, E in English and É in French and Spanish.
    for (const Case& c : {Case{"en", {"C", "R", "E", "L"}}, Case{"fr", {"C", "R", "É", "L"}}, Case{"es", {"C", "R", "É", "L"}}}) {
        SCOPED_TRACE(c.lang);
        TestGame::Options options;
        options.lang = c.lang;
        TestGame game(options);
        // A list keeps order and repeats, so each letter is matched to its own rarity; the set
        // below drops repeats, so four entries in it mean no two rarities share a shape.
        std::vector<std::string> letters;
        std::set<std::string> shapes;
        for (Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary}) {
            const RarityBadge::Look look = RarityBadge::LookOf(game.engine(), rarity);
            letters.push_back(look.letter);
            shapes.insert(look.shape);
            // The colour table is indexed by the enum's number, so its order must stay that of the
            // Rarity values.
            EXPECT_EQ(look.color, Constants::rarityColors[static_cast<size_t>(rarity)]);
        }
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(shapes.size(), 4u);

        std::set<std::string> rankShapes;
        for (RandomOakRarity rank : {RandomOakRarity::S, RandomOakRarity::A, RandomOakRarity::B, RandomOakRarity::C, RandomOakRarity::D}) {
            // A rank's look is asked for without the engine, and its letter is the enum's own name
            // whatever language the game runs in.
            const RarityBadge::Look look = RarityBadge::LookOf(rank);
            EXPECT_EQ(look.letter, EnumName(rank));
            EXPECT_NE(look.color, ui_look::kInk) << "the rank's colour comes from its background in the content";
            rankShapes.insert(look.shape);
        }
        EXPECT_EQ(rankShapes.size(), 5u);
    }
}

TEST(RarityBadge, ScreensThatShowARarityShowItsLetterBesideTheColour) {
    TestGame::Options options;
    options.lang = "fr";
    TestGame game(options);
    game.Frames(2);
    // A missing node, a node without a badge and a hidden node all give the same placeholder text,
    // so a screen that fails to show its badge fails the comparison with a readable value.
    auto letterAt = [&](const std::string& path) {
        Node* node = game.engine().Find(path);
        RarityBadge* badge = node ? node->GetComponent<RarityBadge>() : nullptr;
        return badge && node->activeInHierarchy() ? badge->letter() : std::string("<none>");
    };

    // A legendary form in the plant dex.
    game.state().plantData.plantCollectedDatas.push_back(PlantCollectedData{15, std::nullopt, 1, false, false});
    PopupPlantDexDetailController::Instance()->Show(15, false);
    game.Advance(0.5);
    EXPECT_EQ(letterAt("PopupPlantDexDetailController/rarityBadge"), "L");
    game.Back();
    game.Advance(0.5);

    // A bee of rank A from the random oak, and the same bee in the hive.
    BeeData bee = game.state().beeDatas.beeDatas.front();
    // This is a copy: the bee in the game's state keeps its old rank until the list is replaced
    // further down.
    bee.rarity = RandomOakRarity::A;
    PopupRandomOakRewardController::Instance()->Show(RandomOakItem(bee), false, true);
    game.Advance(0.5);
    EXPECT_EQ(letterAt("PopupRandomOakRewardController/rarityBadge"), "A");
    game.Back();
    game.Advance(0.5);

    // With this bee alone in the hive, the letters collected must be exactly one A; a second badge
    // or none at all fails too.
    game.state().beeDatas.beeDatas = {bee};
    ASSERT_TRUE(PopupOpener::Of(game.engine()).Open(PopupKind::BeeHive));
    game.Advance(0.5);
    std::vector<std::string> shown;
    for (RarityBadge* badge : game.engine().Find("PopupBeeHiveController")->GetComponentsInChildren<RarityBadge>(false))
        shown.push_back(badge->letter());
    EXPECT_EQ(shown, std::vector<std::string>{"A"});
}
