#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/node.h"
#include "platform/tween/tweens.h"

using namespace mossle;

namespace {

// The plant's animator: idle sway, watering while a bool holds, a heart pop on a trigger, and an
// evolution that calls back at the moment of the change and at its end.
struct Plant {
    Engine engine;
    Node& node = engine.CreateNode(Layer::World, "plant");
    Animator& anim = node.AddComponent<Animator>();
    std::vector<std::string> events;

    Plant() {
        anim.AddTrigger("HeartUp");
        anim.AddTrigger("Evolve");
        anim.AddBool("isWatering");
        anim.AddState("Idle", {1, true, [](TweenSequence& s, Node& n) {
                                   s.Append(Tweens::LocalRotate(n, {0, 0, 5}, 0.5f).SetEase(Ease::InOutSine))
                                       .Append(Tweens::LocalRotate(n, {0, 0, 0}, 0.5f).SetEase(Ease::InOutSine));
                               }, {}});
        anim.AddState("Watering", {0.5f, true, [](TweenSequence& s, Node& n) {
                                       s.Append(Tweens::Scale(n, Vec3{1.1f, 0.9f, 1}, 0.25f)).Append(Tweens::Scale(n, 1.0f, 0.25f));
                                   }, {}});
        anim.AddState("HeartUp", {0.5f, false, [](TweenSequence& s, Node& n) { s.Append(Tweens::Scale(n, 1.2f, 0.25f)); }, {}});
        anim.AddState("Evolve", {1, false, nullptr,
                                 {{0.25f, "ChangeToNewForm", nullptr}, {1, "OnEvolveEffectFinished", nullptr}}});
        anim.AddAnyStateTransition("HeartUp").OnTrigger("HeartUp");
        anim.AddAnyStateTransition("Evolve").OnTrigger("Evolve");
        anim.AddTransition("Idle", "Watering").When("isWatering");
        anim.AddTransition("Watering", "Idle").When("isWatering", false);
        anim.AddTransition("HeartUp", "Idle").AfterExitTime(1);
        anim.AddTransition("Evolve", "Idle").AfterExitTime(1);
        for (const char* name : {"ChangeToNewForm", "OnEvolveEffectFinished"})
            anim.OnEvent(name, Bind(&node, [this, name] { events.push_back(std::string(name) + " " + std::to_string(anim.stateTime()).substr(0, 4)); }));
    }
    void Advance(float seconds, float step = 0.125f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) engine.Tick(step);
    }
};

}  // namespace

TEST(Animator, StartsInTheDefaultStateAndPlaysItsClip) {
    Plant p;
    EXPECT_EQ(p.anim.currentStateName(), "Idle");
    p.Advance(0.5f);
    EXPECT_NEAR(p.node.localEulerAngles().z, 5, 1e-5f);
    p.Advance(0.75f);  // the idle clip loops every second
    EXPECT_NEAR(p.anim.normalizedTime(), 1.25f, 1e-6f);
    EXPECT_NEAR(p.node.localEulerAngles().z, 2.5f, 1e-4f);
}

TEST(Animator, ATriggerMovesTheStateAndIsConsumed) {
    Plant p;
    p.Advance(0.25f);
    p.anim.SetTrigger("HeartUp");
    EXPECT_EQ(p.anim.currentStateName(), "Idle");  // taken in the animator phase of the frame
    p.Advance(0.125f);
    EXPECT_EQ(p.anim.currentStateName(), "HeartUp");
    EXPECT_FALSE(p.anim.IsTriggerSet("HeartUp"));
    p.Advance(0.25f);
    EXPECT_EQ(p.node.localScale(), (Vec3{1.2f, 1.2f, 1.2f}));
    p.Advance(0.25f);  // exit time: back to idle when the clip has played
    EXPECT_EQ(p.anim.currentStateName(), "Idle");

    p.anim.SetTrigger("Missing");  // an unknown parameter is a logged no-op
    EXPECT_TRUE(p.engine.log().Contains("no trigger Missing"));
}

TEST(Animator, BoolTransitionsFollowTheValue) {
    Plant p;
    p.anim.SetBool("isWatering", true);
    EXPECT_TRUE(p.anim.GetBool("isWatering"));
    p.Advance(0.125f);
    EXPECT_EQ(p.anim.currentStateName(), "Watering");
    p.Advance(1);
    EXPECT_EQ(p.anim.currentStateName(), "Watering");  // holds while the bool does
    p.anim.SetBool("isWatering", false);
    p.Advance(0.125f);
    EXPECT_EQ(p.anim.currentStateName(), "Idle");
}

TEST(Animator, EventsFireAtTheirTimeOncePerPlay) {
    Plant p;
    p.anim.SetTrigger("Evolve");
    p.Advance(2);
    p.anim.Play("Evolve");
    p.Advance(0.125f);
    p.anim.Play("Evolve", 0.5f);  // started past the change: only the end remains
    p.Advance(1);
    EXPECT_EQ(p.events, (std::vector<std::string>{"ChangeToNewForm 0.25", "OnEvolveEffectFinished 1.00",
                                                  "OnEvolveEffectFinished 1.00"}));
    EXPECT_EQ(p.anim.currentStateName(), "Idle");
}

TEST(Animator, DeactivationStopsTheClipAndReactivationRestartsTheDefault) {
    Plant p;
    p.anim.SetTrigger("HeartUp");
    p.Advance(0.25f);
    Vec3 stopped = p.node.localScale();
    ASSERT_GT(stopped.x, 1);
    p.node.SetActive(false);
    EXPECT_EQ(p.anim.currentStateName(), "");
    p.Advance(1);
    EXPECT_EQ(p.node.localScale(), stopped);
    EXPECT_EQ(Tweens::IsTweening(p.anim), false);

    p.anim.SetTrigger("HeartUp");
    p.node.SetActive(true);  // triggers set while off are gone; the default state starts over
    EXPECT_EQ(p.anim.currentStateName(), "Idle");
    EXPECT_EQ(p.anim.stateTime(), 0);
    p.Advance(0.25f);
    EXPECT_EQ(p.anim.currentStateName(), "Idle");

    // Stopping the animator by hand (dragging the plant) and turning it back on does the same.
    p.anim.SetEnabled(false);
    p.anim.SetEnabled(true);
    EXPECT_EQ(p.anim.stateTime(), 0);
}

TEST(Animator, AnEventMayPlayAnotherStateOrDestroyTheNode) {
    Plant p;
    p.anim.OnEvent("ChangeToNewForm", Bind(&p.node, [&] { p.anim.Play("HeartUp"); }));
    p.anim.Play("Evolve");
    p.Advance(0.5f);
    EXPECT_EQ(p.anim.currentStateName(), "HeartUp");
    p.anim.OnEvent("ChangeToNewForm", Bind(&p.node, [&] { Node::Destroy(&p.node); }));
    p.anim.Play("Evolve");
    p.Advance(0.5f);
    EXPECT_EQ(p.engine.Find("plant"), nullptr);
}

// A clip that moves a part of the node keeps playing, and firing its events, while that part is hidden.
TEST(Animator, HidingAPartTheClipMovesKeepsTheClipAndItsEvents) {
    Engine engine;
    Node& cat = engine.CreateNode(Layer::World, "cat");
    Node& tail = cat.CreateChild("tail");
    Animator& anim = cat.AddComponent<Animator>();
    int wags = 0;
    anim.AddState("Idle", {1, true, [&tail](TweenSequence& s, Node&) { s.Append(Tweens::LocalRotate(tail, {0, 0, 20}, 1)); },
                           {{0.5f, "Wag", nullptr}}});
    anim.OnEvent("Wag", Bind(&anim, [&] { ++wags; }));
    auto advance = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.125f) engine.Tick(0.125f);
    };
    advance(1);
    EXPECT_EQ(wags, 1);
    tail.SetActive(false);
    advance(2);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_EQ(wags, 3);
}
