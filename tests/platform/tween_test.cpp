#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/render/graphic.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"

using namespace mossle;

namespace {

// Gives the colour tweens a component to write to; the empty Draw is there only to make the type
// concrete.
struct Picture : Graphic {
    void Draw(DrawList&, const Affine&, float) override {}
};

// The engine is declared before owner because members are initialised in that order and owner is
// created from it. Callbacks are bound to owner, which no test here animates or destroys, so they
// don't depend on the fate of the animated node.
struct Game {
    Engine engine;
    Node& owner = engine.CreateNode(Layer::World, "owner");  // the screen the callbacks speak for
    Game() { engine.Add<TweenSystem>(); }
    Node& Make(const char* name) { return engine.CreateNode(Layer::World, name); }
    // Runs whole steps only, so a time between steps is rounded up: 0.6 takes five ticks and
    // reaches 0.625. The small slack prevents an extra tick when the sum of steps lands a hair
    // below the requested time.
    void Advance(float seconds, float step = 0.125f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) engine.Tick(step);
    }
};

}  // namespace

TEST(Tween, MovesReachTheirEndExactlyAndReadDeadAfterwards) {
    Game g;
    Node& can = g.Make("can");
    can.SetLocalPosition({0.1f, 0.2f, 0});
    bool completed = false;
    TweenHandle move = Tweens::LocalMove(can, {0.7f, -0.3f, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Bind(&g.owner, [&] { completed = true; }));
    g.Advance(0.25f);
    // Halfway through a linear move from 0.1 to 0.7.
    EXPECT_NEAR(can.localPosition().x, 0.4f, 1e-6f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_DOUBLE_EQ(move.Elapsed(), 0.25);
    g.Advance(0.25f);
    EXPECT_EQ(can.localPosition(), (Vec3{0.7f, -0.3f, 0}));  // exact, not start + change
    EXPECT_TRUE(completed);
    EXPECT_FALSE(move.IsActive());
    move.SetEase(Ease::OutBack).Kill(true);  // a dead handle ignores everything
}

TEST(Tween, EachKindWritesItsProperty) {
    Game g;
    Node& canvas = g.engine.CreateNode(Layer::Canvas, "panel");
    Node& parent = g.Make("parent");
    parent.SetLocalEulerAngles({0, 0, 30});
    Node& n = parent.CreateChild("n");
    auto& picture = n.AddComponent<Picture>();
    auto& group = n.AddComponent<CanvasGroup>();
    Vec2 preferred{10, 10};
    int beans = 0;

    Tweens::AnchorPos(canvas, {100, 50}, 1);
    Tweens::Scale(n, 2.0f, 1);
    Tweens::Rotate(n, {0, 0, 720}, 1);  // world angle: two full turns, under a parent turned by 30
    Tweens::Fade(picture, 0.25f, 1);
    Tweens::Fade(group, 0.5f, 1);
    // These two tweens write plain locals through references, so the locals must stay alive while
    // the tweens run; the Advance(1) below finishes both. The node is only the target they belong
    // to.
    Tweens::To(n, [&] { return preferred; }, [&](Vec2 v) { preferred = v; }, Vec2{40, 20}, 1);
    Tweens::Number(n, [&] { return beans; }, [&](int v) { beans = v; }, 250, 1);
    g.Advance(1);

    EXPECT_EQ(canvas.anchoredPosition(), (Vec2{100, 50}));
    EXPECT_EQ(n.localScale(), (Vec3{2, 2, 2}));
    // 720 in the world less the parent's 30. Wrapped into a single turn it would read 330, so this
    // also shows that full turns are kept.
    EXPECT_FLOAT_EQ(n.localEulerAngles().z, 690);
    EXPECT_FLOAT_EQ(picture.color.a, 0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(preferred, (Vec2{40, 20}));
    EXPECT_EQ(beans, 250);

    Node& far = g.Make("far");
    far.SetPosition({1, 1, 0});
    Tweens::Move(far, {3, -2, 0}, 0.5f);
    // The earlier fade of this picture has finished, so no second tween is writing its alpha.
    Tweens::Tint(picture, Color{1, 0, 0, 1}, 0.5f);
    g.Advance(0.5f);
    EXPECT_EQ(far.position(), (Vec3{3, -2, 0}));
    EXPECT_EQ(picture.color, (Color{1, 0, 0, 1}));
}

TEST(Tween, IntNumbersShowWholeStepsOnTheWay) {
    Game g;
    Node& n = g.Make("n");
    std::vector<int> shown;
    int value = 0;
    Tweens::Number(n, [&] { return value; }, [&](int v) { value = v; shown.push_back(v); }, 3, 1).SetEase(Ease::Linear);
    // Eight ticks give 0.375, 0.75, 1.125, 1.5, 1.875, 2.25, 2.625 and 3. The setter runs on each
    // of them even when the rounded number stays the same, hence the repeats, and it does not run
    // at creation.
    g.Advance(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 2, 3, 3}));  // 0.375 -> 0, 1.5 -> 2 (halves to even)
}

TEST(Tween, AnIntNumberBeyondAFloatsWholeNumbersEndsOnItsExactValue) {
    Game g;
    Node& n = g.Make("n");
    // Floats of this size lie 8 apart, so neither the end nor most values on the way can be held
    // in one.
    int value = 123443000;
    Tweens::Number(n, [&] { return value; }, [&](int v) { value = v; }, 123443789, 0.5f);
    g.Advance(0.6f);
    EXPECT_EQ(value, 123443789);  // as a float it would be 123443792
}

TEST(Tween, DelayRelativeAndFrom) {
    Game g;
    Node& bee = g.Make("bee");
    bee.SetLocalPosition({2, 0, 0});
    bool started = false;
    Tweens::LocalMove(bee, {1, 0, 0}, 0.5f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Bind(&g.owner, [&] { started = true; }));
    g.Advance(0.25f);
    EXPECT_FALSE(started);
    bee.SetLocalPosition({5, 0, 0});  // the start is read when the delay is over
    // That makes 0.75 s in all: the 0.5 of delay, then half of the move from 5 to 5 + 1.
    g.Advance(0.5f);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(bee.localPosition().x, 5.5f);
    g.Advance(0.25f);
    EXPECT_FLOAT_EQ(bee.localPosition().x, 6);

    auto& picture = bee.AddComponent<Picture>();
    Tweens::Fade(picture, 0, 1).From();  // from invisible to the current alpha, applied at once
    EXPECT_EQ(picture.color.a, 0);
    g.Advance(1);
    EXPECT_EQ(picture.color.a, 1);

    Node& hat = g.Make("hat");
    // From with a value sets the start and leaves 1 as the end, while the bare From above takes
    // the given value as the start and the current one as the end.
    Tweens::Scale(hat, 1.0f, 0.3f).From(Vec3{0, 0, 0});  // the new-plant pop: grow from nothing
    EXPECT_EQ(hat.localScale(), (Vec3{0, 0, 0}));
    g.Advance(0.5f);
    EXPECT_EQ(hat.localScale(), (Vec3{1, 1, 1}));
}

TEST(Tween, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    // With turns of one second from 0 to 10, a yoyo at 1.25 is a quarter of the way back, at 7.5.
    // An incremental loop begins its second turn at 10, so 1.5 gives 15. The endless yoyo at 9.25
    // is in its tenth turn, which runs backwards. A restart that has used up its turns stays at 10
    // instead of jumping to 0.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 2.5f},  {LoopType::Restart, 3, 3, 10},
        {LoopType::Yoyo, 3, 0.5f, 5},         {LoopType::Yoyo, 3, 1.25f, 7.5f},
        {LoopType::Yoyo, 3, 1.75f, 2.5f},     {LoopType::Yoyo, 2, 2, 0},  // an even yoyo ends back home
        {LoopType::Yoyo, 3, 3, 10},           {LoopType::Incremental, 2, 1.5f, 15},
        {LoopType::Incremental, 2, 2, 20},    {LoopType::Yoyo, -1, 9.25f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at);
        Game g;
        Node& n = g.Make("n");
        float value = 0;
        int steps = 0, completes = 0;
        Tweens::To(n, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete(Bind(&g.owner, [&] { ++steps; }))
            .OnComplete(Bind(&g.owner, [&] { ++completes; }));
        g.Advance(c.at);
        EXPECT_FLOAT_EQ(value, c.expected);
        // A turn lasts one second, so the whole seconds passed are the turns ended, the last one
        // included.
        EXPECT_EQ(steps, static_cast<int>(c.at));
        // Completion comes once, after the last turn, and never for the endless case with its -1
        // loops.
        EXPECT_EQ(completes, c.loops > 0 && c.at >= c.loops ? 1 : 0);
    }
}

// Speed-based durations are arbitrary doubles; at the clamped end time a turn must not count one short.
TEST(Tween, ArbitraryDurationsStillFinishEveryTurn) {
    struct Case {
        float to;
        float delay;
        int loops;
    };
    // At 3.3 units a second, 0.381 takes about 0.115 s, less than one tick of 0.125, so the turn
    // ends fall between ticks and the last one is reached only by clamping.
    const Case cases[] = {{2.601f, 0.3f, 1}, {0.381f, 0, 3}, {0.381f, 0.3f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.to << " delay " << c.delay << " loops " << c.loops);
        Game g;
        Node& n = g.Make("n");
        int steps = 0, completes = 0;
        TweenHandle t = Tweens::Move(n, {c.to, 0, 0}, 3.3f).SetSpeedBased().SetDelay(c.delay).SetLoops(c.loops)
                            .OnStepComplete(Bind(&g.owner, [&] { ++steps; }))
                            .OnComplete(Bind(&g.owner, [&] { ++completes; }));
        g.Advance(10);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        // Repeated turns go over the same stretch, so three of them still end at the target and
        // not three times as far.
        EXPECT_EQ(n.position().x, c.to);
    }
}

// A speed-based tween learns its duration from its start; jumping to the end before it started, or
// building it with From, must use that duration and not the speed.
TEST(Tween, SpeedBasedTweensJumpToTheirRealEndAndFromKeepsTheSpeed) {
    enum class Jump { Complete, Kill, KillTarget };
    for (Jump jump : {Jump::Complete, Jump::Kill, Jump::KillTarget}) {
        SCOPED_TRACE(static_cast<int>(jump));
        Game g;
        Node& n = g.Make("n");
        // Played out, this would take 10 s after its delay. No tick runs before the jump, so the
        // jump has to skip the delay as well.
        TweenHandle t = Tweens::Move(n, {10, 0, 0}, 1).SetSpeedBased().SetDelay(0.5f).SetEase(Ease::Linear);
        if (jump == Jump::Complete) t.Complete();
        if (jump == Jump::Kill) t.Kill(true);
        if (jump == Jump::KillTarget) Tweens::Kill(n, true);
        EXPECT_EQ(n.position().x, 10);
        EXPECT_FALSE(t.IsActive());
    }
    // SetSpeedBased and From must give the same tween in either order.
    for (bool speedFirst : {true, false}) {
        SCOPED_TRACE(speedFirst);
        Game g;
        Node& n = g.Make("n");
        TweenHandle t = Tweens::LocalMove(n, {10, 0, 0}, 2).SetEase(Ease::Linear);
        if (speedFirst) t.SetSpeedBased().From();
        else t.From().SetSpeedBased();
        // No tick has run yet, so the duration has to follow from the two ends alone.
        EXPECT_DOUBLE_EQ(t.Duration(), 5.0);  // 10 units at 2 a second
        // From turns the move round: it starts at 10 and returns to 0, where the node stood.
        g.Advance(2.5f);
        EXPECT_FLOAT_EQ(n.localPosition().x, 5);
        g.Advance(2.5f);
        EXPECT_EQ(n.localPosition().x, 0);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(Tween, UnscaledTweensIgnoreTheTimeScale) {
    Game g;
    Node& a = g.Make("a");
    Node& b = g.Make("b");
    g.engine.SetTimeScale(0);
    Tweens::LocalMove(a, {1, 0, 0}, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time, so it runs its full 0.5 s while the scale
    // of 0 holds the other at its start.
    Tweens::LocalMove(b, {1, 0, 0}, 0.5f).SetUpdate(true);
    g.Advance(0.5f);
    EXPECT_EQ(a.localPosition().x, 0);
    EXPECT_EQ(b.localPosition().x, 1);
}

TEST(Tween, PauseRestartCompleteAndInfiniteLoops) {
    Game g;
    Node& n = g.Make("n");
    TweenHandle t = Tweens::LocalMove(n, {4, 0, 0}, 1).SetEase(Ease::Linear);
    g.Advance(0.5f);
    t.Pause();
    // Longer than the half second the tween has left, so a pause that failed to hold would show as
    // 4.
    g.Advance(1);
    EXPECT_FLOAT_EQ(n.localPosition().x, 2);
    EXPECT_FALSE(t.IsPlaying());
    t.Play().Restart();  // back to the start value and played again
    EXPECT_FLOAT_EQ(n.localPosition().x, 0);
    g.Advance(0.25f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 1);
    // Jumps to the end and dies at once, with no tick in between.
    t.Complete();
    EXPECT_FLOAT_EQ(n.localPosition().x, 4);
    EXPECT_FALSE(t.IsActive());

    TweenHandle forever = Tweens::LocalMove(n, {0, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    forever.Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(forever.IsActive());
    // With endless turns the duration is infinite, not the one second of a single turn.
    EXPECT_TRUE(std::isinf(forever.Duration()));
}

// A request a tween makes from its own OnComplete waits for its step to end; a restart then replays it
// instead of letting it die, while a kill with completion still ends it on its end value.
TEST(Tween, RestartFromItsOwnOnCompleteReplaysIt) {
    Game g;
    Node& n = g.Make("n");
    int completes = 0;
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished handle when it runs.
    TweenHandle t;
    t = Tweens::LocalMove(n, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Bind(&g.owner, [&] {
        // Restarts on the first completion only; without the count the tween would replay forever.
        if (++completes == 1) t.Restart();
    }));
    g.Advance(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(n.localPosition().x, 0);  // rewound to its start
    g.Advance(0.25f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 2);
    g.Advance(0.25f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(t.IsActive());

    TweenHandle killed;
    killed = Tweens::LocalMove(n, {8, 0, 0}, 1).OnComplete(Bind(&g.owner, [&] { killed.Restart(); }));
    // The move runs from 4 to 8 and has not had a tick, so the kill alone must bring it to 8.
    killed.Kill(true);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(n.localPosition().x, 8);
}

TEST(Tween, KillByTargetWithAndWithoutCompletion) {
    Game g;
    Node& bee = g.Make("bee");
    Node& other = g.Make("other");
    auto& picture = bee.AddComponent<Picture>();
    std::vector<std::string> log;
    TweenHandle move = Tweens::LocalMove(bee, {4, 0, 0}, 1).SetEase(Ease::Linear)
                           .OnComplete(Bind(&g.owner, [&] { log.push_back("move complete"); }))
                           .OnKill(Bind(&g.owner, [&] { log.push_back("move kill"); }));
    TweenHandle scale = Tweens::Scale(bee, 3.0f, 1).SetLoops(-1);
    TweenHandle fade = Tweens::Fade(picture, 0, 1);  // belongs to the picture, not the node
    TweenHandle elsewhere = Tweens::LocalMove(other, {1, 0, 0}, 1);
    g.Advance(0.5f);

    // Counts the move and the scale. The fade is left alone although its picture sits on the same
    // node, because tweens are matched by their exact target.
    EXPECT_EQ(Tweens::Kill(bee), 2);
    // A kill without completion reports OnKill only.
    EXPECT_EQ(log, (std::vector<std::string>{"move kill"}));
    EXPECT_FLOAT_EQ(bee.localPosition().x, 2);  // left where it stood
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(bee));
    EXPECT_TRUE(Tweens::IsTweening(picture));

    log.clear();
    Tweens::LocalMove(bee, {8, 0, 0}, 1).OnComplete(Bind(&g.owner, [&] { log.push_back("complete"); })).OnKill(Bind(&g.owner, [&] { log.push_back("kill"); }));
    Tweens::Scale(bee, 3.0f, 1).SetLoops(-1);
    // The endless scale has no end to jump to, but it is still killed and counted.
    EXPECT_EQ(Tweens::Kill(bee, true), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_EQ(bee.localPosition().x, 8);  // jumped to its end, even before its first frame
    EXPECT_EQ(Tweens::Kill(picture, true), 1);
    EXPECT_EQ(picture.color.a, 0);
}

TEST(Tween, DestroyedOrDeactivatedTargetsKillTheirTweens) {
    Game g;
    Node& parent = g.Make("parent");
    Node& bee = parent.CreateChild("bee");
    Node& zez = g.Make("zez");
    Node& garbage = g.Make("garbage");
    auto& picture = garbage.AddComponent<Picture>();
    bool completed = false, killed = false;
    TweenHandle beeMove = Tweens::LocalMove(bee, {1, 0, 0}, 1).OnComplete(Bind(&g.owner, [&] { completed = true; })).OnKill(Bind(&g.owner, [&] { killed = true; }));
    TweenHandle zezMove = Tweens::LocalMove(zez, {1, 0, 0}, 1);
    TweenHandle fade = Tweens::Fade(picture, 0, 1);
    float shown = 0;
    // Writes only a local variable, yet it lives and dies with zez because that is its target.
    TweenHandle counter = Tweens::Number(zez, [&] { return shown; }, [&](float v) { shown = v; }, 5.0f, 1);
    g.Advance(0.25f);

    Node::Destroy(&parent);  // the child's tweens die with it
    // No tick has run since the destroy, so the kill and its callback happen inside that call.
    // Deactivating zez below works the same way.
    EXPECT_FALSE(beeMove.IsActive());
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);

    zez.SetActive(false);
    EXPECT_FALSE(zezMove.IsActive());
    EXPECT_FALSE(counter.IsActive());
    // Kept for comparison: a killed tween must not call its setter again.
    float frozen = shown;

    Behaviour::Destroy(&picture);  // a component alone: found dead on the next frame, never touched
    g.Advance(1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(shown, frozen);
    float stoppedAt = zez.localPosition().x;
    zez.SetActive(true);  // coming back does not bring a killed tween back
    g.Advance(1);
    EXPECT_EQ(zez.localPosition().x, stoppedAt);
    // Beyond the handles reading dead, the system itself must hold none of the four tweens any
    // longer.
    EXPECT_EQ(g.engine.Get<TweenSystem>().ActiveCount(), 0);
}

TEST(Tween, HandlesStayDeadWhenTheirMemoryIsReused) {
    Game g;
    Node& n = g.Make("n");
    TweenHandle first = Tweens::LocalMove(n, {1, 0, 0}, 0.1f);
    g.Advance(0.25f);  // completes and is recycled at the end of the phase
    ASSERT_FALSE(first.IsActive());
    TweenHandle second = Tweens::LocalMove(n, {2, 0, 0}, 1);
    // The new tween may occupy the memory of the first one, so calls through the old handle must
    // not reach it.
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());

    TweenHandle outlives;
    {
        // No TweenSystem is added by hand here, unlike in Game, and the tween still becomes
        // active.
        Engine other;
        Node& m = other.CreateNode(Layer::World, "m");
        outlives = Tweens::LocalMove(m, {1, 0, 0}, 1);
        EXPECT_TRUE(outlives.IsActive());
    }
    EXPECT_FALSE(outlives.IsActive());  // its engine and tween system are gone
}

TEST(Tween, CallbacksMayCreateKillCompleteAndDestroy) {
    Game g;
    Node& can = g.Make("can");
    Node& plant = g.Make("plant");
    std::vector<std::string> log;

    // A chain: each completion starts the next move on the same node.
    Tweens::LocalMove(can, {1, 0, 0}, 0.25f).OnComplete(Bind(&g.owner, [&] {
        log.push_back("up");
        // Created in the middle of a tween update. It needs another 0.25 s, so both moves fit well
        // inside the one second run below.
        Tweens::LocalMove(can, {1, 1, 0}, 0.25f).OnComplete(Bind(&g.owner, [&] { log.push_back("over"); }));
    }));
    // A tween that kills itself from its own update, and one that completes itself.
    int updates = 0;
    TweenHandle self;
    // The kill comes from inside the tween's own update, and a count that stays at 2 shows that no
    // update follows it.
    self = Tweens::Scale(plant, 2.0f, 1).OnUpdate(Bind(&g.owner, [&] { if (++updates == 2) self.Kill(); }));
    TweenHandle finisher;
    finisher = Tweens::LocalRotate(plant, {0, 0, 90}, 1).OnUpdate(Bind(&g.owner, [&] { finisher.Complete(); })).OnComplete(Bind(&g.owner, [&] { log.push_back("turned"); }));
    // A completion that destroys its own node inside the frame.
    Node& bean = g.Make("bean");
    // Finishes on the first tick and destroys its target while another tween of that node is still
    // running.
    TweenHandle fall = Tweens::LocalMove(bean, {0, -3, 0}, 0.125f).OnComplete(Bind(&g.owner, [&] { Node::Destroy(&bean); }));
    // Lasts 2 s, longer than the run below, so only the destruction of the node can have ended it.
    TweenHandle spin = Tweens::LocalRotate(bean, {0, 0, 720}, 2);

    g.Advance(1);
    // The rotation completes itself in its first update at 0.125, before the first move ends at
    // 0.25, so its entry comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"turned", "up", "over"}));
    EXPECT_EQ(can.localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(plant.localEulerAngles().z, 90);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_EQ(g.engine.Find("bean"), nullptr);
}

namespace {
struct Flyer : Behaviour {
    std::vector<std::string> events;
    // The target position is taken by value because the argument is a temporary: the routine keeps
    // its own copy across the waits, where a reference would dangle.
    Routine FlyThenLand(Vec3 to) {
        TweenHandle flight = Tweens::LocalMove(node(), to, 0.5f);
        co_await WaitForCompletion(flight);
        events.push_back("landed at frame " + std::to_string(engine().time().frameCount));
        TweenHandle forever = Tweens::LocalRotate(node(), {0, 0, 360}, 1).SetLoops(-1);
        // The lambda holds its own copy of the handle, which still refers to the same tween;
        // mutable lets it call Kill on that copy. It is scheduled before the wait, since nothing
        // after the wait runs until the tween ends.
        Invoke(0.25, [forever]() mutable { forever.Kill(); });
        co_await WaitForCompletion(forever);
        events.push_back("spin ended");
    }
};
}  // namespace

TEST(Tween, ARoutineAwaitsATween) {
    Game g;
    auto& flyer = g.Make("bee").AddComponent<Flyer>();
    flyer.StartRoutine(flyer.FlyThenLand({1, 2, 0}));
    g.Advance(0.5f);  // completes in the tween phase of frame 4
    // The tween has ended, but the waiting routine does not go on within that phase; it resumes in
    // the next frame.
    EXPECT_TRUE(flyer.events.empty());
    g.Advance(0.125f);
    EXPECT_EQ(flyer.events, (std::vector<std::string>{"landed at frame 5"}));
    // Four ticks: two for the 0.25 s until the kill, and the rest leave the routine time to
    // resume.
    g.Advance(0.5f);
    EXPECT_EQ(flyer.events.back(), "spin ended");  // a kill ends the wait too
}

// What keeps a window at its full rate: a one-off move does, idle sway looping for ever does not, and
// neither do hops that go on without a long break for longer than the quiet time (a bee hovering).
TEST(Tween, OnlyMotionThatComesToRestCountsAsAnimating) {
    Engine engine;
    Node& cat = engine.CreateNode(Layer::World, "cat");
    Node& bee = engine.CreateNode(Layer::World, "bee");
    auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Tick(1.0f / 60);
    };
    Tweens::LocalRotate(cat, {0, 0, 5}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    frames(0.1);
    EXPECT_FALSE(engine.Animating());

    Tweens::LocalMove(cat, {1, 0, 0}, 0.5f);
    frames(0.1);
    EXPECT_TRUE(engine.Animating());
    frames(0.5);
    EXPECT_FALSE(engine.Animating());

    bool early = false, late = false;
    for (int hop = 0; hop < 5; ++hop) {  // one second of flight, two of rest: six seconds of hovering
        Tweens::LocalMove(bee, {static_cast<float>(hop % 2), 0, 0}, 1.0f);
        frames(0.5);
        (hop == 0 ? early : late) = engine.Animating();
        frames(2.5);
    }
    EXPECT_TRUE(early);
    EXPECT_FALSE(late);
}
