#pragma once
// SwipeDetection: turns quick strokes of the finger over a popup's area into swipe events (the paging
// popups turn their pages with it).
//
// Rules: put it on the UI node whose rect is the area. A stroke starts when the primary pointer goes
// down inside that rect (a press outside starts none) and ends when the pointer is released, wherever.
// On release, with d = release − start in screen pixels and t the stroke's duration (real time), each
// test below runs in this order and every one that passes fires its action, so a short diagonal stroke
// can fire two:
//   up:    |dx| < comfortZoneVerticalSwipe,   t < maxSwipeTime, |d| > minSwipeDistance, dy > 0
//   down:  the same with dy < 0
//   left:  |dy| < comfortZoneHorizontalSwipe, t < maxSwipeTime, |d| > minSwipeDistance, dx < 0
//   right: the same with dx > 0
// The actions are bound to the popup that set them (platform/callback.h). Checked in Update, so a
// hidden popup hears no swipes. Main thread.

#include "platform/behaviour.h"
#include "platform/callback.h"
#include "platform/math.h"

namespace mossle {

class SwipeDetection final : public Behaviour {
public:
    float minSwipeDistance = 14;             // screen pixels
    float comfortZoneVerticalSwipe = 500;    // largest sideways drift of an up or down swipe
    float comfortZoneHorizontalSwipe = 500;  // largest vertical drift of a left or right swipe
    float maxSwipeTime = 1;                  // seconds

    Action<> OnSwipeUp, OnSwipeDown, OnSwipeLeft, OnSwipeRight;

    bool touching() const { return touching_; }

    void Update() override;
    void OnDisable() override { touching_ = false; }

private:
    bool ContainsScreenPoint(Vec2 screen) const;
    void EndStroke(Vec2 releasePosition);

    Vec2 startPosition_{};
    double startTime_ = 0;
    bool touching_ = false;
};

}  // namespace mossle
