#include "platform/sdl/sdl_svg_rasterizer.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/vector_sprites.h"
#include "platform/sdl/ttf_glyph_source.h"

using namespace mossle;

namespace {
// A red square over the left half of a 36-unit view box and a half-clear blue one in the right half.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">
<rect x="0" y="0" width="18" height="36" fill="#FF0000"/>
<rect x="18" y="0" width="18" height="36" fill="#0000FF" fill-opacity="0.5"/></svg>)";

struct Px {
    int r, g, b, a;
};
Px At(const Texture& t, int x, int y) {
    const uint8_t* p = t.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(SdlSvgRasterizer, DrawsAtTheSizeAskedInStraightRgbaCentredInItsBox) {
    SdlSvgRasterizer svg;
    std::string error;
    auto square = svg.Rasterise(kHalves, 72, 72, &error);
    ASSERT_TRUE(square) << error;
    ASSERT_EQ(square->width, 72);
    Px red = At(*square, 10, 36), blue = At(*square, 60, 36);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.a, 255);
    EXPECT_EQ(blue.b, 255);  // straight alpha: the colour stays full where the cover is half
    EXPECT_NEAR(blue.a, 128, 2);
    // The edge between the halves is one pixel wide at any size: the picture is drawn, not scaled.
    EXPECT_EQ(At(*square, 35, 36).r, 255);
    EXPECT_EQ(At(*square, 36, 36).r, 0);

    // A box wider than the picture keeps its aspect and centres it, clear around.
    auto wide = svg.Rasterise(kHalves, 100, 50, &error);
    ASSERT_TRUE(wide) << error;
    EXPECT_EQ(wide->width, 100);
    EXPECT_EQ(wide->height, 50);
    EXPECT_EQ(At(*wide, 10, 25).a, 0);
    EXPECT_EQ(At(*wide, 30, 25).r, 255);
    EXPECT_EQ(At(*wide, 90, 25).a, 0);
}

TEST(SdlSvgRasterizer, RefusesWhatItCannotDraw) {
    SdlSvgRasterizer svg;
    struct Case {
        std::string document;
        int w, h;
    } cases[] = {
        {"", 32, 32},
        {"not a picture at all", 32, 32},
        {"<svg></svg>", 32, 32},  // no size of its own
        {kHalves, 0, 32},
        {kHalves, 32, -1},
        {kHalves, SdlSvgRasterizer::kMaxSide + 1, 32},
        {std::string(SdlSvgRasterizer::kMaxBytes + 1, ' '), 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.substr(0, 20) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string error;
        EXPECT_FALSE(svg.Rasterise(c.document, c.w, c.h, &error));
        EXPECT_FALSE(error.empty());
    }
}

// A vector picture takes the room the font's picture took, so the screens keep their layout.
TEST(SdlSvgRasterizer, AVectorPictureHasTheColourEmojiFontsBox) {
    Logger log;
    TtfGlyphSource glyphs(log);
    ASSERT_TRUE(glyphs.ready());
    auto font = glyphs.RenderEmoji("🌻", GlyphSource::kEmojiNativeSize);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->width, VectorPicture::kBaseWidth);
    EXPECT_EQ(font->height, VectorPicture::kBaseHeight);
}
