#pragma once
// ScrollView: a content node dragged inside a viewport that clips it (the album, the dex, the hive).
//
// Rules: the viewport (the scroll view's own node unless set) clips through a RectMask2D, added if it
// has none. Dragging moves the content's anchored position along the enabled axes, with the pull past
// the edges damped (Elastic) or stopped (Clamped). After the finger lifts, the content keeps its speed
// and slows down (inertia), and an elastic content springs back into place within about `elasticity`
// seconds. Motion runs on unscaled time, in Update. The content is expected to be a child of the
// viewport (positions are taken in the content's parent space). A tap on the viewport stops the motion.
// normalizedPosition is 0 at the left / bottom and 1 at the right / top; onValueChanged runs in the
// frames in which the content moved. Buttons inside the content get taps; drags go to the scroll view.

#include "platform/object.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ui/ui_event.h"

namespace mossle {

class Node;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Behaviour {
public:
    Ref<Node> content;
    Ref<Node> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // Scrolls, within the content's bounds, the least needed to show the whole child (its top first
    // when it is taller than the view).
    void ScrollToChild(const Node& child);

    bool WantsPointer() const override { return true; }
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    Node* View() const;
    void EnsureMask();
    // Bounds of the view and the content in the content's parent space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content must move (after moving by delta) to cover the view again.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    Vec2 PointerLocal(Vec2 world) const;

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 velocity_{};
    Vec2 previousPosition_{};
    Vec2 notifiedPosition_{};
    bool hasNotified_ = false;
};

}  // namespace mossle
