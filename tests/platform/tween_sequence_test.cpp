#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"

using namespace mossle;

namespace {

struct Game {
    Engine engine;
    Node& owner = engine.CreateNode(Layer::World, "owner");  // the screen the callbacks speak for
    std::vector<std::string> events;
    Game() { engine.Add<TweenSystem>(); }
    Node& Make(const char* name) { return engine.CreateNode(Layer::World, name); }
    void Advance(float seconds, float step = 0.125f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) engine.Tick(step);
    }
    Action<> Record(std::string what) {
        return Bind(&owner, [this, what] { events.push_back(what + " " + std::to_string(engine.time().time).substr(0, 4)); });
    }
    TweenHandle Wait(Node& n, const char* name, float duration) {
        return Tweens::LocalMove(n, {0, 0, 0}, duration).OnStart(Record(std::string(name) + " start")).OnComplete(Record(std::string(name) + " done"));
    }
};

// A: appended; B: joined to A; an interval; a callback; C inserted early; then everything pushed back by
// a prepended interval, and one more callback placed by absolute time.
TweenSequence BuildTimeline(Game& g, Node& n) {
    TweenSequence seq = Tweens::Sequence(n);
    seq.Append(g.Wait(n, "A", 1))
        .Join(g.Wait(n, "B", 0.5f))
        .AppendInterval(0.5)
        .AppendCallback(g.Record("appended callback"))
        .Insert(0.25, g.Wait(n, "C", 0.25f))
        .PrependInterval(0.5)
        .InsertCallback(1.25, g.Record("inserted callback"))
        .OnComplete(g.Record("sequence done"));
    return seq;
}

}  // namespace

TEST(TweenSequence, TimelineOfJoinsInsertsIntervalsAndCallbacks) {
    Game g;
    Node& n = g.Make("menu");
    TweenSequence seq = BuildTimeline(g, n);
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.0);
    g.Advance(2.5f);
    EXPECT_EQ(g.events, (std::vector<std::string>{
                            "A start 0.50", "B start 0.50", "C start 0.75", "B done 1.00", "C done 1.00",
                            "inserted callback 1.25", "A done 1.50", "appended callback 2.00", "sequence done 2.00"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(TweenSequence, OneLongFrameKeepsTheTimelineOrder) {
    Game g;
    Node& n = g.Make("menu");
    BuildTimeline(g, n);
    g.engine.Tick(5);
    std::vector<std::string> order;
    for (auto& e : g.events) order.push_back(e.substr(0, e.size() - 5));
    EXPECT_EQ(order, (std::vector<std::string>{"A start", "B start", "C start", "B done", "C done", "inserted callback",
                                               "A done", "appended callback", "sequence done"}));
}

TEST(TweenSequence, EachTweenStartsWhereThePreviousEnded) {
    Game g;
    Node& bean = g.Make("bean");
    Tweens::Sequence(bean)
        .Append(Tweens::LocalMove(bean, {1, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(bean, {1, 2, 0}, 1).SetEase(Ease::Linear));
    g.engine.Tick(1.5f);  // the first move ends inside this frame; the second starts from its end
    EXPECT_EQ(bean.localPosition(), (Vec3{1, 1, 0}));
    g.engine.Tick(1);
    EXPECT_EQ(bean.localPosition(), (Vec3{1, 2, 0}));
}

TEST(TweenSequence, LoopsReplayTheTimelineOrYoyoIt) {
    struct Case {
        LoopType type;
        float at;
        float value;
        int callbacks;
    };
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 0.25f, 1},
        {LoopType::Restart, 1.5f, 0.5f, 2},    // the callback at 0.5 runs in every turn
        {LoopType::Restart, 2, 1, 2},
        {LoopType::Yoyo, 1.25f, 0.75f, 1},     // going back, it has not reached 0.5 yet
        {LoopType::Yoyo, 1.75f, 0.25f, 2},     // ...and now it has, in reverse
        {LoopType::Yoyo, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " at " << c.at);
        Game g;
        Node& n = g.Make("n");
        float value = 0;
        int callbacks = 0, steps = 0, completes = 0;
        Tweens::Sequence(n)
            .Append(Tweens::To(n, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1).SetEase(Ease::Linear))
            .InsertCallback(0.5, Bind(&g.owner, [&] { ++callbacks; }))
            .SetLoops(2, c.type)
            .OnStepComplete(Bind(&g.owner, [&] { ++steps; }))
            .OnComplete(Bind(&g.owner, [&] { ++completes; }));
        g.Advance(c.at);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(steps, static_cast<int>(c.at));
        EXPECT_EQ(completes, c.at >= 2 ? 1 : 0);
    }
}

// A timeline of no length plays every turn at once; one whose turns end a hair off the clamped end
// time (0.5 + 3 * 0.3 is not 0.5 + 0.6 + 0.3 in doubles) still reaches its last turn's end.
TEST(TweenSequence, EveryTurnEndsForZeroLengthAndInexactTimelines) {
    struct Case {
        LoopType type;
        double interval;
        float delay;
    };
    const Case cases[] = {{LoopType::Restart, 0, 0}, {LoopType::Yoyo, 0, 0}, {LoopType::Restart, 0.3, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " interval " << c.interval);
        Game g;
        Node& n = g.Make("n");
        int callbacks = 0, steps = 0, completes = 0;
        TweenSequence seq = Tweens::Sequence(n).AppendInterval(c.interval).AppendCallback(Bind(&g.owner, [&] { ++callbacks; }))
                                .SetDelay(c.delay)
                                .SetLoops(3, c.type)
                                .OnStepComplete(Bind(&g.owner, [&] { ++steps; }))
                                .OnComplete(Bind(&g.owner, [&] { ++completes; }));
        g.Advance(3);
        EXPECT_EQ(callbacks, 3);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(seq.IsActive());
    }
}

// Nested tweens die with their sequence and say so, before the sequence's own OnKill.
TEST(TweenSequence, NestedTweensHearTheirKill) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Game g;
        Node& n = g.Make("n");
        TweenSequence seq = Tweens::Sequence(n)
                                .Append(Tweens::LocalMove(n, {1, 0, 0}, 1).OnKill(g.Record("first")))
                                .Append(Tweens::LocalMove(n, {2, 0, 0}, 1).OnKill(g.Record("second")))
                                .OnKill(g.Record("sequence"));
        g.Advance(0.5f);
        if (complete) g.Advance(2);  // dies by completing
        else seq.Kill();
        std::vector<std::string> order;
        for (auto& e : g.events) order.push_back(e.substr(0, e.size() - 5));
        EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "sequence"}));
    }
}

TEST(TweenSequence, NestedTweensFollowTheSequence) {
    Game g;
    Node& popup = g.Make("popup");
    Node& inner = popup.CreateChild("inner");
    TweenHandle grow = Tweens::Scale(inner, 2.0f, 1);
    TweenSequence seq = Tweens::Sequence(g.owner).Append(grow).AppendCallback(g.Record("hidden"));
    grow.Kill();      // a nested tween obeys its sequence only
    grow.Complete();
    EXPECT_TRUE(grow.IsActive());
    EXPECT_EQ(Tweens::Kill(inner), 0);  // not a top-level tween of the node
    seq.Append(grow);                   // nor can it join twice
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);

    seq.Kill(true);  // completing the sequence completes what it holds
    EXPECT_EQ(inner.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(g.events.size(), 1u);
    EXPECT_FALSE(grow.IsActive());

    // A sequence dies with any node it animates, and its later callbacks never run.
    TweenSequence hide = Tweens::Sequence(g.owner)
                             .Append(Tweens::Fade(popup.AddComponent<CanvasGroup>(), 0, 1))
                             .Append(Tweens::Scale(inner, 0.0f, 1))
                             .AppendCallback(g.Record("never"));
    g.Advance(0.5f);
    inner.SetActive(false);
    EXPECT_FALSE(hide.IsActive());
    g.Advance(2);
    EXPECT_EQ(g.events.size(), 1u);
}

TEST(TweenSequence, ANestedSequenceInsideAYoyoPlaysBackToItsStart) {
    Game g;
    Node& menu = g.Make("menu");
    float x = 0, y = 0;
    int shown = 0;
    TweenSequence inner = Tweens::Sequence(menu)
                              .Append(Tweens::To(menu, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
                              .Append(Tweens::To(menu, [&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
                              .AppendCallback(Bind(&g.owner, [&] { ++shown; }));
    Tweens::Sequence(menu).AppendInterval(0.5).Append(inner).SetLoops(2, LoopType::Yoyo);
    g.Advance(1.25f);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 0.5f);
    g.Advance(0.375f);  // turned round at 1.5: y goes back first...
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 0.75f);
    g.Advance(0.625f);  // ...then x
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0);
    g.Advance(1);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_EQ(shown, 1);  // the callback at the turning point runs once
    EXPECT_FALSE(Tweens::IsTweening(menu));
}
