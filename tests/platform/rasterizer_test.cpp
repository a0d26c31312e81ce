#include "platform/render/rasterizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

#include "render_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
Texture Target(int w = 16, int h = 16) { return Solid(w, h, kWhite); }
}  // namespace

// With the identity view, local units are pixels with y running down the target.
TEST(Rasterizer, SpriteCoversExactlyItsPixels) {
    Texture target = Target();
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    ctx.DrawSprite(SolidSprite(4, 4, kRed), Affine{}, {2, 3, 4, 5}, Color::White());
    Rasterize(ctx, target);
    EXPECT_EQ(Count(target, kRed), 20);
    EXPECT_EQ(At(target, 2, 3), kRed);
    EXPECT_EQ(At(target, 5, 7), kRed);
    EXPECT_EQ(At(target, 6, 7), kWhite);
    EXPECT_EQ(At(target, 2, 8), kWhite);
}

TEST(Rasterizer, SpritePartlyOffTargetIsCutNotWrapped) {
    Texture target = Target(8, 8);
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    ctx.DrawSprite(SolidSprite(4, 4, kRed), Affine{}, {-2, 6, 4, 4}, Color::White());
    Rasterize(ctx, target);
    EXPECT_EQ(Count(target, kRed), 4);  // x 0..1, y 6..7
    EXPECT_EQ(At(target, 0, 7), kRed);
    EXPECT_EQ(At(target, 7, 0), kWhite);
}

TEST(Rasterizer, BlendsSourceOverWithStraightAlpha) {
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
        DrawList ctx;
        ctx.Reset(target.width, target.height);
        ctx.DrawSprite(SolidSprite(2, 2, kWhite), Affine{}, {0, 0, 4, 4}, c.tint);
        Rasterize(ctx, target);
        Rgba got = At(target, 1, 1);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
}

TEST(Rasterizer, ClipStackIntersectsAndPops) {
    Texture target = Target();
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    ctx.PushClip(PixelRect{0, 0, 8, 8});
    ctx.PushClip(PixelRect{4, 4, 8, 8});  // inside the first: 4..7 x 4..7
    ctx.FillRect(Affine{}, {0, 0, 16, 16}, Color{1, 0, 0});
    Rasterize(ctx, target);
    EXPECT_EQ(Count(target, kRed), 16);
    ctx.PopClip();
    ctx.FillRect(Affine{}, {0, 0, 16, 16}, Color{0, 0, 1});
    Rasterize(ctx, target);
    EXPECT_EQ(Count(target, kBlue), 64);
    ctx.PopClip();
    ctx.PopClip();  // one pop too many must not lose the target bounds
    ctx.FillRect(Affine{}, {0, 0, 16, 16}, Color{0, 1, 0});
    Rasterize(ctx, target);
    EXPECT_EQ(Count(target, kGreen), 256);
}

TEST(Rasterizer, RotationTurnsTheSpriteAboutItsTransform) {
    // A 6 x 2 bar centred on (8, 8) turned a quarter turn stands 2 wide and 6 tall.
    Texture target = Target();
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    Affine world = Affine::TRS({8, 8}, 90, {1, 1});
    ctx.DrawSprite(SolidSprite(6, 2, kRed), world, {-3, -1, 6, 2}, Color::White());
    Rasterize(ctx, target);
    EXPECT_EQ(Count(target, kRed), 12);
    for (int y = 5; y < 11; ++y) {
        EXPECT_EQ(At(target, 7, y), kRed) << y;
        EXPECT_EQ(At(target, 8, y), kRed) << y;
    }
    EXPECT_EQ(At(target, 6, 8), kWhite);
    EXPECT_EQ(At(target, 9, 8), kWhite);
}

TEST(Rasterizer, MirroredSpriteAndNearestSampling) {
    // Two texels, red then blue; mirrored, blue comes first.
    Texture tex(2, 1);
    tex.Pixel(0, 0)[0] = 255; tex.Pixel(0, 0)[3] = 255;
    tex.Pixel(1, 0)[2] = 255; tex.Pixel(1, 0)[3] = 255;
    Sprite s;
    s.texture = std::make_shared<Texture>(tex);
    s.pixelRect = {0, 0, 2, 1};
    Texture target = Target(8, 1);
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    DrawStyle style;
    style.sampling = Sampling::Nearest;
    style.flipX = true;
    ctx.DrawSprite(s, Affine{}, {0, 0, 8, 1}, Color::White(), style);
    Rasterize(ctx, target);
    EXPECT_EQ(At(target, 0, 0), kBlue);
    EXPECT_EQ(At(target, 3, 0), kBlue);
    EXPECT_EQ(At(target, 4, 0), kRed);
    EXPECT_EQ(At(target, 7, 0), kRed);
}

TEST(Rasterizer, BilinearEdgesDoNotDarkenTowardsTransparentTexels) {
    // White opaque texel beside a transparent black one: blended edges stay white, only thinner.
    Texture tex(2, 1);
    std::fill(tex.rgba.begin(), tex.rgba.begin() + 4, 255);
    Sprite s;
    s.texture = std::make_shared<Texture>(tex);
    s.pixelRect = {0, 0, 2, 1};
    Texture target = Solid(8, 1, {0, 0, 0, 0});
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    ctx.DrawSprite(s, Affine{}, {0, 0, 8, 1}, Color::White());
    Rasterize(ctx, target);
    for (int x = 0; x < 8; ++x) {
        Rgba p = At(target, x, 0);
        if (p.a > 0) { EXPECT_EQ(p.r, 255) << x; }
    }
    EXPECT_EQ(At(target, 0, 0).a, 255);
    EXPECT_EQ(At(target, 7, 0).a, 0);
}

TEST(Rasterizer, NineSliceKeepsCornersAndStretchesTheMiddle) {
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
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    DrawStyle nearest;
    nearest.sampling = Sampling::Nearest;
    ctx.DrawSliced(s, Affine{}, {0, 0, 12, 10}, Color::White(), 2.0f, nearest);  // borders 2 px wide
    Rasterize(ctx, target);
    EXPECT_EQ(Count(target, kRed), 16);
    EXPECT_EQ(Count(target, kBlue), 8 * 6);
    EXPECT_EQ(At(target, 5, 0), kGreen);
    EXPECT_EQ(At(target, 0, 5), kGreen);
}

TEST(Rasterizer, GreyFilterKeepsBrightnessDropsHue) {
    Texture target = Target(2, 2);
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    DrawStyle grey;
    grey.grey = true;
    ctx.DrawSprite(SolidSprite(2, 2, kGreen), Affine{}, {0, 0, 2, 2}, Color::White(), grey);
    Rasterize(ctx, target);
    Rgba p = At(target, 0, 0);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_NEAR(p.g, 149, 2);
}

TEST(Rasterizer, RadialFillRevealsItsShareClockwiseFromTheTop) {
    Texture target = Target(20, 20);
    DrawList ctx;
    ctx.Reset(target.width, target.height);
    DrawStyle style;
    style.radial = RadialFill{90, 0.25f, true};
    // With the identity view y runs down, so local "up" is the bottom of the target: flip it back.
    Affine yUp{1, 0, 0, -1, 0, 20};
    ctx.DrawSprite(SolidSprite(4, 4, kRed), yUp, {0, 0, 20, 20}, Color::White(), style);
    Rasterize(ctx, target);
    EXPECT_NEAR(Count(target, kRed), 100, 10);
    EXPECT_EQ(At(target, 15, 4), kRed);    // upper right quarter
    EXPECT_EQ(At(target, 4, 4), kWhite);   // upper left stays empty
    EXPECT_EQ(At(target, 15, 15), kWhite);
}

// Sprites cut from one texture must never show their neighbour, whatever the turn and scale: the
// sampler reads taps outside the region nowhere along a span, including its clamp-free middle.
TEST(Rasterizer, AtlasNeighboursNeverBleedIn) {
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
            DrawList ctx;
            ctx.Reset(target.width, target.height);
            DrawStyle style;
            style.flipX = c.flip;
            ctx.DrawSprite(*s, Affine::TRS({32, 32}, c.degrees, {c.scale, c.scale}), {-4, -4, 8, 8}, Color::White(), style);
            Rasterize(ctx, target);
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

namespace {
// Pixels that differ from `background`, and how many distinct colours they take.
struct Coverage {
    int covered = 0;
    std::set<std::tuple<int, int, int, int>> colours;
};
Coverage CoverageOf(const Texture& t, Rgba background) {
    Coverage c;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            Rgba p = At(t, x, y);
            if (p == background) continue;
            ++c.covered;
            c.colours.insert({p.r, p.g, p.b, p.a});
        }
    return c;
}
}  // namespace

// Half-transparent pieces show every seam: a pixel drawn twice comes out darker, one left out shows
// the background. A turned nine-slice and radial fills must cover the same pixels, once each, as the
// plain quad they cut up.
TEST(Rasterizer, PiecesOfOneDrawShareTheirEdgesWithoutSeams) {
    Sprite panel = SolidSprite(9, 9, kWhite);
    panel.border = {3, 3, 3, 3};
    const Color half{1, 1, 1, 0.5f};
    for (float degrees : {0.0f, 17.0f, 33.0f, 90.0f, -128.0f}) {
        SCOPED_TRACE(degrees);
        Affine world = Affine::TRS({40.3f, 39.7f}, degrees, {1.3f, 1.3f});
        auto drawn = [&](auto&& add) {
            Texture target = Solid(80, 80, {0, 0, 0, 255});
            DrawList list;
            list.Reset(80, 80);
            add(list);
            Rasterize(list, target);
            return CoverageOf(target, {0, 0, 0, 255});
        };
        Coverage plain = drawn([&](DrawList& l) { l.DrawSprite(panel, world, {-20, -15, 40, 30}, half); });
        Coverage sliced = drawn([&](DrawList& l) { l.DrawSliced(panel, world, {-20, -15, 40, 30}, half, 1.7f); });
        ASSERT_EQ(plain.colours.size(), 1u);
        // Inner corners snap to the pixel grid on their own, so the outline may move by a pixel or two.
        EXPECT_NEAR(sliced.covered, plain.covered, 3);
        EXPECT_EQ(sliced.colours, plain.colours);
        for (float amount : {0.13f, 0.5f, 0.77f}) {
            SCOPED_TRACE(amount);
            DrawStyle style;
            style.radial = RadialFill{90, amount, amount < 0.5f};
            Coverage radial = drawn([&](DrawList& l) { l.DrawSprite(panel, world, {-20, -15, 40, 30}, half, style); });
            EXPECT_EQ(radial.colours, plain.colours);
            EXPECT_NEAR(radial.covered, plain.covered * amount, plain.covered * 0.03f + 4);
        }
    }
}

TEST(Rasterizer, ADrawKeepsItsTextureAliveUntilTheListIsDrawn) {
    DrawList list;
    list.Reset(4, 4);
    {
        Sprite brief = SolidSprite(2, 2, kRed);  // the only owner goes before the list is drawn
        list.DrawSprite(brief, Affine{}, {0, 0, 4, 4}, Color::White());
    }
    Texture target = Solid(4, 4, kWhite);
    Rasterize(list, target);
    EXPECT_EQ(Count(target, kRed), 16);
}

TEST(DrawList, LeavesOutWhatCannotShow) {
    DrawList list;
    list.Reset(16, 16);
    Sprite s = SolidSprite(2, 2, kRed);
    list.DrawSprite(s, Affine{}, {20, 20, 4, 4}, Color::White());         // off the target
    list.DrawSprite(s, Affine{}, {0, 0, 4, 4}, Color{1, 1, 1, 0.001f});  // rounds to nothing
    list.DrawSprite(s, Affine{}, {0, 0, 0, 4}, Color::White());          // no area
    list.PushClip(PixelRect{8, 8, 4, 4});
    list.DrawSprite(s, Affine{}, {0, 0, 4, 4}, Color::White());          // outside the clip
    list.PopClip();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    list.DrawSprite(s, Affine{nan, 0, 0, nan, 0, 0}, {0, 0, 4, 4}, Color::White());  // a broken transform
    EXPECT_TRUE(list.draws().empty());
    EXPECT_TRUE(list.vertices().empty());
    list.DrawSprite(s, Affine{}, {0, 0, 4, 4}, Color::White());
    ASSERT_EQ(list.draws().size(), 1u);
    EXPECT_EQ(list.draws()[0].vertexCount, 6u);
    EXPECT_EQ(list.draws()[0].texture, s.texture);
}

TEST(Texture, IdsAreNeverShared) {
    Texture a(2, 2);
    Texture b = a;
    Texture c = std::move(a);
    EXPECT_NE(a.id(), b.id());
    EXPECT_NE(b.id(), c.id());
    EXPECT_NE(a.id(), c.id());
    uint64_t before = b.id();
    b = c;
    EXPECT_NE(b.id(), before);
    uint32_t version = c.version();
    c.MarkChanged();
    EXPECT_NE(c.version(), version);
}

// A sprite blown up far past the screen still fills what it covers (a zoom onto the sill).
TEST(Rasterizer, AHugeSpriteFillsTheScreenItCovers) {
    Texture target = Solid(16, 16, kWhite);
    DrawList list;
    list.Reset(16, 16);
    list.DrawSprite(SolidSprite(4, 4, kRed), Affine::TRS({8, 8}, 10, {4e6f, 4e6f}), {-1, -1, 2, 2}, Color::White());
    Rasterize(list, target);
    EXPECT_EQ(Count(target, kRed), 256);
}

// A picture of one colour, stretched, turned and tinted, draws exactly the pixels a fill of the colour
// its samples come to draws; one texel of another colour where the samples reach makes it a picture
// again (the pixels by it differ), and one outside the part drawn does not.
TEST(Rasterizer, AOneColourPictureDrawsAsAFillOfItsColour) {
    const Rgba swatch{200, 120, 40, 128};
    const Color tint{0.5f, 1, 0.8f, 0.9f};
    // What a sample of the swatch comes to under the tint (128, 255, 204, 230 in bytes), as the
    // rasterizer finishes it: 200 * 128 / 255, 120, 40 * 204 / 255, 128 * 230 / 255.
    const Color asFill{100 / 255.0f, 120 / 255.0f, 32 / 255.0f, 115 / 255.0f};
    auto draw = [&](const std::shared_ptr<Texture>& texture, Rect source, bool fill) {
        Texture target = Solid(64, 64, kWhite);
        DrawList list;
        list.Reset(64, 64);
        const Affine world = Affine::TRS({32, 32}, 17, {1, 1});
        if (fill) list.FillRect(world, {-20, -14, 40, 28}, asFill);
        else list.DrawTexture(texture, {0, 0, 8, 8}, source, world, {-20, -14, 40, 28}, tint);
        Rasterize(list, target);
        return target;
    };
    auto flat = std::make_shared<Texture>(Solid(8, 8, swatch));
    const Texture fill = draw(nullptr, {}, true);
    EXPECT_TRUE(draw(flat, {0, 0, 8, 8}, false).rgba == fill.rgba);

    auto spotted = std::make_shared<Texture>(Solid(8, 8, swatch));
    spotted->Pixel(4, 4)[1] = 0;
    EXPECT_FALSE(draw(spotted, {0, 0, 8, 8}, false).rgba == fill.rgba);
    // Only the left half is drawn: the spot is more than a texel beyond what its samples read.
    const Texture leftHalfFlat = draw(flat, {0, 0, 2, 8}, false);
    EXPECT_TRUE(draw(spotted, {0, 0, 2, 8}, false).rgba == leftHalfFlat.rgba);
}
