#pragma once
// Tweens: the calls game code makes to animate things over time.
//
//   Tweens::LocalMove(can, bottomPosition, 0.3f).SetEase(Ease::OutBack).OnComplete(Bind(this, &WaterPot::OnPutBack));
//   auto seq = Tweens::Sequence(bee);
//   seq.Append(Tweens::Move(bee, up, 0.2f)).Join(Tweens::Rotate(bee, {0, 0, 180}, 0.2f));
//   co_await WaitForCompletion(seq);
//
// Rules: each call makes a playing tween in the tween system of the target's engine (added on first
// use) and returns its handle; it first moves in the tween phase of the current frame (or of the next
// frame when made from inside that phase). The start value is read when the tween starts (after its
// delay). Unless set otherwise a tween eases with OutQuad, plays once and ends at its end value exactly.
// Rotations move the euler angles directly: 720 is two full turns. A tween belongs to its target (the
// node or component it animates, or the target given to To/Number): destroying it, or its node leaving
// the active hierarchy, kills the tween without completing it. Getter/setter tweens and sequences
// always have an owner (a node or a component). Callbacks are Actions bound to their owner
// (platform/callback.h), so a callback whose screen is gone does nothing.

#include <functional>
#include <vector>

#include "platform/routine.h"
#include "platform/tween/tween_handle.h"

namespace mossle {

class CanvasGroup;
class Engine;
class Graphic;
class Node;

namespace Tweens {

// --- nodes ---
TweenHandle Move(Node& node, Vec3 to, float duration);             // world position
TweenHandle LocalMove(Node& node, Vec3 to, float duration);
TweenHandle AnchorPos(Node& node, Vec2 to, float duration);         // UI anchored position
TweenHandle Scale(Node& node, Vec3 to, float duration);
TweenHandle Scale(Node& node, float to, float duration);
TweenHandle Rotate(Node& node, Vec3 eulerTo, float duration);       // world z, local x and y
TweenHandle LocalRotate(Node& node, Vec3 eulerTo, float duration);
// A decaying swing of the scale: out by `punch`, back past the start, settling where it began.
TweenHandle PunchScale(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// --- paths: from where the node stands through the waypoints, at steady speed along the path ---
TweenHandle Path(Node& node, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                 int resolution = 10);
TweenHandle LocalPath(Node& node, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                      int resolution = 10);

// --- graphics and groups ---
TweenHandle Fade(Graphic& graphic, float alpha, float duration);
TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
TweenHandle Tint(Graphic& graphic, Color to, float duration);

// --- any value through a getter and a setter (preferred sizes go through the Vec2 form) ---
TweenHandle To(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter, float to,
               float duration);
TweenHandle To(TweenOwner owner, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
               float duration);
TweenHandle To(TweenOwner owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
               float duration);
TweenHandle To(TweenOwner owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
               float duration);
// Numbers: a float, or an int that shows whole steps on the way (rounded to nearest, halves to even).
TweenHandle Number(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration);
TweenHandle Number(TweenOwner owner, std::function<int()> getter, std::function<void(int)> setter, int to,
                   float duration);

// --- sequences ---
TweenSequence Sequence(TweenOwner owner);

// --- by target ---
// Kills every top-level tween whose target is `target`; with complete, each jumps to its end first
// (OnComplete runs). Returns how many were killed.
int Kill(TweenTarget target, bool complete = false);
int Complete(TweenTarget target);
bool IsTweening(TweenTarget target);

}  // namespace Tweens

// co_await WaitForCompletion(tween): resumes in the routine phase of the first frame after the tween has
// ended, by completing or by being killed (a dead handle resumes at once).
WaitUntil WaitForCompletion(TweenRef tween);

}  // namespace mossle
