#pragma once
// RenderSystem: turns the whole game into one draw list each frame. The window hands the list to the
// GPU; everything that needs the picture in memory (headless runs, tests, screenshots, photos, windows
// without a GPU) asks for the framebuffer, which the software rasterizer draws from the same list, so
// every path shows the same frame.
//
// Rules: runs in Phase::Render, after every update and destroy of the frame. It walks the layers in
// order (World, Canvas, Popups, Effects, Overlay) and each layer in tree order (a parent before its
// children, a later sibling on top), drawing every enabled Graphic of every active node with the alpha
// of its CanvasGroups, clipped by the RectMask2Ds above it; within a layer SortedGraphics are ordered by
// their sortingOrder. World units map to pixels through the engine's Camera (a default 540 x 960 one
// when there is none); the list follows the camera's screen size. Graphics' Draw must not change the
// tree. The framebuffer is rasterised only when asked for, at most once per list. Captures read screen
// pixels with the origin at the lower-left, like the camera.

#include <vector>

#include "platform/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace mossle {

class Graphic;
class Node;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);

    Phase phase() const override { return Phase::Render; }
    void Run(Engine& engine) override;

    // While disabled, frames are not drawn (headless runs draw only when a picture is asked for).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    Color clearColor{0.96f, 0.93f, 0.86f, 1};

    // Builds the draw list of the current state of the tree now, whatever the enabled flag.
    void RenderNow();
    // The last finished frame as a draw list (target pixels of the camera's screen, y down).
    const DrawList& drawList() const { return list_; }
    // The last finished frame in memory (RGBA, rows top to bottom), rasterised from the list on demand.
    const Texture& framebuffer() const;
    int framesDrawn() const { return framesDrawn_; }

    // A copy of a region (screen pixels, origin lower-left) of the last finished frame. The region is
    // cut to the screen; an empty texture when nothing of it is on screen.
    Texture CaptureLastFrame(Rect screenRegion) const;
    // Draws a fresh frame, then captures the region.
    Texture CaptureRegion(Rect screenRegion);

    // World units to framebuffer pixels (y down) for the current camera.
    Affine WorldToPixels() const;

private:
    struct Item {
        Graphic* graphic;
        Affine world;
        float alpha;
        PixelRect clip;
        int order;
    };
    void BuildList();
    void Collect(Node& node, const Affine& parentWorld, PixelRect clip);

    Engine& engine_;
    bool enabled_ = true;
    DrawList list_;
    mutable Texture framebuffer_;
    mutable int rasterisedFrame_ = -1;  // framesDrawn_ when framebuffer_ was last drawn
    std::vector<Item> items_;  // reused frame after frame
    int framesDrawn_ = 0;
};

}  // namespace mossle
