#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/idle_frame_policy.h"
#include "harness/test_game.h"

using namespace mossle;

TEST(IdleFrames, RateFollowsQuietFocusAndVisibility) {
    struct Case {
        const char* what;
        double sinceActivity;
        bool hidden, focused;
        int rate;
        bool draws;
    };
    const Case cases[] = {
        {"just touched", 0, false, true, 60, true},
        {"quiet for less than five seconds", 4.9, false, true, 60, true},
        {"quiet for five seconds", 5, false, true, IdleFramePolicy::kIdleRate, true},
        {"unfocused, just touched", 0, false, false, IdleFramePolicy::kIdleRate, true},
        {"minimised", 0, true, true, IdleFramePolicy::kIdleRate, false},
        {"minimised and quiet", 100, true, false, IdleFramePolicy::kIdleRate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdleFramePolicy policy;
        policy.NoteActivity(1000);
        policy.SetHidden(c.hidden);
        policy.SetFocused(c.focused);
        EXPECT_EQ(policy.Rate(1000 + c.sinceActivity, 60), c.rate);
        EXPECT_EQ(policy.Draws(), c.draws);
    }
    IdleFramePolicy policy;
    policy.NoteActivity(0);
    ASSERT_EQ(policy.Rate(30, 60), IdleFramePolicy::kIdleRate);
    policy.NoteActivity(30);  // an input: the very next frame is at the full rate
    EXPECT_EQ(policy.Rate(30, 60), 60);
    EXPECT_EQ(policy.Rate(30, 30), 30);  // never above the game's own rate
}

// Ten idle minutes on the main screen (water refilling, bees, garbage and timers coming due) leave the
// same saved state whether the window ran at the full rate or at the idle one (hidden, it ticks at that rate too). Which garbage comes
// is drawn from the game's one random stream, from which per-frame motion draws too, so it differs
// between any two windowed runs; how much comes does not.
TEST(IdleFrames, TenIdleMinutesAtTheLowRateLeaveTheSameState) {
    auto stateOf = [](TestGame& game) {
        auto state = nlohmann::json::parse(game.session().StateJson().value_or("{}"));
        state["garbageDatas"] = state["garbageDatas"].size();
        return state;
    };
    // Both games start on the same second of the wall clock, as their dates follow from it.
    std::unique_ptr<TestGame> full, slow;
    do {
        full = std::make_unique<TestGame>();
        slow = std::make_unique<TestGame>();
    } while (stateOf(*full)["initTime"] != stateOf(*slow)["initTime"]);

    for (int i = 0; i < 600 * 60; ++i) full->session().LongFrame(1.0 / 60);
    for (int i = 0; i < 600 * IdleFramePolicy::kIdleRate; ++i) slow->session().LongFrame(1.0 / IdleFramePolicy::kIdleRate);
    const nlohmann::json a = stateOf(*full), b = stateOf(*slow);
    ASSERT_TRUE(a.contains("waterData"));
    for (auto& [key, value] : a.items()) EXPECT_EQ(b[key], value) << key;
}
