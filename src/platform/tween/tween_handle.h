#pragma once
// Handles to tweens: what game code keeps. A handle is a checked reference: it reads as dead (IsActive
// false, every call a no-op) once its tween has completed or been killed, and it never dangles, even after
// the tween system is gone.
//
// Rules: set options (ease, delay, loops, callbacks...) right after creating a tween, before it first
// moves; options that shape the timeline (delay, loops) are ignored once a tween has started or has
// joined a sequence. Controls (Pause, Play, Restart, Complete, Kill, Goto) act on top-level tweens;
// a tween nested in a sequence follows the sequence. Callbacks run on the main thread inside the tween
// phase (or inside the call that moved the tween) and may create, kill and complete tweens.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/callback.h"
#include "platform/tween/tween.h"

namespace mossle {

class Logger;

// The checked reference shared by both handle kinds.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(Tween* tween);

    Tween* get() const {
        return systemLife_ && systemLife_->alive && tween_ && tween_->generation == generation_ ? tween_ : nullptr;
    }
    bool IsActive() const { return get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    void reset() { *this = TweenRef(); }

private:
    Tween* tween_ = nullptr;
    uint32_t generation_ = 0;
    std::shared_ptr<LifeToken> systemLife_;
};

template <class Self>
class TweenControls : public TweenRef {
public:
    using TweenRef::TweenRef;

    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // loops: the number of turns, -1 forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: run on unscaled time (ignores the engine's time scale).
    Self& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // The duration given at creation is a speed (units per second); the duration follows from distance.
    Self& SetSpeedBased(bool speedBased = true);
    // The object this tween belongs to for Kill(target) and for its lifetime (besides what it animates).
    Self& SetTarget(TweenTarget target);

    // Callbacks are bound to their owner (Bind(this, ...)): one whose owner is gone is skipped.
    Self& OnStart(Action<> f);
    Self& OnUpdate(Action<> f);
    Self& OnStepComplete(Action<> f);
    Self& OnComplete(Action<> f);
    Self& OnKill(Action<> f);

    Self& Pause();
    Self& Play();
    Self& Restart();
    // Jumps to the end, running the callbacks on the way, and ends. No effect on endless loops.
    void Complete();
    // Ends now (with complete: jumps to the end first, OnComplete included).
    void Kill(bool complete = false);
    // Moves to a time (delay and turns included) as if played there; the tween keeps its play state.
    void Goto(double time);

    bool IsPlaying() const;
    // Seconds played, after the delay; with includeLoops false, within the current turn.
    double Elapsed(bool includeLoops = true) const;
    // One turn, or all turns (infinity when endless). The delay is not counted.
    double Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float ElapsedPercentage() const;  // of all turns, 0..1

protected:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    using TweenControls::TweenControls;

    // Plays from the given end value (or a value) to the current one; the start is applied at once.
    TweenHandle& From();
    TweenHandle& From(float value);
    TweenHandle& From(Vec2 value);
    TweenHandle& From(Vec3 value);
    TweenHandle& From(Color value);
    // Path tweens: measurement samples per segment of a curve.
    TweenHandle& SetResolution(int samplesPerSegment);

private:
    TweenHandle& FromValue(const TweenValue* value);
};

class TweenSequence : public TweenControls<TweenSequence> {
public:
    using TweenControls::TweenControls;

    // Adds a tween at the sequence's end.
    TweenSequence& Append(const TweenRef& tween);
    // Adds a tween starting with the one added last.
    TweenSequence& Join(const TweenRef& tween);
    // Adds a tween at a time of the timeline.
    TweenSequence& Insert(double time, const TweenRef& tween);
    // Moves everything later (before the first turn starts).
    TweenSequence& PrependInterval(double seconds);
    TweenSequence& AppendInterval(double seconds);
    TweenSequence& AppendCallback(Action<> callback);
    TweenSequence& InsertCallback(double time, Action<> callback);
    TweenSequence& PrependCallback(Action<> callback) { return InsertCallback(0, std::move(callback)); }

private:
    Logger* log() const;
};

extern template class TweenControls<TweenHandle>;
extern template class TweenControls<TweenSequence>;

}  // namespace mossle
