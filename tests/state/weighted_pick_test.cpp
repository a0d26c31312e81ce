/*
 * Checks the weighted choice in two layers: Randomize, which draws from a seeded Random, and
 * PickAt, which takes the drawn number r directly so that edges can be hit exactly. Both return a
 * pointer to the chosen element, so the tests compare addresses rather than values. Fixed seeds
 * make the draws repeatable.
 */
#include <gtest/gtest.h>

#include "events/mission_state.h"
#include "records/shared_records.h"

using namespace mossle;

namespace {
std::vector<Weightable> Weights(std::initializer_list<float> weights) {
    std::vector<Weightable> items;
    for (float w : weights) items.emplace_back(w);
    return items;
}
}  // namespace

TEST(WeightedPick, ChoosesInProportionToTheWeights) {
    Random random(42);
    auto items = Weights({1, 3});
    int second = 0;
    const int picks = 20000;
    for (int i = 0; i < picks; ++i) second += Weightable::Randomize(items, random) == &items[1];
    // Weight 3 of a total of 4 gives 0.75; over 20000 picks the standard error is about 0.003,
    // well inside the 0.02 allowed.
    EXPECT_NEAR(second / double(picks), 0.75, 0.02);
}

TEST(WeightedPick, SingleItemIsAlwaysChosen) {
    Random random(1);
    std::vector<MissionReward> rewards(1);
    rewards[0].weight = 5;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Weightable::Randomize(rewards, random), &rewards[0]);
}

TEST(WeightedPick, WalkAtTheEdges) {
    struct Case {
        const char* name;
        std::vector<float> weights;
        float r;      // < 0: r = the total
        int expected; // index, -1 for none
    };
    const Case cases[] = {
        {"r = 0 takes the first even at weight 0", {0, 2}, 0, 0},
        {"a zero weight inside the list is skipped", {1, 0, 1}, 1.5f, 2},
        {"an exact boundary belongs to the earlier item", {1, 1}, 1, 0},
        // 1.1 + 2.2 + 3.3 summed in floats leaves a remainder after subtracting all three.
        {"rounding at r = total falls back to the last positive", {1.1f, 2.2f, 3.3f, 0}, -1, 2},
        {"an empty list gives none", {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Weightable> items;
        for (float w : c.weights) items.emplace_back(w);
        // The total is computed at run time because the rounding case needs the very float sum the
        // weights produce.
        float r = c.r < 0 ? Weightable::TotalWeight(items) : c.r;
        const Weightable* picked = Weightable::PickAt(items, r);
        // An expected index of -1 means null and must not be used to index the list.
        if (c.expected < 0) EXPECT_EQ(picked, nullptr);
        else EXPECT_EQ(picked, &items[c.expected]);
    }
}

TEST(WeightedPick, WorksOverAListOfChosenRecords) {
    Random random(3);
    std::vector<MissionReward> rewards(3);
    rewards[0].weight = 1;
    rewards[1].weight = 0;
    rewards[2].weight = 1;
    // A list of pointers yields the pointer itself, not its place in the list. The unlisted
    // rewards[0] must never come up despite its weight of 1, nor rewards[1] with its weight of 0.
    std::vector<MissionReward*> available = {&rewards[1], &rewards[2]};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Weightable::Randomize(available, random), &rewards[2]);
}
