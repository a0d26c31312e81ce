/*
 * Checks what GameInformation works out from the content and text table it is given, and that one
 * such object lives on through scene changes. The tests with content of their own fill a
 * GameContent, hand it to a ContentGame, and read the results through game.info. Display text
 * comes from the localization table, which a test fills after the game is built and before it asks
 * for a name or label.
 */
#include <gtest/gtest.h>

#include "plants/plant_state.h"
#include "platform/node.h"
#include "state/constants.h"
#include "state/game_information.h"
#include "state/content_test_support.h"

using namespace mossle;
using mossle::testing::ContentGame;

namespace {
PlantInfo Form(int id, int previousId, std::vector<WaterPot> pots) {
    PlantInfo form;
    form.id = id;
    form.previousId = previousId;
    form.waterPots = std::move(pots);
    return form;
}
}  // namespace

TEST(GameInformation, DerivesThePlantListsOfBothFamilies) {
    GameContent content;
    // Form 1 has both pots and lands in both lists, 2 is grass alone and 3 fruit alone. Form 4 has
    // no pot, so neither list may hold it.
    content.plantInfos.plantInfos = {Form(1, 0, {WaterPot::Grass, WaterPot::Fruit}), Form(2, 1, {WaterPot::Grass}),
                                     Form(3, 1, {WaterPot::Fruit}), Form(4, 1, {})};
    ContentGame game(content);
    EXPECT_EQ(game.info->allGrassPlantIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(game.info->allFruitPlantIds, (std::vector<int>{1, 3}));
}

TEST(GameInformation, ItemInfoIsNoneForAKindWithoutAnEntry) {
    GameContent content;
    content.itemInfos = {ItemInfo{ItemType::Bean, "emoji:🫘", "Item/Bean"}};
    ContentGame game(content);
    game.localization->table["Item/Bean"] = "Beans";
    // An ASSERT, because the next line goes through the pointer.
    ASSERT_NE(ItemData(ItemType::Bean, 3).info(), nullptr);
    EXPECT_EQ(ItemData(ItemType::Bean, 3).info()->itemName(), "Beans");
    EXPECT_EQ(ItemData(ItemType::Star, 1).info(), nullptr);
}

TEST(GameInformation, ASecondObjectDestroysItselfAndTheFirstStaysAcrossScenes) {
    ContentGame game;
    Engine& engine = game.engine;
    engine.RegisterScene({0, kSplashScene, nullptr});
    engine.RegisterScene({1, kGamePlayScene, [](Engine& e) {
                              e.CreateNode(Layer::World, "GameInformation").AddComponent<GameInformation>();
                          }});
    // Taken before the scene load, so that the instance found afterwards can be compared with the
    // object that was there first.
    Ref<GameInformation> first(game.info);

    engine.LoadScene(kGamePlayScene);
    engine.Tick(0.016f);
    EXPECT_EQ(GameInformation::Instance(), first.get());
    int live = 0;
    // Each node that carries the component adds 1, so a surviving second object would give 2.
    engine.ForEachNode([&](Node& node) { live += node.GetComponent<GameInformation>() != nullptr; });
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(first->plantInfos.plantInfos.empty());  // the first keeps its content
}

TEST(GameInformation, RarityLabelAndRatingLink) {
    GameContent content;
    content.rarityColors = {RarityColor{Rarity::Rare, "D9A400"}};
    content.storeDetailsScheme = "appstream://";
    content.applicationIdentifier = "io.mossle.Mossle";
    ContentGame game(content);
    game.localization->table["UI/Rare"] = "Rare";
    EXPECT_EQ(game.info->RarityLabel(Rarity::Rare), "<color=#D9A400>Rare</color>");
    EXPECT_EQ(game.info->RarityLabelInSentence(Rarity::Rare), " (<color=#D9A400>Rare</color>)");
    // Scheme and identifier are joined as they stand, so the scheme must bring its own "://".
    EXPECT_EQ(game.info->GetRatingURL(), "appstream://io.mossle.Mossle");
}

TEST(GameInformation, RarityColoursFollowRarityOrder) {
    // The enum value serves as the array index, so reordering either Rarity or the colour array
    // breaks the match.
    EXPECT_EQ(Constants::rarityColors[static_cast<int>(Rarity::Epic)], Constants::epicColor);
    EXPECT_FLOAT_EQ(Constants::notEnoughMoneyTextColor.g, 0.37254903f);
}
