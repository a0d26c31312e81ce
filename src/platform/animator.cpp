/*
 * Runs named clips as paused tween sequences that are moved by hand to the animator's own time.
 * Each frame AnimatorSystem::Run calls Advance, which moves the clip, lets its callbacks reach
 * FireEvent, and then looks for a transition to take. Play, enabling and transitions all change
 * state through EnterState, which replaces the sequence and resets the clock. Since builders and
 * event handlers can re-enter this code and change the state or disable the animator, the code
 * checks its state again after calling out and finds events by index.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/tween/tweens.h"

namespace mossle {

// --- transitions -----------------------------------------------------------------------------------

AnimatorTransition& AnimatorTransition::OnTrigger(std::string trigger) {
    conditions.push_back({AnimatorConditionMode::Trigger, std::move(trigger)});
    return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string boolName, bool value) {
    // The wanted value is folded into the mode, so the condition stores just the name:
    // When("open", false) becomes IfNot on "open".
    conditions.push_back({value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, std::move(boolName)});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::AllowSelf(bool allow) {
    canTransitionToSelf = allow;
    return *this;
}

// --- set-up ----------------------------------------------------------------------------------------

void Animator::AddTrigger(std::string name) {
    // Adding a trigger again keeps its present value, whereas AddBool overwrites the value of an
    // existing bool.
    if (!FindParameter(name, true)) parameters_.push_back({std::move(name), true, false});
}

void Animator::AddBool(std::string name, bool value) {
    if (Parameter* p = FindParameter(name, false)) p->value = value;
    else parameters_.push_back({std::move(name), false, value});
}

void Animator::AddState(std::string name, AnimationClip clip) {
    if (int i = FindState(name); i >= 0) {
        // A replaced clip is built at the next entry. If the state is playing now, its sequence
        // runs on, but its event callbacks look up their index in the new list.
        states_[static_cast<size_t>(i)].clip = std::move(clip);
        return;
    }
    states_.push_back({std::move(name), std::move(clip)});
    if (defaultState_ < 0) {
        // The first state added has index 0. If the animator is already active, OnEnable ran with
        // no state to enter, so it is entered here.
        defaultState_ = 0;
        if (isActiveAndEnabled() && current_ < 0) EnterState(defaultState_, 0);
    }
}

void Animator::SetDefaultState(const std::string& name) {
    int i = FindState(name);
    if (i < 0) {
        engine().log().Error("Animator " + node().Path() + ": no state " + name);
        return;
    }
    // This takes effect the next time the animator is enabled; the current state goes on.
    defaultState_ = i;
}

AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
    transitions_.push_back({});
    // The returned reference points into the vector and may dangle after the next AddTransition,
    // so conditions should be chained on before another transition is added.
    AnimatorTransition& t = transitions_.back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

void Animator::OnEvent(std::string name, Action<> handler) {
    handlers_.emplace_back(std::move(name), std::move(handler));
}

// --- parameters ------------------------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(const std::string& name, bool trigger) {
    // Name and kind must both match, so a trigger and a bool can share a name without meeting.
    for (auto& p : parameters_)
        if (p.name == name && p.isTrigger == trigger) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(const std::string& name, bool trigger) const {
    return const_cast<Animator*>(this)->FindParameter(name, trigger);
}

void Animator::SetTrigger(const std::string& name) {
    Parameter* p = FindParameter(name, true);
    if (!p) {
        engine().log().Error("Animator " + node().Path() + ": no trigger " + name);
        return;
    }
    // A trigger asks for a change now; an animator that is off has no state to leave, so it is dropped.
    if (isActiveAndEnabled()) p->value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, true)) p->value = false;
    else engine().log().Error("Animator " + node().Path() + ": no trigger " + name);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = FindParameter(name, false)) p->value = value;
    else engine().log().Error("Animator " + node().Path() + ": no bool " + name);
}

bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = FindParameter(name, false);
    // A name that was never added reads as false without a log entry, so an IfNot condition on it
    // holds.
    return p && p->value;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Parameter* p = FindParameter(name, true);
    return p && p->value;
}

// --- playback --------------------------------------------------------------------------------------

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    // The result refers to the state's own name, so it lasts only as long as the state list is not
    // changed.
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

double Animator::ClipLength() const { return length_; }

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    // The time is neither wrapped nor clamped: 5 s into a looping 2 s clip gives 2.5. A clip of no
    // length counts as fully played, so an exit time of 1 is met at once.
    return length_ > 0 ? static_cast<float>(stateTime_ / length_) : 1.0f;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int i = FindState(state);
    if (i < 0) {
        engine().log().Error("Animator " + node().Path() + ": no state " + state);
        return;
    }
    if (!isActiveAndEnabled()) return;  // an inactive animator plays nothing; enabling starts the default
    EnterState(i, normalizedTime);
}

// Ends the timeline and empties the handle but leaves current_ and stateTime_ as they are; the
// callers set those.
void Animator::StopClip() {
    clip_.Kill(false);
    clip_ = {};
}

void Animator::EnterState(int index, float normalizedTime) {
    StopClip();
    current_ = index;
    // Advance compares this with the current frame, so a state entered before the animator's turn
    // in a frame is not moved until the next one.
    enteredFrame_ = engine().time().frameCount;
    const AnimationClip& clip = states_[static_cast<size_t>(index)].clip;
    TweenSequence seq = Tweens::Sequence(*this);  // dies with the animator and its node
    // The sequence stays paused so that only Goto moves it; otherwise the tween system would
    // advance it as well, ignoring speed and updateMode.
    seq.Pause();
    seq.get()->keepThroughNestedDeactivation = true;  // hiding a part it moves does not end the clip
    clip_ = seq;
    if (clip.build) clip.build(seq, node());
    if (current_ != index || !clip_.IsActive()) return;  // the builder moved on
    Tween* t = clip_.get();
    // A length of 0 means the timeline sets the length, so it is not checked. The small tolerance
    // keeps float rounding from being reported.
    if (clip.length > 0 && t->duration > clip.length + 1e-6)
        engine().log().Error("Animator " + node().Path() + ": clip of " + states_[static_cast<size_t>(index)].name +
                             " is longer than its length; it runs to its end");
    // A clip of 1 s whose timeline lasts 0.6 s gets 0.4 s of empty time, so loops and exit times
    // follow the declared length.
    if (t->duration < clip.length) seq.AppendInterval(clip.length - t->duration);
    // The callbacks carry indices rather than references, since the clip they came from may be
    // replaced before they fire.
    for (size_t e = 0; e < clip.events.size(); ++e)
        seq.InsertCallback(clip.events[e].time, Bind(this, [this, index, e] { FireEvent(index, e); }));
    length_ = t->duration;
    if (clip.loop) seq.SetLoops(-1, LoopType::Restart);
    // The entry point is a share of the length: 0.25 of a 2 s clip starts at 0.5 s. Negative
    // shares start at 0.
    stateTime_ = std::max(0.0f, normalizedTime) * length_;
    // The clip's first pose at once, with the events at that moment; those before it are skipped.
    entering_ = true;
    // Goto passes the callbacks up to the entry time; entering_ makes FireEvent drop those
    // strictly before it, so an event at time 0 still fires on a normal entry.
    clip_.Goto(stateTime_);
    entering_ = false;
}

void Animator::FireEvent(int stateIndex, size_t eventIndex) {
    if (stateIndex >= static_cast<int>(states_.size())) return;
    const auto& events = states_[static_cast<size_t>(stateIndex)].clip.events;
    if (eventIndex >= events.size()) return;
    // Copies: a handler may change the states or handlers it was found in.
    if (entering_ && events[eventIndex].time < stateTime_) return;
    AnimationEvent event = events[eventIndex];
    event.action();
    if (event.name.empty()) return;
    // The handlers are gathered before the first is called, so one that registers another does not
    // disturb the loop, and the new one waits for the next event.
    std::vector<Action<>> matching;
    for (auto& [name, handler] : handlers_)
        if (name == event.name && handler) matching.push_back(handler);
    for (auto& h : matching) h();
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // A transition with neither a condition nor an exit time would otherwise hold in every frame.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // The exit time is an extra demand beside the conditions: all of them must hold in the same
    // check.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        switch (c.mode) {
            case AnimatorConditionMode::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
            case AnimatorConditionMode::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
        }
    }
    return true;
}

void Animator::CheckTransitions() {
    if (current_ < 0) return;
    const std::string& here = currentStateName();
    // Transitions from any state win over those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < transitions_.size(); ++i) {
            const AnimatorTransition& t = transitions_[i];
            // The first pass takes only transitions with an empty source, the second only those
            // whose source is the current state.
            if (pass == 0 ? !t.from.empty() : t.from != here) continue;
            // Without this, an any-state transition on a bool that stays true would enter its own
            // target again every frame and hold it at the start.
            if (t.to == here && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            int to = FindState(t.to);
            if (to < 0) {
                engine().log().Error("Animator " + node().Path() + ": transition to unknown state " + t.to);
                continue;
            }
            // Triggers are cleared only for the transition taken, so one that matches nothing
            // stays set for a later state. Clearing comes before EnterState, so a trigger set by
            // the new clip's builder or first events survives.
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == AnimatorConditionMode::Trigger) ResetTrigger(c.parameter);
            EnterState(to, 0);
            // One transition at most is taken per check. Returning here also avoids using the
            // transition or name references after a builder may have changed their vectors.
            return;
        }
    }
}

void Animator::Advance(float dt) {
    if (current_ < 0 || !isActiveAndEnabled()) return;
    if (enteredFrame_ != engine().time().frameCount) {
        // With a speed of 0 the clip stands still, but transitions are still checked.
        stateTime_ += static_cast<double>(dt) * speed;
        clip_.Goto(stateTime_);
    }
    if (!isActiveAndEnabled()) return;  // an event turned it off
    CheckTransitions();
}

void Animator::OnEnable() {
    // Registering comes first: if the default clip disables the animator while being entered,
    // OnDisable finds it in the list and removes it.
    AnimatorSystem::Of(engine()).Register(this);
    if (defaultState_ >= 0) EnterState(defaultState_, 0);
}

void Animator::OnDisable() {
    // TryGet is used because leaving must not create a system that does not exist.
    if (auto* system = engine().TryGet<AnimatorSystem>()) system->Unregister(this);
    StopClip();
    current_ = -1;
    stateTime_ = 0;
    // Triggers are dropped so that an old request does not fire after the next enable; bools keep
    // their values.
    for (auto& p : parameters_)
        if (p.isTrigger) p.value = false;
}

// --- system ----------------------------------------------------------------------------------------

AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
    if (auto* system = engine.TryGet<AnimatorSystem>()) return *system;
    return engine.Add<AnimatorSystem>();
}

void AnimatorSystem::Register(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    // Erasing during Run would shift the later animators and make the loop skip one, so the slot
    // is emptied and removed after the pass.
    if (running_) *it = nullptr;
    else animators_.erase(it);
}

void AnimatorSystem::Run(Engine& engine) {
    const Time& clock = engine.time();
    running_ = true;
    // The count is fixed before the loop, so animators registered by a handler during the pass get
    // their first turn in the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        // Each animator picks its own clock, so one in unscaled mode keeps moving when the game's
        // time scale is 0.
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    running_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace mossle
