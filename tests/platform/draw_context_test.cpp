#include "platform/render/draw_context.h"

#include <gtest/gtest.h>

#include "render_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
Texture Target(int w = 16, int h = 16) { return Solid(w, h, kWhite); }
}  // namespace

// With the identity view, local units are pixels with y running down the target.
TEST(DrawContext, SpriteCoversExactlyItsPixels) {
    Texture target = Target();
    DrawContext ctx(target);
    ctx.DrawSprite(SolidSprite(4, 4, kRed), Affine{}, {2, 3, 4, 5}, Color::White());
    EXPECT_EQ(Count(target, kRed), 20);
    EXPECT_EQ(At(target, 2, 3), kRed);
    EXPECT_EQ(At(target, 5, 7), kRed);
    EXPECT_EQ(At(target, 6, 7), kWhite);
    EXPECT_EQ(At(target, 2, 8), kWhite);
}

TEST(DrawContext, SpritePartlyOffTargetIsCutNotWrapped) {
    Texture target = Target(8, 8);
    DrawContext ctx(target);
    ctx.DrawSprite(SolidSprite(4, 4, kRed), Affine{}, {-2, 6, 4, 4}, Color::White());
    EXPECT_EQ(Count(target, kRed), 4);  // x 0..1, y 6..7
    EXPECT_EQ(At(target, 0, 7), kRed);
    EXPECT_EQ(At(target, 7, 0), kWhite);
}

TEST(DrawContext, BlendsSourceOverWithStraightAlpha) {
    struct Case { const char* what; Rgba background; Color tint; Rgba expected; };
    const Case cases[] = {
        {"half red over white", kWhite, {1, 0, 0, 0.5f}, {255, 128, 128, 255}},
        {"half red over nothing keeps the red", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},
        {"half blue over half red", {255, 0, 0, 128}, {0, 0, 1, 0.5f}, {85, 0, 170, 191}},
        {"invisible leaves it alone", kGreen, {1, 0, 0, 0}, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture target = Solid(4, 4, c.background);
        DrawContext ctx(target);
        ctx.DrawSprite(SolidSprite(2, 2, kWhite), Affine{}, {0, 0, 4, 4}, c.tint);
        Rgba got = At(target, 1, 1);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
}

TEST(DrawContext, ClipStackIntersectsAndPops) {
    Texture target = Target();
    DrawContext ctx(target);
    ctx.PushClip(PixelRect{0, 0, 8, 8});
    ctx.PushClip(PixelRect{4, 4, 8, 8});  // inside the first: 4..7 x 4..7
    ctx.FillRect(Affine{}, {0, 0, 16, 16}, Color{1, 0, 0});
    EXPECT_EQ(Count(target, kRed), 16);
    ctx.PopClip();
    ctx.FillRect(Affine{}, {0, 0, 16, 16}, Color{0, 0, 1});
    EXPECT_EQ(Count(target, kBlue), 64);
    ctx.PopClip();
    ctx.PopClip();  // one pop too many must not lose the target bounds
    ctx.FillRect(Affine{}, {0, 0, 16, 16}, Color{0, 1, 0});
    EXPECT_EQ(Count(target, kGreen), 256);
}

TEST(DrawContext, RotationTurnsTheSpriteAboutItsTransform) {
    // A 6 x 2 bar centred on (8, 8) turned a quarter turn stands 2 wide and 6 tall.
    Texture target = Target();
    DrawContext ctx(target);
    Affine world = Affine::TRS({8, 8}, 90, {1, 1});
    ctx.DrawSprite(SolidSprite(6, 2, kRed), world, {-3, -1, 6, 2}, Color::White());
    EXPECT_EQ(Count(target, kRed), 12);
    for (int y = 5; y < 11; ++y) {
        EXPECT_EQ(At(target, 7, y), kRed) << y;
        EXPECT_EQ(At(target, 8, y), kRed) << y;
    }
    EXPECT_EQ(At(target, 6, 8), kWhite);
    EXPECT_EQ(At(target, 9, 8), kWhite);
}

TEST(DrawContext, MirroredSpriteAndNearestSampling) {
    // Two texels, red then blue; mirrored, blue comes first.
    Texture tex(2, 1);
    tex.Pixel(0, 0)[0] = 255; tex.Pixel(0, 0)[3] = 255;
    tex.Pixel(1, 0)[2] = 255; tex.Pixel(1, 0)[3] = 255;
    Sprite s;
    s.texture = std::make_shared<Texture>(tex);
    s.pixelRect = {0, 0, 2, 1};
    Texture target = Target(8, 1);
    DrawContext ctx(target);
    DrawStyle style;
    style.sampling = Sampling::Nearest;
    style.flipX = true;
    ctx.DrawSprite(s, Affine{}, {0, 0, 8, 1}, Color::White(), style);
    EXPECT_EQ(At(target, 0, 0), kBlue);
    EXPECT_EQ(At(target, 3, 0), kBlue);
    EXPECT_EQ(At(target, 4, 0), kRed);
    EXPECT_EQ(At(target, 7, 0), kRed);
}

TEST(DrawContext, BilinearEdgesDoNotDarkenTowardsTransparentTexels) {
    // White opaque texel beside a transparent black one: blended edges stay white, only thinner.
    Texture tex(2, 1);
    std::fill(tex.rgba.begin(), tex.rgba.begin() + 4, 255);
    Sprite s;
    s.texture = std::make_shared<Texture>(tex);
    s.pixelRect = {0, 0, 2, 1};
    Texture target = Solid(8, 1, {0, 0, 0, 0});
    DrawContext ctx(target);
    ctx.DrawSprite(s, Affine{}, {0, 0, 8, 1}, Color::White());
    for (int x = 0; x < 8; ++x) {
        Rgba p = At(target, x, 0);
        if (p.a > 0) { EXPECT_EQ(p.r, 255) << x; }
    }
    EXPECT_EQ(At(target, 0, 0).a, 255);
    EXPECT_EQ(At(target, 7, 0).a, 0);
}

TEST(DrawContext, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 3 x 3 texture: red corners, green edges, blue centre; a border of one pixel on every side.
    Texture tex = Solid(3, 3, kGreen);
    auto put = [&](int x, int y, Rgba c) {
        uint8_t* p = tex.Pixel(x, y);
        p[0] = static_cast<uint8_t>(c.r); p[1] = static_cast<uint8_t>(c.g); p[2] = static_cast<uint8_t>(c.b); p[3] = 255;
    };
    for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}}) put(x, y, kRed);
    put(1, 1, kBlue);
    Sprite s;
    s.texture = std::make_shared<Texture>(tex);
    s.pixelRect = {0, 0, 3, 3};
    s.border = {1, 1, 1, 1};
    Texture target = Target(12, 10);
    DrawContext ctx(target);
    DrawStyle nearest;
    nearest.sampling = Sampling::Nearest;
    ctx.DrawSliced(s, Affine{}, {0, 0, 12, 10}, Color::White(), 2.0f, nearest);  // borders 2 px wide
    EXPECT_EQ(Count(target, kRed), 16);
    EXPECT_EQ(Count(target, kBlue), 8 * 6);
    EXPECT_EQ(At(target, 5, 0), kGreen);
    EXPECT_EQ(At(target, 0, 5), kGreen);
}

TEST(DrawContext, GreyFilterKeepsBrightnessDropsHue) {
    Texture target = Target(2, 2);
    DrawContext ctx(target);
    DrawStyle grey;
    grey.grey = true;
    ctx.DrawSprite(SolidSprite(2, 2, kGreen), Affine{}, {0, 0, 2, 2}, Color::White(), grey);
    Rgba p = At(target, 0, 0);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_NEAR(p.g, 149, 2);
}

TEST(DrawContext, RadialFillRevealsItsShareClockwiseFromTheTop) {
    Texture target = Target(20, 20);
    DrawContext ctx(target);
    RadialFill quarter{90, 0.25f, true};
    DrawStyle style;
    style.radial = &quarter;
    // With the identity view y runs down, so local "up" is the bottom of the target: flip it back.
    Affine yUp{1, 0, 0, -1, 0, 20};
    ctx.DrawSprite(SolidSprite(4, 4, kRed), yUp, {0, 0, 20, 20}, Color::White(), style);
    EXPECT_NEAR(Count(target, kRed), 100, 10);
    EXPECT_EQ(At(target, 15, 4), kRed);    // upper right quarter
    EXPECT_EQ(At(target, 4, 4), kWhite);   // upper left stays empty
    EXPECT_EQ(At(target, 15, 15), kWhite);
}

// Sprites cut from one texture must never show their neighbour, whatever the turn and scale: the
// sampler reads taps outside the region nowhere along a span, including its clamp-free middle.
TEST(DrawContext, AtlasNeighboursNeverBleedIn) {
    Texture atlas = Solid(16, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) atlas.Pixel(x, y)[0] = 0, atlas.Pixel(x, y)[2] = 255;  // right half blue
    Sprite left;
    left.texture = std::make_shared<Texture>(atlas);
    left.pixelRect = {0, 0, 8, 8};
    Sprite right = left;
    right.pixelRect = {8, 0, 8, 8};
    struct Case { float degrees, scale; bool flip; };
    const Case cases[] = {{0, 1, false}, {0, 5.5f, false}, {33, 3.3f, false}, {90, 4, true}, {-147, 2.7f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, scale " << c.scale << (c.flip ? ", mirrored" : ""));
        for (const Sprite* s : {&left, &right}) {
            Texture target = Solid(64, 64, kGreen);  // neither red nor blue: any trace of the other shows
            DrawContext ctx(target);
            DrawStyle style;
            style.flipX = c.flip;
            ctx.DrawSprite(*s, Affine::TRS({32, 32}, c.degrees, {c.scale, c.scale}), {-4, -4, 8, 8}, Color::White(), style);
            int foreign = 0, own = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    Rgba p = At(target, x, y);
                    if (p == kGreen) continue;
                    ++own;
                    if ((s == &left ? p.b : p.r) > 0) ++foreign;
                }
            EXPECT_GT(own, 0);
            EXPECT_EQ(foreign, 0);
        }
    }
}
