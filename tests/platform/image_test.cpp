/*
 * Draws images into a small screen and judges them by their pixels, then checks the sprite library
 * that builds shapes from names. The image tests place one 400-unit image at the centre, set its
 * fields, draw, and both count coloured pixels and probe single canvas points. The library tests
 * compare textures and log lines instead, since they are about caching and about what a bad name
 * yields.
 */
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "render_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// A 400 x 400 canvas-unit image (100 x 100 px) at the centre of the screen.
Image& Centred(Screen& s, Sprite sprite) {
    Node& n = s.engine.CreateNode(Layer::Canvas, "img");
    n.SetSizeDelta({400, 400});
    return n.AddComponent<Image>(std::move(sprite));
}
}  // namespace

TEST(Image, FilledTypesCoverTheirShareFromTheirOrigin) {
    // The share is in percent of the image. A point with x of 400 or more means there is nothing
    // to probe, as for an empty fill, which has no inside, and a full one, which has no outside.
    struct Case { FillMethod method; FillOrigin origin; float amount; int share; Vec2 inside, outside; };
    // The image spans -200 to 200 on both axes, so a 0.3 fill from the left ends at -200 + 120 =
    // -80: -150 is red and 150 is not. Radial fills run clockwise, which puts half a turn from the
    // bottom on the left side. An amount of 1.5 counts as 1.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, 30, {-150, 0}, {150, 0}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.3f, 30, {150, 0}, {-150, 0}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 50, {0, -100}, {0, 100}},
        {FillMethod::Vertical, FillOrigin::Top, 0.25f, 25, {0, 180}, {0, -100}},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 25, {100, 100}, {-100, 100}},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.5f, 50, {-100, 0}, {100, 0}},
        {FillMethod::Horizontal, FillOrigin::Left, 0, 0, {500, 500}, {-150, 0}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, 100, {190, 0}, {500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << " " << static_cast<int>(c.origin) << " " << c.amount);
        Screen s;
        Image& img = Centred(s, SolidSprite(16, 16, kRed));
        img.type = ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        const Texture& fb = s.Draw();
        // The image covers 100 x 100 px, so dividing the count by 100 gives percent; the tolerance
        // of 1.5 allows 150 pixels along slanted or rounded edges.
        EXPECT_NEAR(Count(fb, kRed) / 100.0, c.share, 1.5);
        if (c.inside.x < 400) { EXPECT_EQ(s.AtCanvas(c.inside.x, c.inside.y), kRed); }
        if (c.outside.x < 400) { EXPECT_EQ(s.AtCanvas(c.outside.x, c.outside.y), kWhite); }
    }
}

TEST(Image, NativeSizePreserveAspectAndGrey) {
    Screen s;
    Image& img = Centred(s, SolidSprite(50, 25, kGreen));
    img.SetNativeSize();
    EXPECT_EQ(img.node().sizeDelta(), (Vec2{50, 25}));  // 100 pixels per unit on the canvas

    img.node().SetSizeDelta({400, 400});
    img.preserveAspect = true;
    // A 50 x 25 sprite is twice as wide as tall, so a 400-unit square keeps the full width and
    // half the height. The rect is relative to the node's centre and runs from y -100 to 100,
    // which is why the probe at 150 below finds the background.
    Rect r = img.DrawnRect();
    EXPECT_FLOAT_EQ(r.w, 400);
    EXPECT_FLOAT_EQ(r.h, 200);
    EXPECT_FLOAT_EQ(r.y, -100);

    img.grey = true;
    s.Draw();
    Rgba p = s.AtCanvas(0, 0);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(s.AtCanvas(0, 150), kWhite);  // outside the kept aspect
}

TEST(Image, WithoutSpriteFillsItsRectWithItsColour) {
    Screen s;
    Node& n = s.engine.CreateNode(Layer::Canvas, "dim");
    n.SetSizeDelta({400, 400});
    n.AddComponent<Image>().color = {0, 0, 1};
    EXPECT_EQ(Count(s.Draw(), kBlue), 100 * 100);
}

TEST(SpriteLibrary, ShapesAreMadeOnceAndBadNamesGiveOnePlaceholder) {
    Engine engine;
    auto& lib = engine.Add<SpriteLibrary>(engine);
    const Sprite& panel = lib.Get("shape:panel,w=80,h=60,r=20,c=#FF0000");
    ASSERT_TRUE(panel.valid());
    EXPECT_EQ(panel.pixelRect.w, 80);
    // The corner radius also becomes the slicing border, so a stretched panel keeps its round
    // corners.
    EXPECT_EQ(panel.border.left, 20);
    EXPECT_EQ(At(*panel.texture, 40, 30), kRed);
    EXPECT_EQ(At(*panel.texture, 0, 0).a, 0);  // the rounded corner is clear
    // The same texture object, not just an equal one: the second request is answered from what the
    // first made.
    EXPECT_EQ(lib.Get("shape:panel,w=80,h=60,r=20,c=#FF0000").texture, panel.texture);

    for (const char* good : {"shape:circle", "shape:ring,d=32,t=4", "shape:bar", "shape:gradient,top=#FFFFFF,bottom=#000000",
                             "shape:glow", "shape:star,n=6", "shape:heart", "shape:drop", "shape:rect,w=2,h=2"}) {
        SCOPED_TRACE(good);
        EXPECT_FALSE(lib.IsPlaceholder(lib.Get(good)));
    }
    // These fail for different reasons: an unknown shape, sizes or counts out of range, an unknown
    // key, an unreadable colour, paths that climb out or start at the root, and a missing file.
    // Each gets the placeholder, so callers can draw the result without a check.
    for (const char* bad : {"shape:blob", "shape:circle,d=-3", "shape:circle,d=99999", "shape:circle,q=1",
                            "shape:panel,c=pink", "shape:star,n=2", "pots/../../etc/passwd", "/etc/passwd",
                            "no_such_file.png", "emoji:🌻" /* no glyph source here */}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(lib.IsPlaceholder(lib.Get(bad)));
    }
    size_t errors = 0;
    lib.Get("shape:blob");  // asked again: no second error
    for (auto& line : engine.log().RecentLines()) errors += line.find("[error]") != std::string::npos;
    // One error for each of the ten bad names above. The repeated "shape:blob" adds none, so a bad
    // name asked for in every frame does not flood the log.
    EXPECT_EQ(errors, 10u);
}
