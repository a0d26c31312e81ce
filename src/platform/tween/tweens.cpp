/*
 * Each creating call fills in one tween record in the engine's TweenSystem and hands it back as a
 * handle. Calls that animate a known property go through Make with a property id and a component
 * count. Paths add their waypoints to that record, while getter/setter calls go through
 * MakeCustom, which wraps the typed functions so that the system sees only TweenValue. No getter
 * or setter runs during these calls. Kill, Complete and IsTweening find tweens by the target's
 * object pointer and never add a system just to ask.
 */
#include "platform/tween/tweens.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/render/graphic.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"

namespace mossle {

namespace {

// The target's own engine wins, and the current engine stands in for a target that has none. With
// neither it throws before a tween has been created, so no half-filled record is left behind.
TweenSystem& SystemFor(const TweenTarget& target) {
    Engine* engine = target.engine();
    if (!engine) engine = Engine::Current();
    if (!engine) throw std::logic_error("Tweens: no engine for this tween");
    return TweenSystem::Of(*engine);
}

// Returns a reference to the system's own record so that the caller can add shape, ease or
// functions before wrapping its address in a handle. Subject and target start out equal;
// MakeCustom later separates them.
Tween& Make(const TweenTarget& subject, TweenProperty property, int components, TweenValue to, float duration) {
    Tween& t = SystemFor(subject).Create(false);
    t.subject = subject;
    t.target = subject;
    t.property = property;
    t.components = components;
    t.endInput = to;
    // A negative duration becomes 0. With the constant as the first argument a NaN also ends up as
    // 0, because the comparison fails and std::max returns its first argument.
    t.duration = std::max(0.0f, duration);
    return t;
}

TweenHandle MakePath(Node& node, TweenProperty property, std::vector<Vec3> waypoints, float duration, PathType type,
                     int resolution) {
    // The end value is the last waypoint, read here before the list is moved into the record
    // below. An empty list gives a zero end value instead of reading back() of nothing.
    Tween& t = Make(node, property, 3, TweenValue::Of(waypoints.empty() ? Vec3{} : waypoints.back()), duration);
    t.shape = TweenShape::Path;
    t.pathPoints = std::move(waypoints);
    t.pathType = type;
    // A resolution of 0 or less counts as 1.
    t.pathResolution = std::max(1, resolution);
    return TweenHandle(&t);
}

template <class V>
TweenHandle MakeCustom(const TweenTarget& target, std::function<V()> getter, std::function<void(V)> setter, V to,
                       float duration, int components) {
    // The target is needed first, to find the engine. The subject is then cleared because the
    // value is reached through the functions and not through an object's property, while target
    // stays as the owner that Kill matches.
    Tween& t = Make(target, TweenProperty::Custom, components, TweenValue::Of(to), duration);
    t.subject = {};
    t.getter = [g = std::move(getter)] { return TweenValue::Of(g()); };
    // One of these four branches is compiled for a given V, so the setter is moved from once. A
    // further value type needs its own branch here, or its tween would have no setter.
    if constexpr (std::is_same_v<V, float>) t.setter = [s = std::move(setter)](const TweenValue& v) { s(v.AsFloat()); };
    if constexpr (std::is_same_v<V, Vec2>) t.setter = [s = std::move(setter)](const TweenValue& v) { s(v.AsVec2()); };
    if constexpr (std::is_same_v<V, Vec3>) t.setter = [s = std::move(setter)](const TweenValue& v) { s(v.AsVec3()); };
    if constexpr (std::is_same_v<V, Color>) t.setter = [s = std::move(setter)](const TweenValue& v) { s(v.AsColor()); };
    return TweenHandle(&t);
}

}  // namespace

namespace Tweens {

TweenHandle Move(Node& node, Vec3 to, float duration) {
    return TweenHandle(&Make(node, TweenProperty::Position, 3, TweenValue::Of(to), duration));
}
TweenHandle LocalMove(Node& node, Vec3 to, float duration) {
    return TweenHandle(&Make(node, TweenProperty::LocalPosition, 3, TweenValue::Of(to), duration));
}
TweenHandle AnchorPos(Node& node, Vec2 to, float duration) {
    return TweenHandle(&Make(node, TweenProperty::AnchoredPosition, 2, TweenValue::Of(to), duration));
}
TweenHandle Scale(Node& node, Vec3 to, float duration) {
    return TweenHandle(&Make(node, TweenProperty::LocalScale, 3, TweenValue::Of(to), duration));
}
// One factor for all three axes: 0.5 becomes {0.5, 0.5, 0.5}.
TweenHandle Scale(Node& node, float to, float duration) { return Scale(node, Vec3{to, to, to}, duration); }
TweenHandle Rotate(Node& node, Vec3 eulerTo, float duration) {
    return TweenHandle(&Make(node, TweenProperty::Rotation, 3, TweenValue::Of(eulerTo), duration));
}
TweenHandle LocalRotate(Node& node, Vec3 eulerTo, float duration) {
    return TweenHandle(&Make(node, TweenProperty::LocalRotation, 3, TweenValue::Of(eulerTo), duration));
}

TweenHandle PunchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    // No end value is given, since the swing settles where it began and its size travels in punch.
    Tween& t = Make(node, TweenProperty::LocalScale, 3, {}, duration);
    t.shape = TweenShape::Punch;
    // Replaces the default OutQuad, so that no easing curve is laid over the swing.
    t.ease = Ease::Linear;
    t.punch = punch;
    // A vibrato of 0 becomes 1 and an elasticity of 1.5 becomes 1.
    t.vibrato = std::max(1, vibrato);
    t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return TweenHandle(&t);
}

TweenHandle Path(Node& node, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    return MakePath(node, TweenProperty::Position, std::move(waypoints), duration, type, resolution);
}
TweenHandle LocalPath(Node& node, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    return MakePath(node, TweenProperty::LocalPosition, std::move(waypoints), duration, type, resolution);
}

// One component, because only the alpha is tweened; Tint passes four for the whole colour.
TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
    return TweenHandle(&Make(graphic, TweenProperty::GraphicAlpha, 1, TweenValue::Of(alpha), duration));
}
TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
    return TweenHandle(&Make(group, TweenProperty::GroupAlpha, 1, TweenValue::Of(alpha), duration));
}
TweenHandle Tint(Graphic& graphic, Color to, float duration) {
    return TweenHandle(&Make(graphic, TweenProperty::GraphicColor, 4, TweenValue::Of(to), duration));
}

TweenHandle To(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter, float to,
               float duration) {
    // The last argument is the number of floats in the value type, and it has to be kept in step
    // with V by hand: 1 here, then 2, 3 and 4 in the overloads below.
    return MakeCustom<float>(owner.target, std::move(getter), std::move(setter), to, duration, 1);
}
TweenHandle To(TweenOwner owner, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
               float duration) {
    return MakeCustom<Vec2>(owner.target, std::move(getter), std::move(setter), to, duration, 2);
}
TweenHandle To(TweenOwner owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
               float duration) {
    return MakeCustom<Vec3>(owner.target, std::move(getter), std::move(setter), to, duration, 3);
}
TweenHandle To(TweenOwner owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
               float duration) {
    return MakeCustom<Color>(owner.target, std::move(getter), std::move(setter), to, duration, 4);
}

TweenHandle Number(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
    return To(std::move(owner), std::move(getter), std::move(setter), to, duration);
}

TweenHandle Number(TweenOwner owner, std::function<int()> getter, std::function<void(int)> setter, int to,
                   float duration) {
    // The tween itself runs on floats, so an end value of 16777217 travels as 16777216; the setter
    // below hands out the int when it sees that float. On the way 2.5 shows as 2 and 3.5 as 4.
    std::function<float()> g = [get = std::move(getter)] { return static_cast<float>(get()); };
    // A float holds whole numbers exactly only up to 2^24: the end value itself is given as the int, so
    // that a counter of a hundred million beans does not stop a few beans off.
    std::function<void(float)> s = [set = std::move(setter), to](float v) {
        set(v == static_cast<float>(to) ? to : static_cast<int>(std::nearbyint(v)));
    };
    return To(std::move(owner), std::move(g), std::move(s), static_cast<float>(to), duration);
}

TweenSequence Sequence(TweenOwner owner) {
    // True asks for a sequence, where Make passes false. The system has to be found before the
    // next line moves the target out of owner.
    Tween& t = SystemFor(owner.target).Create(true);
    t.target = std::move(owner.target);
    return TweenSequence(&t);
}

// Looks only at the target's own engine, without the fallback to the current one used for
// creation. TryGet leaves an engine without a tween system as it is, and the answer is then 0.
int Kill(TweenTarget target, bool complete) {
    Engine* engine = target.engine();
    auto* system = engine ? engine->TryGet<TweenSystem>() : nullptr;
    return system ? system->Kill(target.object.get(), complete) : 0;
}

// Same lookup as Kill, so a target without an engine or a tween system gives 0.
int Complete(TweenTarget target) {
    Engine* engine = target.engine();
    auto* system = engine ? engine->TryGet<TweenSystem>() : nullptr;
    return system ? system->Complete(target.object.get()) : 0;
}

bool IsTweening(TweenTarget target) {
    Engine* engine = target.engine();
    auto* system = engine ? engine->TryGet<TweenSystem>() : nullptr;
    return system && system->IsTweening(target.object.get());
}

}  // namespace Tweens

// The condition is tested after this function has returned, so the lambda keeps its own copy of
// the tween reference.
WaitUntil WaitForCompletion(TweenRef tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace mossle
