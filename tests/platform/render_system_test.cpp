/*
 * Draws small scenes on a headless screen and reads pixels back, checking where canvas rectangles
 * land, what covers what, how masks, alpha and switched-off parts affect the picture, and what
 * screen captures hold. Block hangs a plain coloured image under a node or a layer, Screen draws
 * on demand, and the tests count pixels or read single points in canvas units. A change to a node
 * or image shows only after another draw, so tests that alter the scene draw again before reading.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_view.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "render_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Position and size are in canvas units, four to a pixel. The image comes back by reference so
// that a test can recolour it, disable it or reach its node.
Image& Block(Node& parent, const char* name, Vec2 pos, Vec2 size, Color c) {
    Node& n = parent.CreateUiChild(name, size);
    n.SetAnchoredPosition(pos);
    auto& img = n.AddComponent<Image>();
    img.color = c;
    return img;
}
Image& Block(Screen& s, Layer l, const char* name, Vec2 pos, Vec2 size, Color c) {
    return Block(s.engine.layer(l), name, pos, size, c);
}
}  // namespace

TEST(RenderSystem, CanvasBlockLandsWhereTheCameraPutsIt) {
    Screen s;
    Block(s, Layer::Canvas, "b", {200, 400}, {400, 400}, {1, 0, 0});  // 100 x 100 px around (194, 156)
    const Texture& fb = s.Draw();
    EXPECT_EQ(Count(fb, kRed), 100 * 100);
    // The block spans x 144 to 243 and y 106 to 205. The three reads are its top left pixel, its
    // bottom right pixel and the first column past its right edge.
    EXPECT_EQ(At(fb, 144 + 50 - 50, 256 - 100 - 50), kRed);
    EXPECT_EQ(At(fb, 144 + 50 + 49, 256 - 100 + 49), kRed);
    EXPECT_EQ(At(fb, 144 + 50 + 50, 256 - 100), kWhite);
}

TEST(RenderSystem, LayersThenTreeOrderLaterSiblingOnTop) {
    Screen s;
    // Made in reverse order of drawing: the overlay first, the world last.
    Block(s, Layer::Overlay, "overlay", {0, 0}, {40, 40}, {0, 0, 1});
    Block(s, Layer::Canvas, "first", {0, 0}, {200, 200}, {1, 0, 0});
    Block(s, Layer::Canvas, "second", {0, 0}, {120, 120}, {0, 1, 0});
    Node& cat = s.engine.CreateNode(Layer::World, "cat");
    cat.AddComponent<SpriteView>(SolidSprite(100, 100, {0, 0, 0, 255}, 10));  // 10 world units: the whole screen
    s.Draw();
    // Half widths from the centre are 20, 60 and 100 canvas units, so each read one step further
    // out leaves the top block and meets the next one below.
    EXPECT_EQ(s.AtCanvas(0, 0), kBlue);
    EXPECT_EQ(s.AtCanvas(40, 0), kGreen);
    EXPECT_EQ(s.AtCanvas(80, 0), kRed);
    EXPECT_EQ(s.AtCanvas(300, 0), (Rgba{0, 0, 0, 255}));

    // Moving "first" after "second" lifts it on top.
    s.engine.Find("first")->SetAsLastSibling();
    s.Draw();
    EXPECT_EQ(s.AtCanvas(40, 0), kRed);
}

TEST(RenderSystem, SortingOrderLiftsWorldSpritesAboveLaterSiblings) {
    Screen s;
    Node& front = s.engine.CreateNode(Layer::World, "front");
    // Both sprites are one world unit wide at the same spot. By tree order alone the later blue
    // one would cover the red.
    front.AddComponent<SpriteView>(SolidSprite(10, 10, kRed, 10)).sortingOrder = 5;
    Node& back = s.engine.CreateNode(Layer::World, "back");
    back.AddComponent<SpriteView>(SolidSprite(10, 10, kBlue, 10));
    s.Draw();
    EXPECT_EQ(s.AtCanvas(0, 0), kRed);
}

TEST(RenderSystem, HiddenNodesDisabledGraphicsAndGroupAlpha) {
    Screen s;
    Node& panel = s.engine.CreateNode(Layer::Canvas, "panel");
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    Block(panel, "inside", {0, 0}, {100, 100}, {1, 0, 0});
    Block(s, Layer::Canvas, "hidden", {200, 0}, {100, 100}, {0, 0, 1}).node().SetActive(false);
    Block(s, Layer::Canvas, "disabled", {-200, 0}, {100, 100}, {0, 0, 1}).SetEnabled(false);
    s.Draw();
    // The alpha sits on the panel, not on the image, so it has to pass down to the child. Half red
    // over white leaves green at 127.5, hence the tolerance of one.
    Rgba half = s.AtCanvas(0, 0);
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 128, 1);
    EXPECT_EQ(s.AtCanvas(200, 0), kWhite);
    EXPECT_EQ(s.AtCanvas(-200, 0), kWhite);
}

TEST(RenderSystem, RectMaskClipsDescendantsAndNests) {
    Screen s;
    Node& viewport = s.engine.CreateNode(Layer::Canvas, "viewport");
    viewport.SetSizeDelta({400, 400});
    viewport.AddComponent<RectMask2D>();
    Node& inner = viewport.CreateUiChild("inner", {200, 200});
    inner.SetAnchoredPosition({200, 0});  // half outside the viewport
    inner.AddComponent<RectMask2D>();
    Block(inner, "content", {0, 0}, {1000, 1000}, {1, 0, 0});
    const Texture& fb = s.Draw();
    // In canvas units inner spans x 100 to 300 and the viewport ends at 200, so 100 units or 25 px
    // of width remain. The content is larger than both, so only the masks shape the result.
    EXPECT_EQ(Count(fb, kRed), 25 * 50);  // inner is 50 x 50 px, half of it inside the viewport
    EXPECT_EQ(s.AtCanvas(150, 0), kRed);
    EXPECT_EQ(s.AtCanvas(250, 0), kWhite);

    viewport.GetComponent<RectMask2D>()->SetEnabled(false);
    s.Draw();
    // With the outer mask off, inner still clips by itself and shows its full 50 x 50 px.
    EXPECT_EQ(Count(fb, kRed), 50 * 50);
}

TEST(RenderSystem, DisabledSystemKeepsTheLastFrameUntilAskedToDraw) {
    Screen s;
    Image& img = Block(s, Layer::Canvas, "b", {0, 0}, {100, 100}, {1, 0, 0});
    s.engine.Tick(1 / 60.0f);
    EXPECT_EQ(s.render.framesDrawn(), 1);
    s.render.SetEnabled(false);
    img.color = {0, 0, 1};
    s.engine.Tick(1 / 60.0f);
    // The tick passes without a draw, so the new blue is not on the screen yet; RenderNow draws
    // even while the system is disabled.
    EXPECT_EQ(s.render.framesDrawn(), 1);
    EXPECT_EQ(s.AtCanvas(0, 0), kRed);
    s.render.RenderNow();
    EXPECT_EQ(s.AtCanvas(0, 0), kBlue);
}

TEST(ScreenCapture, RegionEqualsTheFramebufferCrop) {
    Screen s;
    Block(s, Layer::Canvas, "r", {-100, 100}, {200, 200}, {1, 0, 0});
    Block(s, Layer::Canvas, "g", {100, -100}, {200, 200}, {0, 1, 0});
    const Texture& fb = s.Draw();
    // Screen pixels run up from the bottom: this region is rows 200..279 of the framebuffer.
    Texture shot = s.render.CaptureLastFrame({100, 232, 60, 80});
    ASSERT_EQ(shot.width, 60);
    ASSERT_EQ(shot.height, 80);
    // Region y counts from the bottom and texture rows from the top: 512 - 232 - 80 = 200 is the
    // first row. The region holds white, red and green parts, so a shifted or flipped copy would
    // not match.
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) ASSERT_EQ(At(shot, x, y), At(fb, 100 + x, 200 + y)) << x << "," << y;

    // Regions are cut to the screen; wholly outside gives nothing.
    EXPECT_EQ(s.render.CaptureLastFrame({-10, -10, 20, 30}).width, 10);
    EXPECT_EQ(s.render.CaptureLastFrame({-10, -10, 20, 30}).height, 20);
    EXPECT_EQ(s.render.CaptureLastFrame({400, 0, 10, 10}).width, 0);
}

TEST(ScreenCapture, CaptureRegionDrawsTheCurrentState) {
    Screen s;
    s.render.SetEnabled(false);
    Block(s, Layer::Canvas, "b", {0, 0}, {2048, 2048}, {0, 0, 1});
    // Nothing has been drawn before this call, so the blue can come only from a draw made by the
    // capture itself.
    Texture shot = s.render.CaptureRegion({0, 0, 288, 512});
    EXPECT_EQ(Count(shot, kBlue), 288 * 512);
}
