#pragma once
// Raycasts of a screen point: what the finger touches, topmost first.
//
// Rules: the interface comes first, layer by layer (Overlay, Effects, Popups, Canvas), each layer in
// reverse drawing order (a later sibling and a child above its parent; a SortedGraphic by its sorting
// order). A graphic is hit when it is enabled with raycastTarget set, its node is active, its enclosing
// CanvasGroups block raycasts, no RectMask2D above it hides the point, and the point lies inside its
// rect under the node's full transform (rotation and scale included; a node scaled to nothing is never
// hit). Then come the world's colliders: enabled trigger areas on active nodes of the World layer, the
// highest hitOrder first and, within one order, in reverse tree order. World sprites are drawn, not hit: world objects take taps through their areas.
// Hits hold raw pointers, valid during the frame in which the raycast ran.

#include <vector>

#include "platform/math.h"

namespace mossle {

class Engine;
class Graphic;
class Node;
class TriggerArea;

struct RaycastHit {
    Node* node = nullptr;
    Graphic* graphic = nullptr;    // set for interface hits
    TriggerArea* area = nullptr;   // set for world hits
    Vec2 worldPoint;
    bool isUI() const { return graphic != nullptr; }
};

namespace raycast {
// Screen pixels (origin lower-left) to world units through the engine's camera (or the default view).
Vec2 ScreenToWorld(const Engine& engine, Vec2 screen);
std::vector<RaycastHit> UI(const Engine& engine, Vec2 screen);
std::vector<RaycastHit> World(const Engine& engine, Vec2 screen);
std::vector<RaycastHit> All(const Engine& engine, Vec2 screen);
}  // namespace raycast

}  // namespace mossle
