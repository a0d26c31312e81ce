#pragma once
// Authored layout of the bee spawner on the main screen (read from the scene settings): the anchors the
// flying bees hover about and the path of the acorn-carrying bee, in the spawner's local space.

#include <vector>

namespace mossle {

struct BeeSpawnerPoint {
    float x = 0;
    float y = 0;

    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct BeeSpawnerControllerSettings {
    // World units per local unit of the spawner, which stands at the world's origin. Hovering wanders up
    // to one local unit from its anchor and the acorn bee flies 0.5 local units a second, so this sets
    // how far bees drift and how slowly the acorn bee crosses the window.
    float scale = 0.35f;
    std::vector<BeeSpawnerPoint> beePositions;         // at least 3 slots x maxBee of them
    std::vector<BeeSpawnerPoint> beeWithOakMovePaths;  // the acorn bee's path, at least two points

    // How far a hovering bee may stray from its anchor, and the acorn bee's path below its points, in
    // local units; the content check keeps both on screen.
    static constexpr float kHoverReach = 1.0f;
    static constexpr float kPathDrop = 1.0f;

    template <class V>
    void Visit(V& v) {
        v("scale", scale);
        v("beePositions", beePositions);
        v("beeWithOakMovePaths", beeWithOakMovePaths);
    }
};

}  // namespace mossle
