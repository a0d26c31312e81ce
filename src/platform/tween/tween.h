#pragma once
// A tween in flight: the pooled record that the tween system advances. Game code never holds one of
// these; it holds a TweenHandle (tween_handle.h), which reads as dead once the tween ends.
//
// Rules: a tween belongs to one TweenSystem, which owns its memory and recycles it after the tween is
// killed (a completed tween is killed at once). A tween animates one property of a subject (a node, a
// graphic, a canvas group, or a getter/setter pair) and belongs to a target (by default the subject),
// the key of Kill(target). Before every read or write of the subject the tween checks that subject and
// target are alive; a dead one stops the tween without touching anything. A sequence owns the tweens
// nested in it and moves them by its own clock; nested tweens are not advanced by the system.
//
// Time: `time` runs from 0 through the delay, then through `loops` turns of `duration` (-1 loops:
// forever). Callbacks run on the main thread from inside SetTime: OnStart once when the delay is over,
// OnUpdate on each step, OnStepComplete at the end of each turn, OnComplete at the end, OnKill when the
// tween dies (after OnComplete; a nested tween dies with its sequence, just before the sequence's own). A callback may create, kill or complete tweens and destroy nodes;
// SetTime stops as soon as its own tween is killed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_path.h"

namespace mossle {

class Behaviour;
class Engine;
class Node;
class TweenSystem;

enum class LoopType { Restart, Yoyo, Incremental };

// Up to four floats: a float, Vec2, Vec3 or Color on its way.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    static TweenValue Of(float f) { return {{f, 0, 0, 0}}; }
    static TweenValue Of(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue Of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    float AsFloat() const { return v[0]; }
    Vec2 AsVec2() const { return {v[0], v[1]}; }
    Vec3 AsVec3() const { return {v[0], v[1], v[2]}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

// What a tween belongs to: a node, or a component together with its node. Both are checked handles.
struct TweenTarget {
    TweenTarget() = default;
    TweenTarget(Node& node);            // NOLINT: a node is a target
    TweenTarget(Node* node);            // NOLINT
    TweenTarget(Behaviour& component);  // NOLINT: so is a component
    TweenTarget(Behaviour* component);  // NOLINT

    Ref<Object> object;
    Ref<Node> node;  // the node whose death or deactivation ends the tween
    bool hasObject = false;

    bool empty() const { return !hasObject; }
    bool Alive() const { return !hasObject || (object && node); }
    // True when the target's node is `root` or lies under it.
    bool Within(const Node& root) const;
    Engine* engine() const;
};

// What a getter/setter tween or a sequence belongs to: always a node or a component, never nobody, so
// that its callbacks and setters die with the object they speak for.
struct TweenOwner {
    TweenOwner(Node& node) : target(node) {}                 // NOLINT: a node owns
    TweenOwner(Behaviour& component) : target(component) {}  // NOLINT: so does a component
    TweenTarget target;
};

// The property a tween writes. Custom goes through a getter and a setter.
enum class TweenProperty {
    Custom, Position, LocalPosition, AnchoredPosition, LocalScale, Rotation, LocalRotation,
    GraphicAlpha, GraphicColor, GroupAlpha,
};

enum class TweenShape { Lerp, Path, Punch };

class Tween {
public:
    // --- identity ---
    TweenSystem* system = nullptr;
    uint32_t generation = 1;   // bumped when the tween dies; handles compare it
    Tween* parent = nullptr;   // the sequence this tween is nested in
    bool isSequence = false;

    // --- settings ---
    double delay = 0;
    double duration = 0;       // one turn
    int loops = 1;             // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool speedBased = false;
    double speed = 0;          // units per second when speed based
    TweenTarget target;        // key of Kill(target); dies with it
    TweenTarget subject;       // what is animated; dies with it
    // A sequence that outlives the deactivation of what its nested tweens animate (an animator's clip
    // keeps playing, and firing its events, while a part it moves is hidden). Its own target still ends it.
    bool keepThroughNestedDeactivation = false;

    // --- progress ---
    double time = 0;
    int completedLoops = 0;
    bool started = false;      // the delay is over in this run
    bool startFired = false;   // OnStart has run (once in the tween's life)
    bool completed = false;
    bool killed = false;
    bool playing = true;
    bool inUpdate = false;
    bool pendingComplete = false;
    bool pendingRestart = false;
    bool pendingKill = false;  // Kill(complete) from its own callback: completes, then dies whatever it asks

    // --- a tweener's values ---
    TweenProperty property = TweenProperty::Custom;
    TweenShape shape = TweenShape::Lerp;
    int components = 1;
    bool startCaptured = false;
    bool roundToInt = false;
    TweenValue startValue, endValue, changeValue, endInput;
    std::function<TweenValue()> getter;
    std::function<void(const TweenValue&)> setter;
    TweenPath path;
    std::vector<Vec3> pathPoints;  // waypoints as given; the path starts where the subject is
    PathType pathType = PathType::Linear;
    int pathResolution = 10;
    Vec3 punch;
    int vibrato = 10;
    float elasticity = 1;

    // --- a sequence's timeline ---
    struct Child {
        Tween* tween = nullptr;            // a nested tween, or
        std::function<void()> callback;    // a callback at `start`
        double start = 0;
        double end = 0;
    };
    std::vector<Child> children;
    double lastInsert = 0;   // where Join places the next tween
    double localPos = -1;    // position in the current turn; -1: before its start
    int loopIndex = 0;
    bool atLoopEnd = false;

    // --- callbacks ---
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Loops that actually run: a zero-length tween cannot loop forever.
    int EffectiveLoops() const;
    // Delay plus every turn; infinity for endless loops.
    double FullDuration() const;
    // FullDuration for a jump to the end: a speed-based tween that has not started reads its start now,
    // as its duration follows from the distance.
    double SettledFullDuration();
    // The room the tween takes in a sequence's timeline: its delay and every turn.
    double Span() const { return FullDuration(); }

    // Moves to `t` (clamped to the full duration), applying values and running callbacks on the way.
    void SetTime(double t);
    // Back to the start: values at their start, turns and completion cleared (start values are kept).
    void Rewind();
    // Reads the subject (for From and the start value).
    bool Read(TweenValue& out) const;
    void Write(const TweenValue& value);
    void CaptureStart();
    // True when this tween (or one nested in it) belongs to `root` or a node under it.
    bool DependsOn(const Node& root, bool nested = true) const;
    // True when a target or subject of this tween (or of one nested in it) has died.
    bool HasDeadTarget() const;
    // Marks this tween and all nested in it dead; handles read dead from now on.
    void MarkDead();
    // Clears everything for reuse (keeps vector capacity and the generation).
    void Reset();
    // Duration from distance when speed based; called when the start is known.
    void ApplySpeed();

private:
    void TweenerSetTime(double t);
    void SequenceSetTime(double t);
    void SequenceMoveTo(double target);
    void PlayForward(double from, double to);
    void PlayBackward(double from, double to);
    TweenValue ValueAt(int loop, double position) const;
    bool SubjectAlive() const { return target.Alive() && subject.Alive(); }
};

}  // namespace mossle
