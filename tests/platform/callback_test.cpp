#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/animator.h"
#include "platform/callback.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "ui_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// A screen with something to be called back for.
struct Popup : Behaviour {
    int closes = 0;
    int opens = 0;
    int* heard = nullptr;  // outlives the popup, so a test can count calls after it is gone
    void OnCloseClicked() {
        ++closes;
        if (heard) ++*heard;
    }
    void OnOpenClicked() { ++opens; }
};

}  // namespace

TEST(Action, SameOwnerAndMemberAreEqualOtherwiseNot) {
    Engine engine;
    auto& first = engine.CreateNode(Layer::Popups, "PopupWater").AddComponent<Popup>();
    auto& second = engine.CreateNode(Layer::Popups, "PopupHouse").AddComponent<Popup>();
    Action<> lambda = Bind(&first, [&first] { first.OnCloseClicked(); });

    EXPECT_EQ(Bind(&first, &Popup::OnCloseClicked), Bind(&first, &Popup::OnCloseClicked));
    EXPECT_NE(Bind(&first, &Popup::OnCloseClicked), Bind(&second, &Popup::OnCloseClicked));
    EXPECT_NE(Bind(&first, &Popup::OnCloseClicked), Bind(&first, &Popup::OnOpenClicked));
    EXPECT_EQ(lambda, Action<>(lambda));  // a copy is the same callback
    EXPECT_NE(lambda, Bind(&first, [&first] { first.OnCloseClicked(); }));
    EXPECT_NE(lambda, Bind(&first, &Popup::OnCloseClicked));
    EXPECT_EQ(Action<>(), Action<>(nullptr));
    EXPECT_NE(Action<>(), Bind(&first, &Popup::OnCloseClicked));
}

TEST(Action, CallsItsOwnerOnlyWhileItLives) {
    Engine engine;
    Node& node = engine.CreateNode(Layer::Popups, "PopupWater");
    auto& popup = node.AddComponent<Popup>();
    Action<> close = Bind(&popup, &Popup::OnCloseClicked);
    close();
    EXPECT_EQ(popup.closes, 1);
    EXPECT_TRUE(close.IsAlive());

    Node::Destroy(&node);
    engine.Tick(1.0f / 60);  // destroys happen at the frame's end
    EXPECT_FALSE(close.IsAlive());
    EXPECT_EQ(close.owner(), nullptr);
    close();  // no crash, nothing called: the sanitizer build would see a use after free
    // The dead callback still knows which one it was, so a list can drop it by value.
    EXPECT_EQ(close, Action<>(close));
}

// Every kind of pending callback: the screen that asked for it is destroyed first, then the moment
// comes, and the callback must not run.
TEST(Action, AScreenDestroyedWhileItsCallbackIsPendingIsNeverCalled) {
    struct Case {
        const char* kind;
        std::function<void(Finger&, Popup&, Node& subject)> arrange;
        std::function<void(Finger&)> fire;
    };
    auto frames = [](Finger& f, int n) {
        for (int i = 0; i < n; ++i) f.Frame();
    };
    const Case cases[] = {
        {"tween",
         [](Finger&, Popup& p, Node& subject) {
             Tweens::LocalMove(subject, {1, 0, 0}, 0.1f).OnComplete(Bind(&p, &Popup::OnCloseClicked));
         },
         [&](Finger& f) { frames(f, 20); }},
        {"sequence",
         [](Finger&, Popup& p, Node& subject) {
             Tweens::Sequence(subject).AppendInterval(0.1f).AppendCallback(Bind(&p, &Popup::OnCloseClicked));
         },
         [&](Finger& f) { frames(f, 20); }},
        {"button click",
         [](Finger&, Popup& p, Node& subject) {
             subject.AddComponent<Button>().onClick.AddListener(Bind(&p, &Popup::OnCloseClicked));
         },
         [](Finger& f) { f.Tap(f.ScreenOf(*f.engine.layer(Layer::Canvas).children().front())); }},
        {"animator event",
         [](Finger&, Popup& p, Node& subject) {
             auto& anim = subject.AddComponent<Animator>();
             anim.AddState("Open", {0.2f, false, {}, {{0.1f, "OnAnimOpenFinished", Bind(&p, &Popup::OnCloseClicked)}}});
             anim.OnEvent("OnAnimOpenFinished", Bind(&p, &Popup::OnCloseClicked));
         },
         [&](Finger& f) { frames(f, 30); }},
        {"queued video callback",
         [](Finger& f, Popup& p, Node&) {
             auto& video = f.engine.Get<RewardedVideoService>();
             video.ScriptReady();
             video.Load();
             f.Frame();
             ASSERT_TRUE(video.Show(Bind(&p, &Popup::OnCloseClicked), Bind(&p, &Popup::OnCloseClicked)));
             video.ScriptReward();  // the reward and the close wait for the next frame
         },
         [&](Finger& f) { frames(f, 3); }},
    };
    for (const Case& c : cases)
        for (bool destroyed : {false, true}) {
        SCOPED_TRACE(std::string(c.kind) + (destroyed ? ", screen destroyed" : ", screen kept"));
        Finger f;
        f.engine.Add<TweenSystem>();
        f.engine.Add<AnimatorSystem>();
        auto& video = f.engine.Add<RewardedVideoService>(RewardedVideoSettings{true});
        video.Start();
        f.Frame();
        // What the callback is attached to lives on (a shared dialog, the back key, a service)...
        Node& subject = f.Panel(f.engine.layer(Layer::Canvas), "btnClose", {300, 200});
        // ...while the screen that asked for it goes.
        Node& screen = f.engine.CreateNode(Layer::Popups, "PopupWater");
        auto& popup = screen.AddComponent<Popup>();
        int heard = 0;
        popup.heard = &heard;
        c.arrange(f, popup, subject);
        if (destroyed) Node::Destroy(&screen);
        f.Frame();
        c.fire(f);  // the sanitizer build also reports any call into the freed screen
        if (destroyed) EXPECT_EQ(heard, 0);
        else EXPECT_GE(heard, 1);  // the case does reach its callback
    }
}

TEST(Action, AListenerCanBeRemovedByValue) {
    Engine engine;
    auto& popup = engine.CreateNode(Layer::Popups, "PopupWater").AddComponent<Popup>();
    UiEvent<> onBack;
    onBack.AddListener(Bind(&popup, &Popup::OnOpenClicked));
    onBack.AddListener(Bind(&popup, &Popup::OnCloseClicked));
    onBack.RemoveListener(Bind(&popup, &Popup::OnCloseClicked));  // a fresh Bind, the same operation
    onBack.Invoke();
    EXPECT_EQ(popup.opens, 1);
    EXPECT_EQ(popup.closes, 0);
    EXPECT_EQ(onBack.listenerCount(), 1);
}
