/*
 * Draws small scenes before and after a change and checks that redrawing the regions found is as
 * good as drawing the new frame whole. A Scene holds editable Things and turns them into a
 * DrawList. FrameChanges answers each Next for the step from the list it was given last, so the
 * order of calls matters. The remaining tests bound the size of the regions, forget the last
 * frame, and merge loose rectangles into a few.
 */
#include "platform/render/frame_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/rasterizer.h"
#include "render_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

constexpr int kW = 160, kH = 240;

// A picture with soft edges and a pattern, so bilinear samples differ from pixel to pixel.
std::shared_ptr<Texture> Pattern() {
    auto t = std::make_shared<Texture>(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            uint8_t* p = t->Pixel(x, y);
            // The casts wrap at 256, which gives sharp steps between neighbours: in row 0 red goes
            // from 222 at x 6 to 3 at x 7.
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>((x ^ y) * 23);
            p[2] = static_cast<uint8_t>(y * 29);
            // Clamped before the cast, or 256 would wrap to 0: x + y = 23 gives 247, and from 24
            // on the pixel is opaque.
            p[3] = static_cast<uint8_t>(std::min(255, 40 + (x + y) * 9));
        }
    return t;
}

// One thing on the screen: a turned, tinted picture or a solid fill.
struct Thing {
    Vec2 at;
    float degrees = 0;
    float size = 30;
    Color tint = Color::White();
    bool fill = false;
    std::optional<PixelRect> clip;
};

struct Scene {
    std::shared_ptr<Texture> texture = Pattern();
    std::vector<Thing> things;
    Color clear{0.9f, 0.85f, 0.7f, 1};
    int w = kW, h = kH;

    DrawList List() const {
        DrawList list;
        list.Reset(w, h);
        list.clearColor = clear;
        for (const Thing& t : things) {
            if (t.clip) list.PushClip(*t.clip);
            const Affine world = Affine::TRS(t.at, t.degrees, {1, 1});
            // Centred on the origin, so the thing turns about its own middle and its `at` is its
            // centre.
            const Rect dest{-t.size / 2, -t.size / 2, t.size, t.size};
            if (t.fill) list.FillRect(world, dest, t.tint);
            else list.DrawTexture(texture, {0, 0, 24, 24}, {0, 0, 24, 24}, world, dest, t.tint);
            if (t.clip) list.PopClip();
        }
        return list;
    }
};

Scene Base() {
    Scene s;
    for (int i = 0; i < 12; ++i) {
        Thing t;
        t.at = {15.0f + static_cast<float>(i % 4) * 40.3f, 20.0f + static_cast<float>(i / 4) * 70.7f};
        t.degrees = static_cast<float>(i * 17 % 50) - 25;
        t.size = 28 + static_cast<float>(i % 3) * 9;
        t.fill = i % 5 == 4;
        t.tint = t.fill ? Color{0.2f, 0.5f, 0.3f, 0.6f} : Color::White();
        s.things.push_back(t);
    }
    // A wide bar under the others, as a panel is.
    Thing bar;
    bar.at = {80, 120};
    bar.size = 150;
    bar.tint = {1, 1, 1, 0.5f};
    // Going in first puts it under all the others and shifts them: the thing made for i is
    // things[i + 1] in the cases below.
    s.things.insert(s.things.begin(), bar);
    return s;
}

bool Inside(const std::vector<PixelRect>& regions, int x, int y) {
    for (const PixelRect& r : regions)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

}  // namespace

// Each change to a scene: the pixels that differ lie in the regions found, the regions are few, and the
// old picture drawn again only inside them is the new picture byte for byte.
TEST(FrameChanges, WhatChangedIsFoundAndDrawingItAloneGivesTheWholeFrame) {
    // whole and nothing are the answers expected of Next; with neither set, a case must find a
    // change without calling for the whole frame.
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool whole = false;
        bool nothing = false;
    };
    const Case cases[] = {
        {"nothing moves", [](Scene&) {}, false, true},
        {"a picture moves a fraction of a pixel", [](Scene& s) { s.things[3].at.x += 0.3f; }},
        {"a picture turns", [](Scene& s) { s.things[6].degrees += 4; }},
        {"a picture's tint changes", [](Scene& s) { s.things[2].tint = {1, 0.6f, 0.6f, 0.9f}; }},
        {"a fill comes in among the others", [](Scene& s) {
             Thing t;
             t.at = {70, 90};
             t.fill = true;
             t.tint = {0.1f, 0.1f, 0.8f, 0.7f};
             s.things.insert(s.things.begin() + 5, t);
         }},
        {"the top picture goes", [](Scene& s) { s.things.pop_back(); }},
        {"the bottom bar goes", [](Scene& s) { s.things.erase(s.things.begin()); }},
        {"the picture's pixels change", [](Scene& s) {
             s.texture->Pixel(5, 5)[0] ^= 0xff;
             // The texture is edited in place and every Thing stays as it was; the mark is what
             // reports the new pixels.
             s.texture->MarkChanged();
         }},
        {"a picture is clipped", [](Scene& s) { s.things[4].clip = PixelRect{50, 10, 20, 40}; }},
        {"two crossing pictures move", [](Scene& s) {
             s.things[1].at = {60, 60};
             s.things[1].size = 70;
             s.things[2].at = {62, 58};
             s.things[2].degrees = 45;
         }},
        {"every picture moves", [](Scene& s) {
             for (Thing& t : s.things) t.at.y += 1.5f;
         }},
        {"a picture leaves the screen", [](Scene& s) { s.things[5].at = {-200, 900}; }},
        {"the clear colour changes", [](Scene& s) { s.clear = {0.2f, 0.2f, 0.3f, 1}; }, true},
        {"the screen's size changes", [](Scene& s) { s.h = kH - 10; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = Base();
        const DrawList before = scene.List();
        FrameChanges changes;
        EXPECT_TRUE(changes.Next(before).whole) << "a first frame is whole";
        Texture old;
        // Drawn before the change is made: the scene hands both lists the same texture, which one
        // of the cases edits in place.
        Rasterize(before, old);

        c.change(scene);
        const DrawList after = scene.List();
        const FrameChange change = changes.Next(after);
        Texture expected;
        Rasterize(after, expected);
        EXPECT_EQ(change.whole, c.whole);
        EXPECT_EQ(change.none(), c.nothing);
        // A whole frame is drawn anew, so there is nothing to compare by region; after the change
        // of size the loops over kW and kH would also run past the new picture's 230 rows.
        if (change.whole) continue;
        EXPECT_LE(change.regions.size(), static_cast<size_t>(FrameChanges::kMostRegions));

        int differing = 0, outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!(At(old, x, y) == At(expected, x, y))) {
                    ++differing;
                    outside += !Inside(change.regions, x, y);
                }
        EXPECT_EQ(outside, 0) << "of " << differing << " changed pixels";
        if (c.nothing) {
            EXPECT_EQ(differing, 0);
        }

        // Starts from the old picture, so a changed pixel that the regions miss keeps its old
        // value and breaks the comparison.
        Texture redrawn = old;
        RasterizeRegions(after, redrawn, change.regions);
        EXPECT_TRUE(redrawn.rgba == expected.rgba);
        // The same again, one band at a time on the calling thread.
        Texture alone = old;
        RasterizeRegions(after, alone, change.regions, 1);
        EXPECT_TRUE(alone.rgba == expected.rgba);
    }
}

TEST(FrameChanges, AForgottenFrameIsWholeAndASmallChangeStaysSmall) {
    Scene scene = Base();
    FrameChanges changes;
    changes.Next(scene.List());
    scene.things[7].at.x += 2;
    FrameChange small = changes.Next(scene.List());
    ASSERT_FALSE(small.whole);
    int64_t area = 0;
    for (const PixelRect& r : small.regions) area += static_cast<int64_t>(r.w) * r.h;
    EXPECT_GT(area, 0);
    // things[7] is 28 wide and turned by 23 degrees, so it spans about 37 pixels each way; its old
    // and new places together take some 39 by 37, near 1400 of the 3840 allowed.
    EXPECT_LT(area, kW * kH / 10);
    changes.Forget();
    EXPECT_TRUE(changes.Next(scene.List()).whole);
    // The whole frame just given is remembered again, so the same list now shows no change.
    EXPECT_TRUE(changes.Next(scene.List()).none());
}

TEST(FrameChanges, ManyRegionsAreMergedToAFewThatHoldThemAll) {
    std::vector<PixelRect> rects;
    for (int i = 0; i < 150; ++i) rects.push_back({(i * 37) % 500, (i * 91) % 900, 5 + i % 7, 4 + i % 5});
    rects.push_back({10, 10, 0, 30});  // empty: dropped
    const std::vector<PixelRect> merged = MergeRegions(rects, FrameChanges::kMostRegions);
    EXPECT_LE(merged.size(), static_cast<size_t>(FrameChanges::kMostRegions));
    for (const PixelRect& r : rects) {
        if (r.empty()) continue;
        bool held = false;
        // m holds r when cutting r to m leaves it as it was; one merged region must hold all of r,
        // not two a part each.
        for (const PixelRect& m : merged) held = held || (m.Intersect(r) == r);
        EXPECT_TRUE(held) << r.x << "," << r.y;
    }
    // Two that touch edge to edge become one; two far apart stay two.
    EXPECT_EQ(MergeRegions({{0, 0, 10, 10}, {10, 0, 10, 10}}, 8).size(), 1u);
    // Both counts are below the limit of 8, so touching, not the limit, decides here.
    EXPECT_EQ(MergeRegions({{0, 0, 10, 10}, {100, 100, 10, 10}}, 8).size(), 2u);
}
