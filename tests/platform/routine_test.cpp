#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace mossle;

namespace {
struct Recorder : Behaviour {
    std::vector<std::string> events;
    Routine Waits(double s) {
        events.push_back("begin");
        co_await WaitSeconds(s);
        events.push_back("after " + std::to_string(engine().time().frameCount));
    }
    void Start() override { events.push_back("start"); }
};
}  // namespace

TEST(Routine, ScaledWaitResumesOnFirstFrameAtOrPast) {
    Engine engine;
    auto& r = engine.CreateNode(Layer::World, "r").AddComponent<Recorder>();
    engine.Tick(0.1f);
    r.StartRoutine(r.Waits(0.25));
    for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[2], "after 4");  // started at t=0.1, resumes at t=0.4 (frame 4)
}
