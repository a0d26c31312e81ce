#pragma once
// What a pointer handler is told. Positions are in screen pixels and in world units; the event system
// fills both so handlers need not convert.

#include "platform/math.h"

namespace mossle {

class Node;

struct PointerEventData {
    Vec2 screenPosition;       // pixels, origin at the lower-left of the game view
    Vec2 worldPosition;        // world units
    Vec2 pressScreenPosition;  // where the press began
    Vec2 pressWorldPosition;
    Vec2 screenDelta;          // movement since the last pointer event, pixels
    Vec2 worldDelta;           // same, world units
    bool dragging = false;
    bool cancelled = false;     // the press ended without a release (the window was hidden): no tap
    Node* pressNode = nullptr;  // the node that received the press (valid during the callback only)
};

}  // namespace mossle
