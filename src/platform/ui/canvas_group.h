#pragma once
// CanvasGroup: alpha and interaction switches for a node and everything below it.
//
// Rules: the drawn alpha of a graphic is its colour's alpha times the alpha of every CanvasGroup on its
// node and its ancestors (up to one with ignoreParentGroups). A graphic is a raycast target only when no
// enclosing group has blocksRaycasts off; widgets are interactable only when no enclosing group has
// interactable off. A full-screen image under a group that blocks raycasts masks everything beneath it.

#include "platform/behaviour.h"

namespace mossle {

class Node;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups enclosing a node (the node's own group included).
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined For(const Node& node);
};

}  // namespace mossle
