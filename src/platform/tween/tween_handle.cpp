/*
 * Turns calls on a tween reference into changes on the pooled tween behind it. Each call first
 * resolves the reference through get(), and a dead one makes setters and controls do nothing and
 * queries return zero or false. Setters write fields directly, while Restart, Complete, Kill and
 * Goto hand over to the owning system, which can defer or refuse them. Sequence builders place
 * children by two fields of the sequence: duration, where the next Append lands, and lastInsert,
 * where the next Join lands.
 */
#include "platform/tween/tween_handle.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/tween/tween_system.h"

namespace mossle {

// Copies the tween's generation and shares the system's life token. get() compares both later,
// testing the token first because the tween's memory belongs to the system's pool.
TweenRef::TweenRef(Tween* tween)
    : tween_(tween), generation_(tween ? tween->generation : 0), systemLife_(tween ? tween->system->life() : nullptr) {}

namespace {
// Timeline options may change only while the tween has not moved and is not laid out in a sequence.
Tween* Shapeable(Tween* t) { return t && !t->started && !t->parent ? t : nullptr; }
// The tween keeps a plain call; the Action inside it checks its owner each time.
std::function<void()> ToCall(Action<> action) {
    // An empty action becomes an empty function, so a test such as the one RunOnKill makes on
    // onKill still sees that no callback is set.
    if (action.empty()) return {};
    return [action = std::move(action)] { action(); };
}
}  // namespace

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    if (Tween* t = get()) t->ease = ease;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (Tween* t = Shapeable(get())) t->delay = std::max(0.0f, seconds);
    return self();
}

// Any negative count is stored as -1 for endless and 0 is raised to 1, so the stored value is
// either -1 or at least 1.
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    if (Tween* t = Shapeable(get())) {
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaledTime) {
    if (Tween* t = get()) t->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    // Once the start is captured the end has been worked out from it, so a later change of this
    // flag is ignored.
    if (Tween* t = get(); t && !t->startCaptured) t->relative = relative;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetSpeedBased(bool speedBased) {
    if (Tween* t = Shapeable(get())) {
        // The number given at creation sits in duration until this swap keeps it as speed. The
        // check on the old flag stops a second call from overwriting the speed with a duration
        // computed in between; switching off puts the number back.
        if (speedBased && !t->speedBased) t->speed = t->duration;
        if (!speedBased && t->speedBased) t->duration = t->speed;
        t->speedBased = speedBased;
        if (t->startCaptured) t->ApplySpeed();  // From already knows the distance
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(TweenTarget target) {
    if (Tween* t = get()) t->target = std::move(target);
    return self();
}

// These go through get() rather than Shapeable, so a callback can be replaced after the tween has
// started or been nested. Passing an empty action clears it.
#define MOSSLE_TWEEN_CALLBACK(Name, field)                          \
    template <class Self>                                           \
    Self& TweenControls<Self>::Name(Action<> f) {                   \
        if (Tween* t = get()) t->field = ToCall(std::move(f));      \
        return self();                                              \
    }
MOSSLE_TWEEN_CALLBACK(OnStart, onStart)
MOSSLE_TWEEN_CALLBACK(OnUpdate, onUpdate)
MOSSLE_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
MOSSLE_TWEEN_CALLBACK(OnComplete, onComplete)
MOSSLE_TWEEN_CALLBACK(OnKill, onKill)
#undef MOSSLE_TWEEN_CALLBACK

template <class Self>
Self& TweenControls<Self>::Pause() {
    // Nest switched a nested tween's own flag off, and its sequence drives it, so the flag is left
    // alone here.
    if (Tween* t = get(); t && !t->parent) t->playing = false;
    return self();
}

template <class Self>
Self& TweenControls<Self>::Play() {
    if (Tween* t = get(); t && !t->parent) t->playing = true;
    return self();
}

template <class Self>
Self& TweenControls<Self>::Restart() {
    if (Tween* t = get()) t->system->Restart(*t);
    return self();
}

template <class Self>
void TweenControls<Self>::Complete() {
    // Called from the tween's own callback, this only marks the request; the system carries it out
    // when the current step is over.
    if (Tween* t = get()) t->system->Complete(*t);
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    if (Tween* t = get()) t->system->Kill(*t, complete);
}

template <class Self>
void TweenControls<Self>::Goto(double time) {
    if (Tween* t = get()) t->system->Goto(*t, time);
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    Tween* t = get();
    return t && (t->parent ? t->parent->playing : t->playing);
}

template <class Self>
double TweenControls<Self>::Elapsed(bool includeLoops) const {
    Tween* t = get();
    if (!t) return 0;
    double active = std::max(0.0, t->time - t->delay);
    if (includeLoops || t->duration <= 0) return active;
    double within = std::fmod(active, t->duration);
    // A finished turn reads as full rather than as the start of the next. With a duration of 4 and
    // a delay of 1, time 7 gives 2, while time 9 gives 4 instead of 0.
    return within == 0 && active > 0 ? t->duration : within;
}

template <class Self>
double TweenControls<Self>::Duration(bool includeLoops) const {
    Tween* t = get();
    if (!t) return 0;
    if (!includeLoops) return t->duration;
    // A negative effective loop count means endless, which callers detect with isinf.
    return t->EffectiveLoops() < 0 ? INFINITY : t->duration * t->EffectiveLoops();
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    Tween* t = get();
    return t ? t->completedLoops : 0;
}

template <class Self>
float TweenControls<Self>::ElapsedPercentage() const {
    double total = Duration(true);
    // The activity check is needed because a dead handle reports a total of 0, which the next line
    // would turn into 1. Endless tweens have no meaningful share and report 0.
    if (!IsActive() || std::isinf(total)) return 0;
    return total <= 0 ? 1.0f : static_cast<float>(std::min(1.0, Elapsed(true) / total));
}

// The member bodies live in this source file and the header declares these two instantiations
// extern, so another Self type needs its own line here.
template class TweenControls<TweenHandle>;
template class TweenControls<TweenSequence>;

// --- tweens ----------------------------------------------------------------------------------------

TweenHandle& TweenHandle::FromValue(const TweenValue* value) {
    // Fixes both ends now instead of at the first move. With current value 2 and end input 5,
    // From() runs 5 to 2, or 7 to 2 when relative; From(1) runs 1 to 5, or 1 to 7 when relative.
    Tween* t = get();
    if (!t || t->isSequence || t->started || t->shape != TweenShape::Lerp) return *this;
    TweenValue current;
    if (!t->Read(current)) return *this;
    TweenValue from = value ? *value : t->endInput;
    TweenValue to = t->endInput;
    for (int i = 0; i < 4; ++i) {
        if (value) {
            to.v[i] = t->relative ? current.v[i] + t->endInput.v[i] : t->endInput.v[i];
        } else {
            to.v[i] = current.v[i];
            if (t->relative) from.v[i] = current.v[i] + t->endInput.v[i];
        }
    }
    t->startValue = from;
    t->endValue = to;
    for (int i = 0; i < 4; ++i) t->changeValue.v[i] = to.v[i] - from.v[i];
    t->startCaptured = true;
    // A nested tween is skipped because its sequence has already stored its start and end times
    // from the old span.
    if (!t->parent) t->ApplySpeed();  // the start is known now, so a speed-based duration is too
    t->Write(from);
    return *this;
}

TweenHandle& TweenHandle::From() { return FromValue(nullptr); }
TweenHandle& TweenHandle::From(float value) { TweenValue v = TweenValue::Of(value); return FromValue(&v); }
TweenHandle& TweenHandle::From(Vec2 value) { TweenValue v = TweenValue::Of(value); return FromValue(&v); }
TweenHandle& TweenHandle::From(Vec3 value) { TweenValue v = TweenValue::Of(value); return FromValue(&v); }
TweenHandle& TweenHandle::From(Color value) { TweenValue v = TweenValue::Of(value); return FromValue(&v); }

TweenHandle& TweenHandle::SetResolution(int samplesPerSegment) {
    // Sampling density matters only until the start is captured; at least one sample per segment
    // is kept.
    if (Tween* t = get(); t && !t->startCaptured) t->pathResolution = std::max(1, samplesPerSegment);
    return *this;
}

// --- sequences -------------------------------------------------------------------------------------

Logger* TweenSequence::log() const {
    Engine* e = Engine::Current();
    return e ? &e->log() : nullptr;
}

TweenSequence& TweenSequence::Insert(double time, const TweenRef& tween) {
    Tween* seq = get();
    Tween* child = tween.get();
    if (!seq || !child) return *this;
    // Nest needs a logger by reference, and log() returns null when there is no current engine.
    Logger fallback;
    seq->system->Nest(*child, *seq, std::max(0.0, time), log() ? *log() : fallback);
    return *this;
}

// Reads the duration before nesting extends it. On a sequence 3 seconds long the tween starts at
// 3, and a following Join starts at 3 too.
TweenSequence& TweenSequence::Append(const TweenRef& tween) {
    Tween* seq = get();
    return seq ? Insert(seq->duration, tween) : *this;
}

TweenSequence& TweenSequence::Join(const TweenRef& tween) {
    Tween* seq = get();
    return seq ? Insert(seq->lastInsert, tween) : *this;
}

TweenSequence& TweenSequence::PrependInterval(double seconds) {
    Tween* seq = Shapeable(get());
    if (!seq || seconds <= 0) return *this;
    for (auto& c : seq->children) {
        c.start += seconds;
        c.end += seconds;
    }
    seq->duration += seconds;
    // A Join that follows starts at 0, together with the new interval.
    seq->lastInsert = 0;
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(double seconds) {
    Tween* seq = Shapeable(get());
    if (!seq || seconds <= 0) return *this;
    // The gap has no child entry; it exists only as added duration. Remembering its start lets a
    // following Join run alongside it.
    seq->lastInsert = seq->duration;
    seq->duration += seconds;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(Action<> callback) {
    Tween* seq = get();
    return seq ? InsertCallback(seq->duration, std::move(callback)) : *this;
}

TweenSequence& TweenSequence::InsertCallback(double time, Action<> callback) {
    Tween* seq = Shapeable(get());
    if (!seq) return *this;
    time = std::max(0.0, time);
    // A callback is a child without a tween whose start equals its end, so code walking the
    // children must test the tween pointer.
    seq->children.push_back({nullptr, ToCall(std::move(callback)), time, time});
    seq->duration = std::max(seq->duration, time);
    seq->lastInsert = time;
    return *this;
}

}  // namespace mossle
