/*
 * Feeds the frame's pointer events from Input through one press at a time. Press raycasts once and
 * stores the press and drag handlers; Move and Release work with those stored handlers, and
 * Release raycasts again only to decide on a click. The handlers are checked before each call,
 * since an earlier callback may have disabled or destroyed them.
 */
#include "platform/input/event_system.h"

#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/input/input.h"
#include "platform/node.h"

namespace mossle {

namespace {
constexpr float kDragThresholdAt960 = 10.0f;

bool Usable(const Ref<Behaviour>& r) { return r && r->isActiveAndEnabled(); }
}  // namespace

float EventSystem::DragThresholdPixels() const {
    int height = 960;
    if (auto* cam = engine_.TryGet<Camera>()) height = cam->screenHeight();
    // A view 1920 pixels tall gives 10 * 1920 / 960 = 20 pixels; with no camera the height stays
    // 960 and the result is 10.
    return kDragThresholdAt960 * static_cast<float>(height) / 960.0f;
}

Behaviour* EventSystem::FindHandler(Node* node, bool forDrag) {
    for (Node* n = node; n; n = n->parent()) {
        for (auto& c : n->components()) {
            Behaviour* b = c.get();
            if (!b->isActiveAndEnabled()) continue;
            if (forDrag ? b->WantsDrag() : b->WantsPointer()) return b;
        }
    }
    return nullptr;
}

Node* EventSystem::TopHit(Vec2 screen) const {
    std::vector<RaycastHit> hits = raycast::All(engine_, screen);
    return hits.empty() ? nullptr : hits.front().node;
}

void EventSystem::Run(Engine& engine) {
    auto* input = engine.TryGet<Input>();
    if (!input) return;
    input->BeginFrame(engine.time().frameCount);
    // A copy: handlers may feed more input, which waits for the next frame.
    std::vector<PointerEvent> events = input->pointerEvents();
    for (const PointerEvent& e : events) Handle(e);
}

void EventSystem::Handle(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEventKind::Down: Press(e.position); break;
        case PointerEventKind::Move: if (pressed_) Move(e.position); break;
        case PointerEventKind::Up: if (pressed_) Release(e.position); break;
        // Passing lastScreen_ instead of the event's position keeps Release from making a final
        // Move, so a cancel can't start a drag.
        case PointerEventKind::Cancel: if (pressed_) Release(lastScreen_, true); break;
    }
}

PointerEventData EventSystem::MakeData(Vec2 screen) {
    PointerEventData d;
    d.screenPosition = screen;
    d.worldPosition = raycast::ScreenToWorld(engine_, screen);
    d.pressScreenPosition = pressScreen_;
    d.pressWorldPosition = raycast::ScreenToWorld(engine_, pressScreen_);
    d.screenDelta = screen - lastScreen_;
    // Both points go through the camera as it is now, so camera motion since the last event adds
    // nothing to the delta.
    d.worldDelta = d.worldPosition - raycast::ScreenToWorld(engine_, lastScreen_);
    d.dragging = dragging_;
    d.pressNode = pressNode_.get();
    return d;
}

void EventSystem::Press(Vec2 screen) {
    if (pressed_) Release(lastScreen_);
    pressed_ = true;
    dragging_ = false;
    pressScreen_ = lastScreen_ = screen;
    Node* hit = TopHit(screen);
    pressNode_ = Ref<Node>(hit);
    pressHandler_ = Ref<Behaviour>(FindHandler(hit, false));
    dragHandler_ = Ref<Behaviour>(FindHandler(hit, true));
    if (Usable(pressHandler_)) pressHandler_->OnPointerDown(MakeData(screen));
}

void EventSystem::Move(Vec2 screen) {
    // With no usable drag handler dragging_ stays false however far the pointer goes, so a release
    // back on the press handler still clicks.
    if (!dragging_ && Vec2::Distance(screen, pressScreen_) > DragThresholdPixels() && Usable(dragHandler_)) {
        dragging_ = true;
        PointerEventData d = MakeData(screen);
        dragHandler_->OnBeginDrag(d);
        // A drag taken by another handler (a list around a button) ends the press on the first.
        if (pressHandler_ != dragHandler_) {
            if (Usable(pressHandler_)) pressHandler_->OnPointerUp(d);
            pressHandler_.reset();
        }
    }
    // The move that begins a drag also reaches OnDrag, with the same delta as OnBeginDrag, because
    // lastScreen_ advances only afterwards.
    if (dragging_ && Usable(dragHandler_)) dragHandler_->OnDrag(MakeData(screen));
    lastScreen_ = screen;
}

void EventSystem::Release(Vec2 screen, bool cancelled) {
    // A release at a new place counts as a move first: down at x 100 and up at x 150 in a
    // 960-pixel view begins and ends a drag, with no click. The data made next therefore has zero
    // deltas.
    if (screen != lastScreen_) Move(screen);
    PointerEventData d = MakeData(screen);
    d.cancelled = cancelled;
    bool dragged = dragging_;
    if (dragged && Usable(dragHandler_)) dragHandler_->OnEndDrag(d);
    dragging_ = false;
    d.dragging = false;
    Ref<Behaviour> press = pressHandler_;
    if (Usable(press)) press->OnPointerUp(d);
    if (!dragged && !cancelled && Usable(press) && FindHandler(TopHit(screen), false) == press.get())
        press->OnPointerClick(d);
    pressed_ = false;
    pressNode_.reset();
    pressHandler_.reset();
    dragHandler_.reset();
}

}  // namespace mossle
