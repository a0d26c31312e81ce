// The countdown the acorns' waits run on: readings a second apart, the first rounded up and the later ones
// down, ending at the first 0 or when its subject changes under it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "kit/countdown.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace mossle {
namespace {

// A screen counting down to a moment on the engine's clock, noting what it was shown.
class CountingScreen final : public Behaviour {
public:
    double endsAt = 0;
    bool subjectStays = true;
    std::vector<int64_t> shown;
    int ended = 0;

    void Begin(bool watchSubject) {
        CountdownTimer::On(*this).Begin([this] { return endsAt - engine().time().time; },
                                        Bind(this, &CountingScreen::Show), Bind(this, &CountingScreen::End),
                                        watchSubject ? std::function<bool()>([this] { return subjectStays; })
                                                     : std::function<bool()>());
    }
    void Show(int64_t left) { shown.push_back(left); }
    void End() { ++ended; }
};

CountingScreen& MakeScreen(TestGame& game, double secondsLeft) {
    auto& screen = game.engine().CreateNode(Layer::World, "screen").AddComponent<CountingScreen>();
    screen.endsAt = game.engine().time().time + secondsLeft;
    return screen;
}

TEST(CountdownTimer, ReadsASecondApartAndEndsAtTheFirstZero) {
    struct Case {
        double secondsLeft;
        std::vector<int64_t> shown;
    };
    const std::vector<Case> cases = {
        {4.2, {5, 3, 2, 1, 0}},  // a second later 3.18 s are left: rounded down
        {3.5, {4, 2, 1, 0}},
        {3.0, {3, 1, 0}},        // ends at the first 0, before the moment itself
        {0.0, {0}},                 // already due: 0 at once, no wait
        {-30.0, {0}},               // long past: never a negative reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        TestGame game;
        CountingScreen& screen = MakeScreen(game, c.secondsLeft);
        screen.Begin(false);
        game.Advance(8);
        EXPECT_EQ(screen.shown, c.shown);
        EXPECT_EQ(screen.ended, 1);
        EXPECT_FALSE(CountdownTimer::On(screen).isRunning());
    }
}

TEST(CountdownTimer, FollowsAClockMovedUnderItAndStopsWhenAsked) {
    TestGame game;
    CountingScreen& screen = MakeScreen(game, 100);
    screen.Begin(true);
    game.Advance(0.5);
    screen.endsAt -= 90;  // the moment came nearer: the next reading follows it
    game.Advance(1);
    EXPECT_EQ(screen.shown, (std::vector<int64_t>{100, 8}));

    screen.subjectStays = false;  // the subject changed: nothing more shown, and the screen hears the end
    game.Advance(1);
    EXPECT_EQ(screen.shown.size(), 2u);
    EXPECT_EQ(screen.ended, 1);

    screen.subjectStays = true;
    screen.Begin(true);  // begun again: a new first reading
    CountdownTimer::On(screen).Stop();
    game.Advance(3);
    EXPECT_EQ(screen.shown.size(), 3u) << "begun again, it shows its first reading at once";
    EXPECT_EQ(screen.ended, 1) << "a stopped countdown does not end";
}

}  // namespace
}  // namespace mossle
