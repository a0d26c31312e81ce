/*
 * Follows one press at a time across frames and judges it on release. Update opens a stroke when
 * the press lies in the node's rect, drops it on a cancel, and otherwise passes the release point
 * to EndStroke, which measures the stroke and runs the matching actions. touching_ carries the
 * state from frame to frame.
 */
#include "kit/swipe_detection.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/node.h"

namespace mossle {

bool SwipeDetection::ContainsScreenPoint(Vec2 screen) const {
    auto* camera = engine().TryGet<Camera>();
    if (!camera || !node().hasRect()) return false;
    Affine toWorld = node().LocalToWorld();
    // A zero determinant has no inverse, and the line below needs one to bring the point into the
    // node's own space.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;  // scaled to nothing
    return node().LocalRect().Contains(toWorld.Inverse().Apply(camera->ScreenToWorldPoint(screen)));
}

void SwipeDetection::Update() {
    auto* input = engine().TryGet<Input>();
    if (!input) return;
    const double now = engine().time().realtimeSinceStartup;
    if (!touching_ && input->pointerDown()) {
        // Where the press happened: the first press of the frame's events.
        Vec2 at = input->pointerPosition();
        for (auto& e : input->pointerEvents())
            if (e.kind == PointerEventKind::Down) {
                at = e.position;
                break;
            }
        if (ContainsScreenPoint(at)) {
            touching_ = true;
            startPosition_ = at;
            startTime_ = now;
        }
    }
    // Tested before the release, so a cancel and a release in one frame fire no swipe.
    if (touching_ && input->pointerCancelled()) touching_ = false;  // the window was hidden: no stroke
    // Not an else branch: a press and a release within one frame open and end the stroke in this
    // same call.
    if (touching_ && input->pointerUp()) {
        Vec2 at = input->pointerPosition();
        // With no break here the last release of the frame counts, unlike the press above.
        for (auto& e : input->pointerEvents())
            if (e.kind == PointerEventKind::Up) at = e.position;
        EndStroke(at);
    }
}

void SwipeDetection::EndStroke(Vec2 releasePosition) {
    touching_ = false;
    const Vec2 d = releasePosition - startPosition_;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const double t = engine().time().realtimeSinceStartup - startTime_;
    // With the default limits, d = (30, 20) in 0.2 s has a length of about 36 and both drifts
    // under 500, so up runs and then right.
    const bool quickAndLong = t < maxSwipeTime && length > minSwipeDistance;
    // Copies: an action may change or clear the fields (a page turn that closes the popup).
    Action<> up = OnSwipeUp, down = OnSwipeDown, left = OnSwipeLeft, right = OnSwipeRight;
    if (quickAndLong && std::fabs(d.x) < comfortZoneVerticalSwipe && d.y > 0) up();
    if (quickAndLong && std::fabs(d.x) < comfortZoneVerticalSwipe && d.y < 0) down();
    if (quickAndLong && std::fabs(d.y) < comfortZoneHorizontalSwipe && d.x < 0) left();
    if (quickAndLong && std::fabs(d.y) < comfortZoneHorizontalSwipe && d.x > 0) right();
}

}  // namespace mossle
