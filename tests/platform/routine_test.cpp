/*
 * Checks when coroutine routines resume, end and get cancelled, by having them log events stamped
 * with the frame number. Recorder holds the routines and the log, and Fixture owns an engine that
 * is ticked by hand, 0.1 s a frame by default. Starting a routine runs its body at once up to its
 * first wait, which is why events before the first tick carry frame 0. After that the ticks carry
 * it on until it finishes, throws, or is stopped directly or through its node.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine.h"

#include "platform/node.h"
#include "platform/routine.h"

using namespace mossle;

namespace {

// Records what its routines did and when, in frame numbers.
struct Recorder : Behaviour {
    // Shared by all routines of this recorder, so the order of entries also shows which routine
    // went first within a frame.
    std::vector<std::string> events;
    bool flag = false;

    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(engine().time().frameCount)); }

    Routine Scaled(double s) { co_await WaitSeconds(s); Note("scaled"); }
    Routine Real(double s) { co_await WaitRealSeconds(s); Note("real"); }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
        Note("frames");
    }
    // Until waits for the flag to be true and While waits as long as it is false, so one change of
    // the flag releases both.
    Routine Until() { co_await WaitUntil([this] { return flag; }); Note("until"); }
    Routine While() { co_await WaitWhile([this] { return !flag; }); Note("while"); }
    Routine Child() { co_await WaitSeconds(0.2); Note("child"); }
    Routine Parent() {
        Note("parent begins");
        // The child is awaited as a bare routine, never started by itself; it runs as part of the
        // parent.
        co_await Child();
        Note("parent ends");
    }
    Routine AwaitHandle(RoutineHandle other) {
        // Unlike Parent, this waits on a routine that was started on its own and may finish or be
        // stopped independently.
        co_await other;
        Note("other done");
    }
    Routine Throws() {
        // The wait moves the throw into a tick; without it the exception would arise while
        // StartRoutine is still running the body.
        co_await NextFrame();
        throw std::runtime_error("the pot cracked");
    }
    Routine Forever() {
        for (;;) { co_await NextFrame(); Note("tick"); }
    }
    // Routines that end themselves from inside: by hiding their node, by stopping all, or through a
    // nested routine that stops its parent before its first wait.
    Routine HidesItsNode() {
        co_await NextFrame();
        node().SetActive(false);
        // Still logged, because stopping does not cut the body short at once. The wait that
        // follows is where it ends, so "after" must never appear.
        Note("hidden");
        co_await NextFrame();
        Note("after");
    }
    Routine StopsItself() {
        co_await NextFrame();
        StopAllRoutines();
        Note("stopped");
        co_await NextFrame();
        Note("after");
    }
    Routine StopsEverything() {
        StopAllRoutines();
        Note("stops all");
        // With no wait in the body, co_return is what makes this function a coroutine.
        co_return;
    }
    Routine ParentOfAStopper() {
        co_await StopsEverything();
        // Not reached: the nested routine finishes normally, but the parent waiting on it was
        // stopped along the way.
        Note("parent after");
    }
};

// Starts routines from Update on frame 2, as game code does.
struct StarterInUpdate : Behaviour {
    Recorder* recorder = nullptr;
    void Update() override {
        if (engine().time().frameCount != 2) return;
        recorder->StartRoutine(recorder->Frames(1));
        recorder->StartRoutine(recorder->Scaled(0.1));
    }
};

struct Fixture {
    Engine engine;
    // Built from engine, so engine has to be declared before it.
    Recorder& r = engine.CreateNode(Layer::World, "recorder").AddComponent<Recorder>();
    void Frames(int n, float dt = 0.1f) { for (int i = 0; i < n; ++i) engine.Tick(dt); }
};

}  // namespace

TEST(Routine, WaitsEndOnTheFirstFrameAtOrPastTheirMoment) {
    Fixture f;
    f.engine.SetTimeScale(0.5f);
    f.r.StartRoutine(f.r.Scaled(0.25));  // scaled: 0.05 per frame -> 5 frames
    f.r.StartRoutine(f.r.Real(0.25));    // real: 0.1 per frame -> 3 frames
    f.r.StartRoutine(f.r.Frames(2));
    f.Frames(6);
    // The real wait needs 2.5 frames and so ends on the third; the entries come in order of
    // ending, not of starting.
    EXPECT_EQ(f.r.events, (std::vector<std::string>{"frames@2", "real@3", "scaled@5"}));
}

TEST(Routine, UntilAndWhileCheckEveryFrame) {
    Fixture f;
    f.r.StartRoutine(f.r.Until());
    f.r.StartRoutine(f.r.While());
    f.Frames(3);
    EXPECT_TRUE(f.r.events.empty());
    f.r.flag = true;
    f.Frames(1);
    // The flag changes between ticks 3 and 4, so frame 4 is the first check that can see it.
    EXPECT_EQ(f.r.events, (std::vector<std::string>{"until@4", "while@4"}));
}

TEST(Routine, PredicateAlreadyTrueDoesNotSuspend) {
    Fixture f;
    f.r.flag = true;
    f.r.StartRoutine(f.r.Until());
    // No tick has run: the routine went through its wait and finished inside StartRoutine.
    EXPECT_EQ(f.r.events, (std::vector<std::string>{"until@0"}));
}

TEST(Routine, NestedRoutineIsAwaitedAndTheParentGoesOnInTheSameFrame) {
    Fixture f;
    f.r.StartRoutine(f.r.Parent());
    f.Frames(3);
    // Two frames of 0.1 s cover the child's 0.2 s, and the parent goes on in frame 2 instead of
    // losing a frame.
    EXPECT_EQ(f.r.events, (std::vector<std::string>{"parent begins@0", "child@2", "parent ends@2"}));
}

TEST(Routine, AwaitingAnotherStartedRoutine) {
    Fixture f;
    RoutineHandle child = f.r.StartRoutine(f.r.Scaled(0.3));
    f.r.StartRoutine(f.r.AwaitHandle(child));
    f.Frames(4);
    EXPECT_EQ(f.r.events, (std::vector<std::string>{"scaled@3", "other done@3"}));
    EXPECT_FALSE(child.IsRunning());
}

TEST(Routine, AwaitingAStoppedRoutineGoesOn) {
    Fixture f;
    RoutineHandle forever = f.r.StartRoutine(f.r.Forever());
    f.r.StartRoutine(f.r.AwaitHandle(forever));
    f.Frames(1);
    f.r.StopRoutine(forever);
    f.Frames(1);
    // Stopping counts as ending for whoever waits, so the waiter resumes on the next tick instead
    // of hanging.
    EXPECT_EQ(f.r.events.back(), "other done@2");
}

TEST(Routine, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    Fixture f;
    f.r.StartRoutine(f.r.Forever());
    f.Frames(2);
    f.r.node().SetActive(false);
    f.Frames(2);
    // One tick for each of the two frames before the node was hidden, none for the two after.
    EXPECT_EQ(f.r.events.size(), 2u);
    EXPECT_EQ(f.engine.routines().RunningCount(), 0u);

    f.r.node().SetActive(true);
    // Activating the node does not bring the old routine back, so a new one is started for the
    // destroy case.
    f.r.StartRoutine(f.r.Forever());
    f.Frames(1);
    Node::Destroy(&f.r.node());
    f.Frames(2);
    // The recorder went with its node, so from here on only the engine is asked.
    EXPECT_EQ(f.engine.routines().RunningCount(), 0u);
}

TEST(Routine, RefusedOnAnInactiveNode) {
    Fixture f;
    f.r.node().SetActive(false);
    // The refused start still returns a handle, one that is not running, and leaves a line in the
    // log.
    EXPECT_FALSE(f.r.StartRoutine(f.r.Forever()).IsRunning());
    EXPECT_TRUE(f.engine.log().Contains("not active"));
}

TEST(Routine, AnExceptionEndsThatRoutineOnly) {
    Fixture f;
    f.r.StartRoutine(f.r.Throws(), "cracker");
    f.r.StartRoutine(f.r.Forever());
    f.Frames(3);
    EXPECT_TRUE(f.engine.log().Contains("Routine cracker failed: the pot cracked"));
    EXPECT_EQ(f.engine.routines().RunningCount(), 1u);
    // The other routine ticked in frames 1, 2 and 3, including the frame in which its neighbour
    // threw.
    EXPECT_EQ(f.r.events.size(), 3u);
}

TEST(Routine, InvokeRunsLaterAndIsCancelledWithTheRoutines) {
    Fixture f;
    int calls = 0;
    f.r.Invoke(0.25, [&] { ++calls; });
    f.Frames(2);
    EXPECT_EQ(calls, 0);
    f.Frames(1);
    EXPECT_EQ(calls, 1);
    f.r.Invoke(0.1, [&] { ++calls; });
    // Cancelled before a frame has passed; the three frames that follow are more than the 0.1 s
    // delay needed.
    f.r.StopAllRoutines();
    f.Frames(3);
    EXPECT_EQ(calls, 1);
}

// Waits started outside the routine phase (Update, input handlers, Invoke) count from the frame they
// are started in, not from the one before.
TEST(Routine, WaitsStartedInUpdateCountFromThatFrame) {
    Fixture f;
    f.engine.CreateNode(Layer::World, "starter").AddComponent<StarterInUpdate>().recorder = &f.r;
    f.Frames(4);
    // Both start in frame 2 and wait one frame or 0.1 s, so both end in frame 3. Counted from the
    // frame before, they would end in frame 2.
    EXPECT_EQ(f.r.events, (std::vector<std::string>{"frames@3", "scaled@3"}));
}

// "Wait, then hide the popup" is the commonest routine there is. A routine that stops itself runs on
// to its next wait and ends there; its frame is freed only once it has suspended (the sanitizer build
// would see a body running on freed memory).
TEST(Routine, ARoutineThatStopsItselfEndsAtItsNextWait) {
    {
        // A fresh fixture for each case restarts the frame count at 0 and leaves no routines over
        // from the last one.
        Fixture f;
        f.r.StartRoutine(f.r.HidesItsNode());
        f.Frames(3);
        EXPECT_EQ(f.r.events, (std::vector<std::string>{"hidden@1"}));
        EXPECT_EQ(f.engine.routines().RunningCount(), 0u);
    }
    {
        Fixture f;
        f.r.StartRoutine(f.r.StopsItself());
        f.Frames(3);
        EXPECT_EQ(f.r.events, (std::vector<std::string>{"stopped@1"}));
        EXPECT_EQ(f.engine.routines().RunningCount(), 0u);
    }
    {
        Fixture f;
        f.r.StartRoutine(f.r.ParentOfAStopper());
        f.Frames(2);
        // It all happens inside StartRoutine, before any tick: the child stops its parent while
        // the parent's first run is still under way.
        EXPECT_EQ(f.r.events, (std::vector<std::string>{"stops all@0"}));
        EXPECT_EQ(f.engine.routines().RunningCount(), 0u);
    }
}
