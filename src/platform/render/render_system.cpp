/*
 * Each frame is built in two passes per layer: Collect walks the node tree and gathers graphics
 * with their world matrix, alpha and clip, then BuildList sorts those items and has each one draw
 * itself into list_. The pixels are made later, when framebuffer() finds that framesDrawn_ has
 * moved on since it last rasterised. Captures copy rows out of that cached picture, so
 * CaptureLastFrame alone shows the last built list, while CaptureRegion rebuilds it first.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render/graphic.h"
#include "platform/render/rasterizer.h"
#include "platform/render/sorted_graphic.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"

namespace mossle {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { items_.reserve(512); }

void RenderSystem::Run(Engine&) {
    if (enabled_) RenderNow();
}

Affine RenderSystem::WorldToPixels() const {
    Camera fallback;
    const Camera* cam = engine_.TryGet<Camera>();
    if (!cam) cam = &fallback;
    float k = cam->unitToScreenMultiplier();
    float w = static_cast<float>(cam->screenWidth()), h = static_cast<float>(cam->screenHeight());
    // The camera's position lands at the middle of the screen, and the negative scale flips y.
    // With k = 100, width 540 and camera x = 1, world x = 1 gives 100 + 270 - 100 = 270.
    return {k, 0, 0, -k, w * 0.5f - cam->position.x * k, h * 0.5f + cam->position.y * k};
}

void RenderSystem::RenderNow() {
    BuildList();
    ++framesDrawn_;
    // The first frame's pictures are made at their size on the sprites' workers meanwhile; once they
    // are, the list is built again from them.
    if (auto* sprites = engine_.TryGet<SpriteLibrary>(); sprites && sprites->FrameBuilt()) BuildList();
}

void RenderSystem::BuildList() {
    int w = 540, h = 960;
    if (auto* cam = engine_.TryGet<Camera>()) { w = cam->screenWidth(); h = cam->screenHeight(); }
    w = std::max(1, w);
    h = std::max(1, h);
    list_.Reset(w, h);
    // Must precede Collect, which asks the list for the pixel bounds of masks.
    list_.SetView(WorldToPixels());
    list_.clearColor = clearColor;
    PixelRect screen{0, 0, w, h};
    for (int i = 0; i < kLayerCount; ++i) {
        Node& root = engine_.layer(static_cast<Layer>(i));
        if (!root.activeSelf()) continue;
        items_.clear();
        Collect(root, Affine{}, screen);
        // Stability keeps tree order among equal orders. Plain graphics count as 0, so a negative
        // sortingOrder goes beneath them; sorting per layer means no order can cross layers.
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
        for (Item& item : items_) {
            list_.PushClip(item.clip);
            item.graphic->Draw(list_, item.world, item.alpha);
            list_.PopClip();
        }
    }
    items_.clear();
}

const Texture& RenderSystem::framebuffer() const {
    // The mark starts at -1, so the first call rasterises even before any frame is drawn.
    if (rasterisedFrame_ != framesDrawn_) {
        Rasterize(list_, framebuffer_);
        rasterisedFrame_ = framesDrawn_;
    }
    return framebuffer_;
}

void RenderSystem::Collect(Node& node, const Affine& parentWorld, PixelRect clip) {
    if (!node.activeSelf() || node.IsDestroying()) return;
    Affine world = parentWorld * node.LocalMatrix();
    // Masks are applied in a pass of their own so that they also clip this node's graphics,
    // whatever the component order. The clip is passed by value, so siblings are unaffected.
    for (auto& comp : node.components()) {
        if (!comp->enabled()) continue;
        if (auto* mask = dynamic_cast<RectMask2D*>(comp.get()); mask && node.hasRect())
            clip = clip.Intersect(list_.PixelBounds(world, node.LocalRect()));
    }
    if (clip.empty()) return;  // fully masked: nothing below can show
    bool groupsKnown = false;
    float alpha = 1;
    for (auto& comp : node.components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->enabled()) continue;
        // Looked up at most once per node, and only if it has an enabled graphic.
        if (!groupsKnown) { alpha = CanvasGroup::For(node).alpha; groupsKnown = true; }
        auto* sorted = dynamic_cast<SortedGraphic*>(g);
        items_.push_back({g, world, alpha, clip, sorted ? sorted->sortingOrder : 0});
    }
    for (auto& child : node.children()) Collect(*child, world, clip);
}

Texture RenderSystem::CaptureLastFrame(Rect region) const {
    const Texture& fb = framebuffer();
    // Screen pixels run up from the bottom row; framebuffer rows run down from the top.
    int x0 = std::max(0, static_cast<int>(std::floor(region.x)));
    int x1 = std::min(fb.width, static_cast<int>(std::ceil(region.x + region.w)));
    // The region's upper edge becomes the smaller row: at height 960, y = 100 and h = 50 give rows
    // 810 to 859. Rounding outwards keeps partly covered pixels.
    int top = std::max(0, static_cast<int>(std::floor(fb.height - (region.y + region.h))));
    int bottom = std::min(fb.height, static_cast<int>(std::ceil(fb.height - region.y)));
    if (x1 <= x0 || bottom <= top) return {};
    Texture out(x1 - x0, bottom - top);
    for (int y = top; y < bottom; ++y)
        std::copy_n(fb.Pixel(x0, y), static_cast<size_t>(out.width) * 4, out.Pixel(0, y - top));
    return out;
}

Texture RenderSystem::CaptureRegion(Rect region) {
    RenderNow();
    return CaptureLastFrame(region);
}

}  // namespace mossle
