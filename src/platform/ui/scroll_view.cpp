/*
 * Moves a content node behind a masked viewport by dragging, inertia and a spring at the edges.
 * View and content are both measured in the space of the content's parent, so differences between
 * them can be added straight to the anchored position. OnDrag moves the content at once; Update
 * measures its velocity while the drag lasts and, once it has ended, spends that velocity or pulls
 * the content back. CalculateOffset gives the correction at the edges for all of them, and
 * SetContentPosition keeps an axis that may not scroll where it is.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask.h"

namespace mossle {

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The box around all four corners, so a rotated node gives a larger box than its rect. A null
// space leaves the corners in world coordinates.
Rect BoundsIn(const Node& node, const Node* space) {
    Vec2 corners[4];
    node.WorldCorners(corners);
    Affine toSpace = space ? space->WorldToLocal() : Affine{};
    Vec2 lo = toSpace.Apply(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = toSpace.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Pull past an edge, damped: the further out, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: in a view of 100, a pull of 100 past the
    // edge gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates e to the power of -x, the decay of a critically damped spring, so a long frame
    // still brings the value closer instead of making it swing.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides are true when the value rose past the target, and both false when it fell to or
    // past it. Either way it stops there, and the velocity comes out as 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

Node* ScrollView::View() const { return viewport ? viewport.get() : &node(); }

void ScrollView::EnsureMask() {
    Node* v = View();
    if (v && !v->GetComponent<RectMask2D>()) v->AddComponent<RectMask2D>();
}

void ScrollView::OnEnable() {
    // With neither reference set, View() would be this node and the mask would land on it, so that
    // case waits for Start.
    if (viewport || content) EnsureMask();
    velocity_ = {};
    dragging_ = false;
}

void ScrollView::Start() {
    EnsureMask();
    // Without this the first velocity measured in a drag could include the distance from the
    // origin to where the content began.
    if (content) previousPosition_ = content->anchoredPosition();
}

Rect ScrollView::ViewBounds() const { return BoundsIn(*View(), content ? content->parent() : nullptr); }

Rect ScrollView::ContentBounds() const {
    if (!content) return {};
    Rect b = BoundsIn(*content, content->parent());
    Rect view = ViewBounds();
    // A content smaller than the view sits in it by its pivot.
    Vec2 pivot = content->rectData().pivot;
    // Only the measured box grows, not the node. Content 120 high in a view of 200 with pivot.y 1
    // has its box extended 80 downwards, which keeps the content at the top.
    if (b.w < view.w) { float d = view.w - b.w; b.x -= d * pivot.x; b.w = view.w; }
    if (b.h < view.h) { float d = view.h - b.h; b.y -= d * pivot.y; b.h = view.h; }
    return b;
}

// The result is what must be added after a move by delta so that the content covers the view
// again. If both start at x = 0 and delta.x is 20, a gap of 20 opens on the left and offset.x is
// -20. ContentBounds is never smaller than the view, so one correction per axis is enough.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view = ViewBounds(), c = ContentBounds();
    Vec2 lo{c.x + delta.x, c.y + delta.y}, hi{c.x + c.w + delta.x, c.y + c.h + delta.y};
    if (horizontal) {
        if (lo.x > view.x) offset.x = view.x - lo.x;
        else if (hi.x < view.x + view.w) offset.x = view.x + view.w - hi.x;
    }
    if (vertical) {
        if (hi.y < view.y + view.h) offset.y = view.y + view.h - hi.y;
        else if (lo.y > view.y) offset.y = view.y - lo.y;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 p) {
    if (!content) return;
    Vec2 now = content->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    content->SetAnchoredPosition(p);
}

// Measured in the parent's space, which stays still while the content moves; in the content's own
// space the drag would chase itself.
Vec2 ScrollView::PointerLocal(Vec2 world) const {
    const Node* space = content ? content->parent() : View();
    return space->WorldToLocal().Apply(world);
}

void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = PointerLocal(e.pressWorldPosition);  // the content follows the finger from the press
    contentStart_ = content->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    // Worked out from the start of the drag rather than from the last frame, so the damping below
    // does not build up from one event to the next.
    Vec2 position = contentStart_ + (PointerLocal(e.worldPosition) - pointerStart_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The position is now on the edge, where clamped movement leaves it. Elastic movement gives
    // back a damped part of the pull: an offset of -100 in a view of 100 puts the content about
    // 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.w);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.h);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::Update() {
    if (!content) return;
    float dt = engine().time().unscaledDeltaTime;
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float target = At(position, axis) + At(offset, axis);
                At(position, axis) = SmoothDamp(At(position, axis), target, speed, elasticity, dt);
                At(velocity_, axis) = std::fabs(speed) < 1 ? 0 : speed;
                // Come to rest exactly on the edge rather than creeping towards it.
                if (At(velocity_, axis) == 0 && std::fabs(target - At(position, axis)) < 0.5f) At(position, axis) = target;
            } else if (inertia) {
                float& v = At(velocity_, axis);
                // decelerationRate is the share of the velocity left after one second, whatever
                // the frame rate: at 0.1, a velocity of 1000 falls to 100 in that time.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        // Inertia may have carried the content past an edge in this step, so clamped movement is
        // corrected before the position is written.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 fresh = (content->anchoredPosition() - previousPosition_) / dt;
        // The velocity follows the finger smoothly: a frame of 0.02 s takes a fifth of the fresh
        // value, and one of 0.1 s or more takes all of it. Holding still before letting go
        // therefore lets the speed die away.
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    previousPosition_ = content->anchoredPosition();
    // Comparing with the last reported position also catches moves made outside Update, such as
    // SetNormalizedPosition. The first pass only records the position and sends no event.
    if (!hasNotified_ || previousPosition_ != notifiedPosition_) {
        bool first = !hasNotified_;
        hasNotified_ = true;
        notifiedPosition_ = previousPosition_;
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content) return {};
    Rect view = ViewBounds(), c = ContentBounds();
    auto along = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // Content that fits has no range to divide by, so the answer is just 0 or 1. Otherwise a
        // view of 100 starting at 0 over content of 300 starting at -50 gives 50 / 200 = 0.25.
        if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {along(view.x, view.w, c.x, c.w), along(view.y, view.h, c.y, c.h)};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    if (!content) return;
    Rect view = ViewBounds(), c = ContentBounds();
    Vec2 position = content->anchoredPosition();
    // The reverse of normalizedPosition: 0.25 with those sizes wants the content to start at 0 -
    // 0.25 * 200 = -50, and the content moves by the difference. An axis on which it fits is left
    // alone.
    if (c.w > view.w) position.x += (view.x - p.x * (c.w - view.w)) - c.x;
    if (c.h > view.h) position.y += (view.y - p.y * (c.h - view.h)) - c.y;
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollView::ScrollToChild(const Node& child) {
    if (!content || !child.IsChildOf(content.get())) return;
    // The child's rect may be out of date until layout has run, for instance if it was added in
    // this frame.
    LayoutRebuilder::ForceRebuild(*content);
    Rect view = ViewBounds();
    Rect b = BoundsIn(child, content->parent());
    Vec2 delta{};
    if (b.x < view.x) delta.x = view.x - b.x;
    else if (b.x + b.w > view.x + view.w) delta.x = view.x + view.w - (b.x + b.w);
    // A child taller than the view is lined up by its top, so its beginning is what shows.
    if (b.y + b.h > view.y + view.h || b.h > view.h) delta.y = view.y + view.h - (b.y + b.h);
    else if (b.y < view.y) delta.y = view.y - b.y;
    // Bringing a child near the end fully into view could pull the content's edge inside the view,
    // so the move is cut back to the limits.
    if (movementType != MovementType::Unrestricted) delta += CalculateOffset(delta);
    velocity_ = {};
    SetContentPosition(content->anchoredPosition() + delta);
}

}  // namespace mossle
