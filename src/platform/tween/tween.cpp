/*
 * Moves tweens along their own time and writes the resulting values to their subjects. SetTime
 * takes an absolute time: a plain tween turns it into a loop and a position, ValueAt makes a value
 * of these, and Write applies it; a sequence walks its turns and passes each nested tween a local
 * time through the same SetTime. The start value is read late, when the delay is over, so that a
 * tween sets out from where its subject then stands. Callbacks can kill the tween that runs them,
 * which is why the killed flag is tested again after they return.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/behaviour.h"
#include "platform/node.h"
#include "platform/render/graphic.h"
#include "platform/ui/canvas_group.h"

namespace mossle {

// --- targets ---------------------------------------------------------------------------------------

TweenTarget::TweenTarget(Node& n) : object(&n), node(&n), hasObject(true) {}
// hasObject records that a target was given at all. A null pointer makes an empty target, which
// counts as alive, while a given target whose handle later goes null counts as dead.
TweenTarget::TweenTarget(Node* n) : object(n), node(n), hasObject(n != nullptr) {}
TweenTarget::TweenTarget(Behaviour& c) : object(&c), node(&c.node()), hasObject(true) {}
TweenTarget::TweenTarget(Behaviour* c) : object(c), node(c ? &c->node() : nullptr), hasObject(c != nullptr) {}

// An empty or dead target lies within nothing, so this is false for it.
bool TweenTarget::Within(const Node& root) const {
    Node* n = node.get();
    return n && (n == &root || n->IsChildOf(&root));
}

Engine* TweenTarget::engine() const {
    Node* n = node.get();
    return n ? &n->engine() : nullptr;
}

// --- timing ----------------------------------------------------------------------------------------

int Tween::EffectiveLoops() const {
    if (loops == 0) return 1;
    if (loops < 0 && (duration <= 0 || parent)) return 1;  // no endless turns of nothing, nor inside a sequence
    return loops;
}

// The delay is counted once, not per turn: delay 1, duration 2 and 3 loops give 7.
double Tween::FullDuration() const {
    int l = EffectiveLoops();
    if (l < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * l;
}

double Tween::SettledFullDuration() {
    // Nested tweens are left out because their place in the parent's timeline is already stored as
    // start and end, and a new duration would no longer match it.
    if (speedBased && !started && !parent) CaptureStart();
    return FullDuration();
}

void Tween::SetTime(double t) {
    if (killed) return;
    if (isSequence) SequenceSetTime(t);
    else TweenerSetTime(t);
}

TweenValue Tween::ValueAt(int loop, double position) const {
    // A turn of no length counts as fully passed, so it shows the end value, or the start value on
    // a yoyo's odd turn.
    float share = duration > 0 ? static_cast<float>(position / duration) : 1.0f;
    share = std::clamp(share, 0.0f, 1.0f);
    // Mirrored before easing, so the way back retraces the same curve: a share of 0.25 is eased as
    // 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) share = 1 - share;
    const float eased = EvaluateEase(ease, share);
    TweenValue out;
    switch (shape) {
        case TweenShape::Path: return TweenValue::Of(path.Evaluate(eased));
        case TweenShape::Punch: {
            // A decaying swing around the start: out along the punch, back past the start, settling at 0.
            const float wave = std::sin(eased * kPi * static_cast<float>(std::max(1, vibrato)));
            // Vibrato counts half swings, so 10 means five out and five back. The factor (1 -
            // eased) shrinks them to nothing at the end, and an elasticity of 0 removes the swings
            // past the start.
            float swing = (1 - eased) * wave;
            if (swing < 0) swing *= elasticity;
            Vec3 p = startValue.AsVec3() + punch * swing;
            return TweenValue::Of(p);
        }
        case TweenShape::Lerp: break;
    }
    // Each incremental turn is shifted by the whole change: from 0 to 5, loop 2 runs from 10 to
    // 15.
    const float turns = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float offset = changeValue.v[i] * turns;
        // The ends are written exactly, so a finished tween sits on the value it was given.
        if (eased == 1) out.v[i] = endValue.v[i] + offset;
        else if (eased == 0) out.v[i] = startValue.v[i] + offset;
        else out.v[i] = startValue.v[i] + offset + changeValue.v[i] * eased;
    }
    return out;
}

void Tween::TweenerSetTime(double t) {
    // Must be decided before time is overwritten. An equal time counts as forward, so a tween of
    // no length can complete at time 0.
    const bool forward = t >= time;
    time = std::clamp(t, 0.0, FullDuration());
    if (!started) {
        // Nothing is read or written during the delay, so other tweens may still move the subject.
        if (time < delay) return;
        started = true;
        CaptureStart();  // a speed-based tween learns its duration here
        // Clamped again from the original t, since the first clamp used the old duration: with a
        // stored duration of 0, t = 0.5 was cut to 0, and once the speed gives 2 seconds it is 0.5
        // again.
        time = std::clamp(t, 0.0, FullDuration());
        if (!startFired) {
            // Set before the call, so a callback that moves this tween cannot fire OnStart twice.
            // Rewind leaves the flag set.
            startFired = true;
            if (onStart) {
                onStart();
                if (killed) return;
            }
        }
    }
    const int turns = EffectiveLoops();
    const double active = std::max(0.0, time - delay);
    int loop = 0;
    double position = 0;
    int done = 0;
    if (duration <= 0) {
        // The last turn is chosen so that a yoyo's direction and an incremental offset come out as
        // if every turn had been played.
        loop = std::max(0, turns - 1);
        position = 0;
        done = turns;
    } else if (turns > 0 && time >= FullDuration()) {
        // At the end every turn is done, whatever floor() makes of the division: time is clamped here,
        // so a turn counted one short would never be finished.
        loop = turns - 1;
        position = duration;
        done = turns;
    } else {
        // With delay 1 and duration 2, time 6 gives active 5, loop 2 and position 1. Time 5 gives
        // loop 2 and position 0, which the next step turns into loop 1 at position 2.
        loop = static_cast<int>(std::floor(active / duration));
        position = active - loop * duration;
        // Exactly on a turn's boundary the tween shows that turn's end.
        if (loop > 0 && position <= 0) { --loop; position = duration; }
        if (turns > 0 && loop >= turns) { loop = turns - 1; position = duration; }
        done = position >= duration ? loop + 1 : loop;
    }
    // Written before any callback runs, so callbacks see the subject at its new value.
    Write(ValueAt(loop, position));
    if (onUpdate) {
        onUpdate();
        if (killed) return;
    }
    // Going back only resets the counters, without step or completion callbacks. Clearing
    // completed lets OnComplete fire again when the tween next reaches its end.
    if (!forward) {
        completedLoops = done;
        completed = turns > 0 && done >= turns;
        return;
    }
    // One call for each turn passed, even when a single step jumps over several.
    while (completedLoops < done) {
        ++completedLoops;
        if (onStepComplete) {
            onStepComplete();
            if (killed) return;
        }
    }
    if (turns > 0 && completedLoops >= turns && !completed) {
        completed = true;
        if (onComplete) onComplete();
    }
}

void Tween::SequenceSetTime(double t) {
    const double target = std::clamp(t, 0.0, FullDuration());
    if (!started) {
        // Until the delay is over only the time moves; nested tweens are not touched.
        if (target < delay) {
            time = target;
            return;
        }
        started = true;
        loopIndex = 0;
        // Before the start rather than at 0, because PlayForward fires callbacks placed strictly
        // after its starting point, and one at 0 would otherwise be missed.
        localPos = -1;
        atLoopEnd = false;
        if (!startFired) {
            startFired = true;
            if (onStart) {
                onStart();
                if (killed) return;
            }
        }
    }
    SequenceMoveTo(target);
}

// Going forward, each pass either plays up to the target or the turn's end, or opens the next
// turn. With duration 2 and 3 loops, a jump from 0 to 5 plays 0 to 2, 2 to 4 and 4 to 5, with
// OnStepComplete at 2 and 4.
void Tween::SequenceMoveTo(double target) {
    const int turns = EffectiveLoops();
    const bool yoyo = loopType == LoopType::Yoyo;
    if (target >= time) {
        for (;;) {
            const double loopStart = delay + loopIndex * duration;
            // The last turn ends where the clamped time ends, which loopStart + duration may miss by a hair.
            const double loopEnd = turns > 0 && loopIndex == turns - 1 ? FullDuration() : loopStart + duration;
            if (atLoopEnd) {
                // A timeline of no length ends each turn where it starts, so all its turns play at once.
                if (duration > 0 ? target <= loopEnd : target < loopEnd) break;
                // The next turn: a yoyo turns round where it stands; other loops rewind the timeline (as a
                // yoyo of no length does too, so its callbacks run in every turn).
                ++loopIndex;
                atLoopEnd = false;
                if (yoyo && duration > 0) {
                    // An odd turn starts from the far end of the timeline and an even one from its
                    // beginning, which is where the turn before left the nested tweens.
                    localPos = loopIndex % 2 == 1 ? duration : 0;
                } else {
                    // From last to first, so that where two nested tweens move one property, the
                    // one earlier in the list writes last and its start value remains.
                    for (auto it = children.rbegin(); it != children.rend(); ++it)
                        if (it->tween) it->tween->Rewind();
                    localPos = -1;
                }
                continue;
            }
            const double segmentEnd = std::min(target, loopEnd);
            // A finished turn plays its timeline to the very end, so every nested tween finishes too.
            const double local = segmentEnd >= loopEnd ? duration : segmentEnd - loopStart;
            // In a yoyo's odd turn the timeline position is mirrored: with duration 2, half a
            // second into the turn plays from 2 back to 1.5.
            if (yoyo && duration > 0 && loopIndex % 2 == 1) PlayBackward(localPos, duration - local);
            else PlayForward(localPos, local);
            if (killed) return;
            // Set before OnUpdate, so the callback reads the time just reached.
            time = segmentEnd;
            if (onUpdate) {
                onUpdate();
                if (killed) return;
            }
            if (segmentEnd >= loopEnd) {
                atLoopEnd = true;
                ++completedLoops;
                if (onStepComplete) {
                    onStepComplete();
                    if (killed) return;
                }
                if (turns > 0 && completedLoops >= turns) {
                    completed = true;
                    if (onComplete) onComplete();
                    return;
                }
            }
            if (segmentEnd >= target) break;
        }
        return;
    }
    // Backwards: only a parent sequence playing in reverse or a jump back asks for it. Go straight to
    // the turn that holds the target and play the timeline towards it.
    const double active = std::max(0.0, target - delay);
    // Turns in between are skipped along with their callbacks. With duration 2, target 2.5 gives
    // loop 1 and position 0.5, which in a yoyo is 1.5 on the timeline.
    int loop = duration > 0 ? static_cast<int>(std::floor(active / duration)) : 0;
    double position = active - loop * duration;
    // A boundary belongs to the end of the earlier turn, as in TweenerSetTime.
    if (loop > 0 && position <= 0) { --loop; position = duration; }
    if (turns > 0 && loop >= turns) { loop = turns - 1; position = duration; }
    loopIndex = loop;
    const double timelinePos = yoyo && loop % 2 == 1 ? duration - position : position;
    // A localPos of -1 means nothing has been played yet, which counts as 0 when looking for a way
    // back.
    const double from = std::max(0.0, localPos);
    if (timelinePos < from) PlayBackward(from, timelinePos);
    else if (timelinePos > from || localPos < 0) PlayForward(localPos, timelinePos);
    if (killed) return;
    time = target;
    atLoopEnd = duration > 0 ? position >= duration : true;
    // Worked out afresh from the place reached, since the counter may have to fall by several
    // turns at once.
    completedLoops = loop + (atLoopEnd ? 1 : 0);
    completed = false;
    if (onUpdate) onUpdate();
}

void Tween::PlayForward(double from, double to) {
    // Step from boundary to boundary (starts and ends of nested tweens, callbacks) so that what happens
    // within one frame happens in timeline order, and a tween starts from where the one before it ended.
    double p = from;
    for (;;) {
        double next = to;
        for (const Child& c : children) {
            // Only boundaries strictly after p are taken, so each pass advances and the loop ends
            // at `to`.
            if (c.start > p && c.start < next) next = c.start;
            if (c.tween && c.end > p && c.end < next) next = c.end;
        }
        for (size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            if (c.tween) {
                // A tween is sent to exactly its own end, and left alone once p has reached it.
                // With A over 0 to 1 and B over 1 to 2, playing 0 to 1.5 stops at 1: A gets 1,
                // then B gets 0 and reads its start from where A finished; the next pass gives B
                // 0.5.
                if (next >= c.start && p < c.end) c.tween->SetTime(std::min(next, c.end) - c.start);
            } else if (c.start > p && c.start <= next && c.callback) {
                c.callback();
            }
            if (killed) return;
        }
        // Kept up to date at each stop, not just at the end, so a kill or callback in the next
        // pass finds the position reached so far.
        localPos = next;
        if (next >= to) return;
        p = next;
    }
}

// The mirror of PlayForward: it stops at each boundary on the way down, and nested tweens receive
// falling times, which makes them move back without completion callbacks.
void Tween::PlayBackward(double from, double to) {
    double p = from;
    for (;;) {
        double next = to;
        for (const Child& c : children) {
            if (c.start < p && c.start > next) next = c.start;
            if (c.tween && c.end < p && c.end > next) next = c.end;
        }
        // Later tweens first, so where several touch one property the earliest has the last word.
        for (size_t i = children.size(); i-- > 0;) {
            Child& c = children[i];
            if (c.tween) {
                if (next <= c.end && p > c.start) c.tween->SetTime(std::max(next, c.start) - c.start);
            } else if (c.start >= next && c.start < p && c.callback) {
                c.callback();
            }
            if (killed) return;
        }
        localPos = next;
        if (next <= to) return;
        p = next;
    }
}

void Tween::Rewind() {
    if (isSequence) {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (it->tween) it->tween->Rewind();
        localPos = -1;
        loopIndex = 0;
        // Only a tween that has captured its start has a value to write back; one that never began
        // leaves its subject untouched.
        atLoopEnd = false;
    } else if (startCaptured) {
        Write(ValueAt(0, 0));
    }
    time = 0;
    completedLoops = 0;
    completed = false;
    // The next run waits out the delay again, but startCaptured stays set, so it repeats the same
    // movement instead of measuring a new one.
    started = false;
}

// --- values ----------------------------------------------------------------------------------------

namespace {
// Rotation is tweened in world terms about z, while x and y stay local. Under a parent turned by
// 90, a local z of 30 reads as 120, and writing 120 sets 30 again. A node without a parent adds 0.
float ParentRotation(const Node& n) { return n.parent() ? n.parent()->worldRotationZ() : 0.0f; }
float Distance(Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

// On false, out is left as it was and the caller must not use it.
bool Tween::Read(TweenValue& out) const {
    if (!SubjectAlive()) return false;
    // Every property but Custom needs a subject with a node: an empty subject passes the alive
    // check, yet the cases below use the node or object directly.
    Node* n = subject.node.get();
    Object* o = subject.object.get();
    switch (property) {
        case TweenProperty::Custom:
            if (!getter) return false;
            out = getter();
            return true;
        case TweenProperty::Position: out = TweenValue::Of(n->position()); return true;
        case TweenProperty::LocalPosition: out = TweenValue::Of(n->localPosition()); return true;
        case TweenProperty::AnchoredPosition: out = TweenValue::Of(n->anchoredPosition()); return true;
        case TweenProperty::LocalScale: out = TweenValue::Of(n->localScale()); return true;
        case TweenProperty::LocalRotation: out = TweenValue::Of(n->localEulerAngles()); return true;
        case TweenProperty::Rotation: {
            Vec3 e = n->localEulerAngles();
            out = TweenValue::Of(Vec3{e.x, e.y, e.z + ParentRotation(*n)});
            return true;
        }
        // The casts are unchecked, so the two graphic properties require a Graphic as subject, and
        // GroupAlpha a CanvasGroup.
        case TweenProperty::GraphicAlpha: out = TweenValue::Of(static_cast<Graphic*>(o)->color.a); return true;
        case TweenProperty::GraphicColor: out = TweenValue::Of(static_cast<Graphic*>(o)->color); return true;
        case TweenProperty::GroupAlpha: out = TweenValue::Of(static_cast<CanvasGroup*>(o)->alpha); return true;
    }
    return false;
}

void Tween::Write(const TweenValue& value) {
    // Checked on each write, because a callback since the last one may have destroyed the subject.
    if (!SubjectAlive()) return;
    Node* n = subject.node.get();
    Object* o = subject.object.get();
    switch (property) {
        case TweenProperty::Custom:
            if (setter) setter(value);
            return;
        case TweenProperty::Position: n->SetPosition(value.AsVec3()); return;
        case TweenProperty::LocalPosition: n->SetLocalPosition(value.AsVec3()); return;
        case TweenProperty::AnchoredPosition: n->SetAnchoredPosition(value.AsVec2()); return;
        case TweenProperty::LocalScale: n->SetLocalScale(value.AsVec3()); return;
        case TweenProperty::LocalRotation: n->SetLocalEulerAngles(value.AsVec3()); return;
        case TweenProperty::Rotation: {
            Vec3 e = value.AsVec3();
            n->SetLocalEulerAngles({e.x, e.y, e.z - ParentRotation(*n)});
            return;
        }
        case TweenProperty::GraphicAlpha: static_cast<Graphic*>(o)->color.a = value.AsFloat(); return;
        case TweenProperty::GraphicColor: static_cast<Graphic*>(o)->color = value.AsColor(); return;
        case TweenProperty::GroupAlpha: static_cast<CanvasGroup*>(o)->alpha = value.AsFloat(); return;
    }
}

void Tween::CaptureStart() {
    // Runs once in a tween's life, so a start already read for SettledFullDuration is kept when
    // the tween begins.
    if (startCaptured || isSequence) return;
    TweenValue current;
    // A failed read leaves startCaptured false, so a later call can try again.
    if (!Read(current)) return;
    startCaptured = true;
    if (shape == TweenShape::Path) {
        // The path begins where the subject stands, unless the first waypoint already is that point.
        std::vector<Vec3> points;
        points.reserve(pathPoints.size() + 1);
        Vec3 here = current.AsVec3();
        // Relative waypoints are measured from where the subject stands: at x = 3, a waypoint of 2
        // lands on 5.
        Vec3 offset = relative ? here : Vec3{};
        if (pathPoints.empty() || Distance(pathPoints.front() + offset, here) > 1e-5f) points.push_back(here);
        for (Vec3 p : pathPoints) points.push_back(p + offset);
        path.Build(points, pathType, pathResolution);
        startValue = current;
        endValue = TweenValue::Of(points.back());
        // Must follow Build, as the speed is applied to the finished path's length.
        if (!parent) ApplySpeed();
        return;
    }
    startValue = current;
    if (shape == TweenShape::Punch) {
        // A punch comes back to where it began, so there is no distance to cover and its duration
        // stays as set, even when speed based.
        endValue = current;
        changeValue = {};
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // From 3 with an input of 2, a relative tween ends at 5 with a change of 2, an absolute
        // one at 2 with a change of -1.
        endValue.v[i] = relative ? current.v[i] + endInput.v[i] : endInput.v[i];
        changeValue.v[i] = endValue.v[i] - startValue.v[i];
    }
    if (!parent) ApplySpeed();
}

void Tween::ApplySpeed() {
    // Without a positive speed the duration stays as set, which also avoids dividing by zero.
    if (!speedBased || speed <= 0) return;
    double distance = 0;
    if (shape == TweenShape::Path) {
        distance = path.Length();
    } else {
        // Just the components in use count, as a straight line: a change of (3, 4) is a distance
        // of 5, and at speed 2.5 takes 2 seconds.
        for (int i = 0; i < components; ++i) distance += double(changeValue.v[i]) * changeValue.v[i];
        distance = std::sqrt(distance);
    }
    duration = distance / speed;
}

// --- life ------------------------------------------------------------------------------------------

bool Tween::DependsOn(const Node& root, bool nested) const {
    if (target.Within(root) || subject.Within(root)) return true;
    // With nested false, only this tween's own target and subject are asked about, so a sequence
    // is not tied to what its nested tweens move.
    if (!nested) return false;
    for (const Child& c : children)
        if (c.tween && c.tween->DependsOn(root)) return true;
    return false;
}

bool Tween::HasDeadTarget() const {
    // An empty target or subject counts as alive here; only one that was given and has since died
    // ends the tween.
    if (!target.Alive() || !subject.Alive()) return true;
    for (const Child& c : children)
        if (c.tween && c.tween->HasDeadTarget()) return true;
    return false;
}

// Changes state only: it does not run onKill or free anything, so the caller has to see to both.
void Tween::MarkDead() {
    killed = true;
    playing = false;
    ++generation;
    // Nested tweens already dead are passed over, so their generation is not raised a second time.
    for (Child& c : children)
        if (c.tween && !c.tween->killed) c.tween->MarkDead();
}

// The generation must survive: set back, it could match an old handle again, which would then
// control whichever tween reuses this record. A field added to Tween needs its default restored
// here too, or it leaks into the next use.
void Tween::Reset() {
    parent = nullptr;
    isSequence = false;
    delay = duration = 0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::OutQuad;
    unscaled = relative = speedBased = false;
    speed = 0;
    target = {};
    subject = {};
    keepThroughNestedDeactivation = false;
    time = 0;
    completedLoops = 0;
    started = startFired = completed = killed = inUpdate = pendingComplete = pendingRestart = pendingKill = false;
    playing = true;
    property = TweenProperty::Custom;
    shape = TweenShape::Lerp;
    components = 1;
    startCaptured = roundToInt = false;
    startValue = endValue = changeValue = endInput = {};
    // Emptying the functions here and at the end also destroys what they captured, so an idle
    // record does not keep those objects alive.
    getter = nullptr;
    setter = nullptr;
    path.Clear();
    pathPoints.clear();
    pathType = PathType::Linear;
    pathResolution = 10;
    punch = {};
    vibrato = 10;
    elasticity = 1;
    children.clear();
    lastInsert = 0;
    localPos = -1;
    loopIndex = 0;
    atLoopEnd = false;
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

}  // namespace mossle
