/*
 * Runs the rewarded video service through loading, showing, rewarding and closing, by its own
 * clock and by script calls. The fixture starts the service and gathers its callbacks in one list,
 * while Presenter logs what the viewer would be told. Callbacks arrive during later engine ticks,
 * so the tests advance frames before they compare the lists. A video must be loaded after the
 * start before it can be shown, and showing it uses it up.
 */
#include <gtest/gtest.h>

#include "platform/node.h"
#include "memory_file_system.h"
#include "platform/services/preference_store.h"
#include "platform/services/rewarded_video_service.h"

using namespace mossle;

namespace {
// One list takes the three kinds of call, so a comparison checks their order as well as their
// content.
struct Presenter : RewardedVideoPresenter {
    std::vector<std::string> seen;
    void OnVideoShown(int s) override { seen.push_back("shown " + std::to_string(s)); }
    void OnSecondsLeft(int s) override { seen.push_back(std::to_string(s)); }
    void OnVideoHidden() override { seen.push_back("hidden"); }
};

struct VideoFixture : ::testing::Test {
    Engine engine;
    Node& owner = engine.CreateNode(Layer::Canvas, "owner");  // the screen that asked for the video
    std::vector<std::string> calls;
    RewardedVideoService& Make(bool scripted) {
        auto& v = engine.Add<RewardedVideoService>(RewardedVideoSettings{scripted, 1.0, 5.0});
        v.Start(Bind(&owner, [this] { calls.push_back("started"); }));
        // The start callback needs ticks to arrive. Running them here puts "started" at the head
        // of the list in each fixture test.
        Frames(2);
        return v;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    bool Show(RewardedVideoService& v) {
        // The reward callback goes first and the closing one second; a video that is earned calls
        // both, in that order.
        return v.Show(Bind(&owner, [this] { calls.push_back("reward"); }), Bind(&owner, [this] { calls.push_back("closed"); }));
    }
};
}  // namespace

TEST_F(VideoFixture, TheRewardComesOnlyAtTheEndOfTheCountdown) {
    auto& video = Make(false);
    Presenter presenter;
    video.SetPresenter(&presenter);
    EXPECT_FALSE(Show(video));  // nothing loaded yet
    video.Load();
    // Loading takes 1.0 s here, and eleven frames of 0.1 s make 1.1 s.
    Frames(11);
    ASSERT_TRUE(video.IsReady());
    ASSERT_TRUE(Show(video));
    EXPECT_FALSE(video.IsReady());
    Frames(49);  // 4.9 s of the 5 s break
    EXPECT_EQ(calls, std::vector<std::string>{"started"});
    // The remaining 0.1 s is reported as 1: seconds left are rounded up, so the count does not
    // reach zero while the video still runs.
    EXPECT_EQ(video.SecondsLeft(), 1);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "reward", "closed"}));
    // The opening 5 comes with the shown call alone, and the end is told as hidden, not as a 0.
    EXPECT_EQ(presenter.seen, (std::vector<std::string>{"shown 5", "4", "3", "2", "1", "hidden"}));
    EXPECT_FALSE(video.IsReady());  // a video plays once
}

TEST_F(VideoFixture, ClosingEarlyEarnsNothing) {
    auto& video = Make(false);
    video.Load();
    Frames(11);
    ASSERT_TRUE(Show(video));
    Frames(30);
    video.PressClose();
    EXPECT_EQ(calls, std::vector<std::string>{"started"});  // callbacks come on a later frame, never inside
    // Ten seconds go well past what was left of the break, so a reward still running on the old
    // countdown would turn up in the list.
    Frames(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "closed"}));
}

TEST_F(VideoFixture, TheDriverDecidesInScriptedMode) {
    auto& video = Make(true);
    std::vector<std::string> loads;
    video.SetLoadListeners(Bind(&owner, [&] { loads.push_back("loaded"); }), Bind(&owner, [&](const std::string&) { loads.push_back("failed"); }));
    video.Load();
    Frames(100);
    EXPECT_FALSE(video.IsReady());  // no clock in scripted mode: waits for "ads ready"
    video.ScriptReady();
    ASSERT_TRUE(video.IsReady());
    ASSERT_TRUE(Show(video));
    // Twice the length of the break passes, yet the video stays up until the script ends it.
    Frames(100);
    EXPECT_TRUE(video.isShowing());
    EXPECT_TRUE(video.ScriptReward());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "reward", "closed"}));

    video.ScriptNotReady();
    video.Load();
    EXPECT_FALSE(video.IsReady());
    EXPECT_FALSE(video.ScriptClose());  // nothing showing
    video.ScriptReady();
    ASSERT_TRUE(Show(video));
    EXPECT_TRUE(video.ScriptClose());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "reward", "closed", "closed"}));
    // The second "loaded" follows from ScriptReady alone, with no further Load after the failed
    // one.
    EXPECT_EQ(loads, (std::vector<std::string>{"loaded", "failed", "loaded"}));
}

TEST(RewardedVideoService, NotReadyBeforeStartAndConsentIsStored) {
    Engine engine;
    Node& owner = engine.CreateNode(Layer::Canvas, "owner");
    test::MemoryFileSystem files;
    PreferenceStore prefs(files, engine.log());
    auto& video = engine.Add<RewardedVideoService>(RewardedVideoSettings{true}, &prefs);
    video.ScriptReady();
    video.Load();
    // Start is never called here, so neither the script's ready call nor Load makes a video
    // available.
    EXPECT_FALSE(video.IsReady());
    EXPECT_FALSE(video.Show(Bind(&owner, [] {}), Bind(&owner, [] {})));
    video.SetConsent("network-a", "1");
    // The stored key is "ads.consent." followed by the network name; a network without an entry
    // reads back as an empty string.
    EXPECT_EQ(prefs.GetString("ads.consent.network-a"), "1");
    EXPECT_EQ(video.Consent("network-a"), "1");
    EXPECT_EQ(video.Consent("network-b"), "");
}
