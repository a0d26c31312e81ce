// The one reward path: whoever gives hearts, they reach the plant through the watering by one rule, with
// the same missions and the same refreshes of the screen; a plant that drinks no more takes none, and
// the log says so.
#include <gtest/gtest.h>

#include <string>

#include "kit/item_flights.h"
#include "kit/rewards.h"
#include "kit/watering.h"
#include "harness/temp_folder.h"
#include "plants/sill_fixture.h"

namespace mossle {
namespace {

struct Source {
    const char* name;
    RewardOptions options;
};

// How each giver hands its reward over today: from where it was won, or through the reward dialog.
const Source kSources[] = {
    {"a bee", {.iconScale = {1, 1, 1}}},
    {"garbage", {.iconScale = {1, 1, 1}}},
    {"an acorn", {.dialog = true, .mask = true, .offerDouble = true}},
    {"a mission", {.dialog = true}},
    {"a bean", {.iconScale = {1, 1, 1}}},
};

// What a player would see of two hearts given to the plant.
struct Seen {
    float heart = 0;
    int heartUps = 0, evolutions = 0;
    int unitsShown = 0;   // the heart bar's refreshes as each unit lands
    int heartFlights = 0;
    std::string heartBar;
    bool operator==(const Seen&) const = default;
};

int Count(Engine& engine, const std::string& text) {
    int n = 0;
    for (auto& line : engine.log().RecentLines(500)) n += line.find(text) != std::string::npos;
    return n;
}

struct GivingSill : Sill {
    Seen seen;
    Node& listener = game.engine().CreateNode(Layer::World, "listener");

    GivingSill() {
        HarvestedKinds(6);  // a seed then needs 3 hearts
        WateringListeners::Of(game.engine()).unitTaken.AddListener(Bind(&listener, [this] { ++seen.unitsShown; }));
        ItemFlights::Instance()->flightStarted.AddListener(Bind(&listener, [this](int, ItemType type, Vec3) {
            seen.heartFlights += type == ItemType::Heart;
        }));
    }
    Seen Give(const Source& source, int hearts) {
        Rewards::Give(ItemType::Heart, hearts, {{0, 1, 0}, source.name}, source.options);
        game.Advance(3);
        seen.heart = state().plantData.heart;
        seen.heartUps = Reported(MissionType::HeartUp);
        seen.evolutions = Reported(MissionType::EvolvePlant);
        seen.heartBar = Text("MainUIController/heartController/txtHp");
        return seen;
    }
};

TEST(Rewards, HeartsAreTheSameWhoeverGivesThem) {
    Seen first;
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        GivingSill sill;  // a seed at 0 of its 3 hearts, 30 waterings a heart
        ASSERT_EQ(sill.state().MaxHeart(), 3);
        Seen seen = sill.Give(source, 2);
        EXPECT_EQ(seen.unitsShown, 60) << "two whole hearts are 2 x 30 waterings";
        EXPECT_EQ(seen.heartUps, 1) << "60 single-float units make 1.9999994 hearts";
        EXPECT_EQ(seen.evolutions, 0);
        EXPECT_EQ(seen.heartFlights, 1);
        if (&source == &kSources[0]) first = seen;
        else EXPECT_EQ(seen, first);
    }
}

TEST(Rewards, APlantThatDrinksNoMoreTakesNoHeartsFromAnyoneAndTheLogSaysSo) {
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        GivingSill sill;
        sill.BecomeForm(sill.FinalForm(Rarity::Common).id);
        const float top = static_cast<float>(sill.state().MaxHeart());
        sill.BecomeForm(sill.state().plantData.plantId, top);
        ASSERT_FALSE(sill.state().canWatering());
        Seen seen = sill.Give(source, 2);
        EXPECT_EQ(seen.heart, top) << "its hearts stay at the top";
        EXPECT_EQ(seen.unitsShown, 0);
        EXPECT_EQ(sill.BeansOnGround(), 0);
        EXPECT_EQ(seen.heartFlights, 1) << "the reward still shows";
        EXPECT_EQ(Count(sill.game.engine(), std::string("from ") + source.name + " not taken"), 1);
    }
}

// Cleaned garbage and caught bees give hearts worth one watering each; the outfit does not change that.
TEST(Rewards, APickUpsHeartsAreOneWateringEach) {
    GivingSill sill;
    sill.SetOutfitHeartBonus(10);  // 20 waterings a whole heart
    sill.Give({"garbage", {.iconScale = {1, 1, 1}, .heartWorth = HeartWorth::Waterings}}, 3);
    EXPECT_EQ(sill.seen.unitsShown, 3);
    EXPECT_FLOAT_EQ(sill.state().plantData.heart, 3 * (1.0f / 20));
    sill.Give({"an acorn", {.dialog = true}}, 1);
    EXPECT_EQ(sill.seen.unitsShown, 3 + 20) << "a whole heart is the outfit's waterings";
}

// With no plant on screen (the watering gone with its scene) hearts are not given, and the log says so;
// anything else is still credited.
TEST(Rewards, WithNoPlantOnScreenHeartsAreNotGivenButOtherRewardsAre) {
    GivingSill sill;
    Node::Destroy(&Watering::Instance()->node());
    sill.game.Frames(1);
    ASSERT_EQ(Watering::Instance(), nullptr);
    const int beans = sill.state().bean;
    Rewards::Give(ItemType::Heart, 2, {{}, "a mission"}, {.dialog = true});
    Rewards::Give(ItemType::Bean, 5, {{}, "a mission"}, {.dialog = true});
    sill.game.Advance(2);
    EXPECT_EQ(sill.state().plantData.heart, 0.0f);
    EXPECT_EQ(sill.state().bean, beans + 5);
    EXPECT_EQ(Count(sill.game.engine(), "no plant on screen; 2 heart(s) from a mission not given"), 1);
}

// A reward's hearts pour one watering at a time and wait for each evolution they cause to be shown: a
// game closed at any moment of it, its quit save written, pours the rest when it opens again, so the
// plant ends as when nobody quit: none lost, none given twice.
TEST(Rewards, HeartsStillPouringWhenTheGameClosesArePouredWhenItOpensAgain) {
    struct Plant {
        int plantId = 0;
        float heart = 0;
        bool operator==(const Plant&) const = default;
    };
    auto plantAfterQuittingAt = [](std::optional<double> quitAfter) {
        TempFolder folder;
        TestGame::Options options;
        options.dataDir = folder.path();
        {
            Sill sill(options);
            sill.HarvestedKinds(6);  // a seed then needs 3 hearts
            Rewards::Give(ItemType::Heart, 5, {{}, "an acorn"}, {.dialog = true, .mask = true});
            if (!quitAfter) {
                sill.game.Advance(10);
                return Plant{sill.state().plantData.plantId, sill.state().plantData.heart};
            }
            sill.game.Advance(*quitAfter);
            EXPECT_GT(sill.state().plantData.wateringsOwed, 0) << "still pouring when the game closes";
            EXPECT_TRUE(sill.game.session().Quit());
        }
        TestGame again(options);
        again.Advance(10);
        EXPECT_EQ(again.state().plantData.wateringsOwed, 0);
        return Plant{again.state().plantData.plantId, again.state().plantData.heart};
    };
    const Plant uninterrupted = plantAfterQuittingAt(std::nullopt);
    EXPECT_NE(uninterrupted.plantId, 1) << "the seed evolved";
    EXPECT_NEAR(uninterrupted.heart, 2.0f, 0.05f) << "the rest, about two hearts, after the evolution";
    for (double quitAfter : {0.0, 0.3, 1.35}) {
        SCOPED_TRACE(quitAfter);
        EXPECT_EQ(plantAfterQuittingAt(quitAfter), uninterrupted);
    }
}

}  // namespace
}  // namespace mossle
