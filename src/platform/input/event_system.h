#pragma once
// EventSystem: turns the primary pointer into calls of the behaviours' pointer handlers.
//
// Rules: runs in Phase::Input, after Input has made the fed events this frame's, and handles them in
// order. A press raycasts the screen point (raycast.h); the topmost hit is the target, even when nothing
// on it handles pointers (so a full-screen panel masks what lies under it). The press handler is the
// nearest active, enabled behaviour with WantsPointer() on the hit node or its ancestors; the drag
// handler the nearest with WantsDrag(). Down goes to the press handler. Once the pointer has moved more
// than the drag threshold from the press (10 px of a 960-px-tall view, scaled with the screen height),
// the drag begins: BeginDrag, then Drag on every move, to the drag handler; if that is not the press
// handler, the press handler gets Up at once. On release: EndDrag (if dragging), Up, and Click when no
// drag began and the release falls on the same press handler. A cancelled press (Input's Cancel) gets
// EndDrag and Up where the pointer last was, with `cancelled` set, and never a Click. Handlers may
// create, move or destroy anything; a handler destroyed or disabled meanwhile is skipped.

#include <vector>

#include "platform/engine.h"
#include "platform/input/raycast.h"
#include "platform/object.h"
#include "platform/pointer_event.h"

namespace mossle {

class Behaviour;
class Input;
struct PointerEvent;

class EventSystem : public EngineSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    Phase phase() const override { return Phase::Input; }
    void Run(Engine& engine) override;

    // Everything under a screen point, topmost first; the interface alone; whether interface is there.
    std::vector<RaycastHit> RaycastAll(Vec2 screenPoint) const { return raycast::All(engine_, screenPoint); }
    std::vector<RaycastHit> RaycastUI(Vec2 screenPoint) const { return raycast::UI(engine_, screenPoint); }
    bool IsPointerOverUI(Vec2 screenPoint) const { return !RaycastUI(screenPoint).empty(); }

    float DragThresholdPixels() const;
    bool isPressed() const { return pressed_; }
    bool isDragging() const { return dragging_; }
    Behaviour* pressHandler() const { return pressHandler_.get(); }

    // The nearest active, enabled behaviour on `node` or above that wants the pointer (or drags).
    static Behaviour* FindHandler(Node* node, bool forDrag);

private:
    void Handle(const PointerEvent& e);
    void Press(Vec2 screen);
    void Move(Vec2 screen);
    void Release(Vec2 screen, bool cancelled = false);
    PointerEventData MakeData(Vec2 screen);
    Node* TopHit(Vec2 screen) const;

    Engine& engine_;
    bool pressed_ = false;
    bool dragging_ = false;
    Ref<Node> pressNode_;
    Ref<Behaviour> pressHandler_;
    Ref<Behaviour> dragHandler_;
    Vec2 pressScreen_{}, lastScreen_{};
};

}  // namespace mossle
