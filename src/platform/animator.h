#pragma once
// Animator: a small state machine of clips for one node, driven by parameters (triggers and bools).
//
// Rules: states are named; each holds a clip, a tween timeline written in code: the clip's build fills a
// paused sequence on the animator's node, and the animator moves that sequence by its own clock, so the
// clip's events (callbacks at given times) fire exactly when the state's time passes them, once per
// turn of the clip. The first state added is the default; it is entered as soon as it exists while the
// animator is active, and again each time the animator is enabled (deactivating the node or disabling the
// animator stops the clip where it stands and forgets the state; triggers are cleared, bools kept, and a
// trigger set while the animator is off is dropped). Play at a later time skips the events before it.
// The AnimatorSystem (phase Animators, after tweens) advances every active animator once per frame: a
// state entered during a frame starts moving in the next one. After the move the transitions are checked,
// those from any state first, then those of the current state, each in the order added; the first whose
// conditions all hold is taken (its triggers are consumed) and its state is entered at time 0. A
// transition needs a condition or an exit time. Event handlers and clip builders run on the main thread
// and may call Play, SetTrigger, SetBool, kill tweens, deactivate or destroy nodes.

#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/engine.h"
#include "platform/tween/tween_handle.h"

namespace mossle {

struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float time, std::string name, Action<> action = {})
        : time(time), name(std::move(name)), action(std::move(action)) {}

    float time = 0;     // seconds into the clip
    std::string name;   // handlers registered with Animator::OnEvent(name) hear it
    Action<> action;    // called first, when set
};

struct AnimationClip {
    // Fills the clip's paused sequence; runs each time the state is entered, on the animator's node.
    using Build = std::function<void(TweenSequence& clip, Node& node)>;

    AnimationClip() = default;
    AnimationClip(float length, bool loop, Build build = {}, std::vector<AnimationEvent> events = {})
        : length(length), loop(loop), build(std::move(build)), events(std::move(events)) {}

    float length = 0;  // seconds; 0 takes the built timeline's length. A shorter timeline is padded.
    bool loop = false;
    Build build;
    std::vector<AnimationEvent> events;
};

enum class AnimatorConditionMode { Trigger, If, IfNot };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // share of the clip's length that must have played
    bool canTransitionToSelf = false;

    AnimatorTransition& OnTrigger(std::string trigger);
    AnimatorTransition& When(std::string boolName, bool value = true);
    AnimatorTransition& AfterExitTime(float normalizedTime = 1);
    AnimatorTransition& AllowSelf(bool allow = true);
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // --- set-up ---
    void AddTrigger(std::string name);
    void AddBool(std::string name, bool value = false);
    void AddState(std::string name, AnimationClip clip);
    void SetDefaultState(const std::string& name);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to) { return AddTransition({}, std::move(to)); }
    // Handlers are bound to their owner (Bind(this, ...)): one whose owner is gone is skipped.
    void OnEvent(std::string name, Action<> handler);

    // --- parameters (an unknown name is logged and ignored) ---
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    // --- playback ---
    // Enters the state at once (at a share of its clip's length), whatever the transitions say.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return current_ >= 0 && currentStateName() == name; }
    float stateTime() const { return static_cast<float>(stateTime_); }
    // Time in the current state over its clip's length (grows past 1 as a looping clip turns).
    float normalizedTime() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the AnimatorSystem once per frame.
    void Advance(float dt);

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Parameter {
        std::string name;
        bool isTrigger = false;
        bool value = false;
    };

    void EnterState(int index, float normalizedTime);
    void StopClip();
    void CheckTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void FireEvent(int stateIndex, size_t eventIndex);
    int FindState(const std::string& name) const;
    Parameter* FindParameter(const std::string& name, bool trigger);
    const Parameter* FindParameter(const std::string& name, bool trigger) const;
    double ClipLength() const;

    std::vector<State> states_;
    std::vector<Parameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::pair<std::string, Action<>>> handlers_;
    int defaultState_ = -1;
    int current_ = -1;
    double stateTime_ = 0;
    double length_ = 0;  // of the current clip as built
    int enteredFrame_ = -1;
    bool entering_ = false;  // moving a new clip to its entry time
    TweenSequence clip_;
};

// Advances every active animator in the Animators phase, in the order they were enabled.
class AnimatorSystem final : public EngineSystem {
public:
    static AnimatorSystem& Of(Engine& engine);
    Phase phase() const override { return Phase::Animators; }
    void Run(Engine& engine) override;
    void Register(Animator* animator);
    void Unregister(Animator* animator);

private:
    std::vector<Animator*> animators_;  // unregistered ones become null until the end of Run
    bool running_ = false;
};

}  // namespace mossle
