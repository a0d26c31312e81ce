#pragma once
// A headless screen with a finger: the engine, a 540 x 960 camera, input and the event system, and
// helpers that press, move and release in screen pixels and step frames like a player would.

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input/event_system.h"
#include "platform/input/input.h"
#include "platform/node.h"
#include "platform/ui/image.h"

namespace mossle::testing {

struct Finger {
    Engine engine;
    Camera& camera = engine.Add<Camera>(540, 960);
    Input& input = engine.Add<Input>();
    EventSystem& events = engine.Add<EventSystem>(engine);

    void Frame() { engine.Tick(1.0f / 60); }
    Vec2 ScreenOf(const Node& n) const { return camera.WorldToScreenPoint(n.position().xy()); }
    // Canvas units around the canvas centre to screen pixels.
    Vec2 ScreenOfCanvas(Vec2 canvas) const { return camera.WorldToScreenPoint(canvas * kCanvasToWorld); }

    void Tap(Vec2 screen) {
        input.FeedPointerDown(screen);
        input.FeedPointerUp(screen);
        Frame();
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        input.FeedPointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.FeedPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Frame();
        }
        input.FeedPointerUp(to);
        Frame();
    }

    // A UI panel with an image that takes raycasts.
    Node& Panel(Node& parent, std::string name, Vec2 size, Vec2 at = {0, 0}) {
        Node& n = parent.CreateUiChild(std::move(name), size);
        n.SetAnchoredPosition(at);
        n.AddComponent<Image>();
        return n;
    }
};

// Writes down the pointer handlers it receives.
struct PointerLog : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool drags = true;
    bool WantsPointer() const override { return true; }
    bool WantsDrag() const override { return drags; }
    void Note(const char* what) { log->push_back(name + ":" + what); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData& e) override { Note(e.cancelled ? "up(cancelled)" : "up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData& e) override { Note(e.cancelled ? "end(cancelled)" : "end"); }
};

}  // namespace mossle::testing
