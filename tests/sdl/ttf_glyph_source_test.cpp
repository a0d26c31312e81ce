/*
 * Renders real text and emoji through TtfGlyphSource and judges the bitmaps by counting pixels
 * instead of comparing them with stored pictures. The first tests ask the source directly for
 * runs, metrics and emoji, the next gives one face an unusable font file, and the last hands the
 * source to an Engine and reads back a drawn frame. The two counting helpers share the same
 * opacity threshold, and one also wants a wide gap between the colour channels, which tells a
 * colour emoji from black or grey lettering.
 */
#include "platform/sdl/ttf_glyph_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/text.h"

using namespace mossle;

namespace {

// Reads the alpha byte alone, at offset 3 of each four-byte pixel. A pixel counts from alpha 129
// up, so faint smoothed edges are left out.
int InkPixels(const Texture& t) {
    int n = 0;
    for (size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 128;
    return n;
}

// Pixels whose colour is clearly not grey (red, green and blue apart).
int ColourfulPixels(const Texture& t) {
    int n = 0;
    for (size_t i = 0; i < t.rgba.size(); i += 4) {
        int r = t.rgba[i], g = t.rgba[i + 1], b = t.rgba[i + 2];
        // Grey has a spread of 0, while 255, 200, 0 has a spread of 255 and counts.
        if (t.rgba[i + 3] > 128 && std::max({r, g, b}) - std::min({r, g, b}) > 60) ++n;
    }
    return n;
}

}  // namespace

TEST(TtfGlyphSource, ThreeLanguagesRenderWithTheirAccents) {
    Logger log;
    TtfGlyphSource glyphs(log);
    ASSERT_TRUE(glyphs.ready());
    for (const char* line : {"Water the plant", "Arrosez la plante, s'il vous plaît : é è à ç œ",
                             "¡Riega la planta! ¿Qué tal? ñ á í ó ú ü"}) {
        SCOPED_TRACE(line);
        for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
            auto bmp = glyphs.RenderRun(line, face, 24);
            ASSERT_TRUE(bmp);
            EXPECT_GT(InkPixels(*bmp), 100);
            // Measuring and drawing are separate calls, and for the same text, face and size they
            // must agree to within two pixels.
            EXPECT_NEAR(bmp->width, glyphs.MeasureWidth(line, face, 24), 2);
        }
    }
    FontMetrics m = glyphs.Metrics(FontFace::Regular, 24);
    EXPECT_GT(m.ascent, 0);
    EXPECT_GT(m.descent, 0);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1);
}

TEST(TtfGlyphSource, EmojiRenderInColourAtTheSizeAsked) {
    Logger log;
    TtfGlyphSource glyphs(log);
    // The heart ends in a variation selector and the farmer is three code points held together by
    // a joiner, so a whole sequence has to come out as one picture.
    for (const char* emoji : {"🌻", "🐱", "❤️", "👩‍🌾", "🐝"}) {
        SCOPED_TRACE(emoji);
        EXPECT_TRUE(glyphs.HasEmoji(emoji));
        auto big = glyphs.RenderEmoji(emoji, GlyphSource::kEmojiNativeSize);
        ASSERT_TRUE(big);
        EXPECT_GE(big->height, 100);
        EXPECT_GT(ColourfulPixels(*big), 500);
        auto small = glyphs.RenderEmoji(emoji, 32);
        ASSERT_TRUE(small);
        EXPECT_EQ(small->height, 32);
        EXPECT_GT(ColourfulPixels(*small), 50);
    }
}

TEST(TtfGlyphSource, AFontFileThatCannotBeUsedIsLoggedOnceNotFatal) {
    const std::string folder = ::testing::TempDir();
    const std::string empty = folder + "/mossle-empty-font.ttf", notFont = folder + "/mossle-not-a-font.ttf";
    // Opening the stream for output is enough to create a file of zero bytes.
    std::ofstream(empty, std::ios::binary).flush();
    std::ofstream(notFont, std::ios::binary) << "this is no font, however long it goes on";
    for (const std::string& path : {std::string("/nonexistent/font.ttf"), empty, notFont}) {
        SCOPED_TRACE(path);
        Logger log;
        TtfFontFiles files;
        // Only the regular face is replaced. Bold keeps its default file, so one source holds a
        // broken face beside a working one.
        files.regular = path;
        TtfGlyphSource glyphs(log, files);
        EXPECT_EQ(glyphs.MeasureWidth("abc", FontFace::Regular, 20), 0);
        EXPECT_FALSE(glyphs.RenderRun("abc", FontFace::Regular, 30));
        // The two calls above used sizes 20 and 30, so a second size must not log the same failure
        // again.
        int lines = 0;
        for (const std::string& line : log.RecentLines()) lines += line.find("cannot open font " + path) != std::string::npos;
        EXPECT_EQ(lines, 1);
        // The other face still works, at every size, each opened over the same bytes of its file.
        EXPECT_GT(glyphs.MeasureWidth("abc", FontFace::Bold, 20), 0);
        EXPECT_GT(glyphs.MeasureWidth("abc", FontFace::Bold, 40), glyphs.MeasureWidth("abc", FontFace::Bold, 20));
        EXPECT_GT(InkPixels(*glyphs.RenderRun("abc", FontFace::Bold, 30)), 20);
    }
    std::remove(empty.c_str());
    std::remove(notFont.c_str());
}

TEST(TtfGlyphSource, LabelsAndEmojiSpritesDrawThroughTheEngine) {
    Engine engine;
    engine.Add<Camera>(540, 960);
    engine.Set<GlyphSource>(std::make_unique<TtfGlyphSource>(engine.log()));
    auto& render = engine.Add<RenderSystem>(engine);
    auto& sprites = engine.Add<SpriteLibrary>(engine);

    const Sprite& sunflower = sprites.Get("emoji:🌻");
    EXPECT_FALSE(sprites.IsPlaceholder(sunflower));
    EXPECT_GE(sunflower.pixelRect.h, 100);

    Node& n = engine.CreateNode(Layer::Canvas, "label");
    n.SetSizeDelta({1000, 400});
    auto& t = n.AddComponent<Text>("¡Hola! Bonjour à tous 🌻");
    t.fontSize = 60;
    t.color = Color::Black();
    render.clearColor = Color::White();
    render.RenderNow();
    Texture shot = render.CaptureLastFrame({0, 0, 540, 960});
    int dark = 0;
    // The cleared background is 255 in both channels, so a pixel below 100 in both was drawn by
    // the label.
    for (size_t i = 0; i < shot.rgba.size(); i += 4) dark += shot.rgba[i] < 100 && shot.rgba[i + 1] < 100;
    EXPECT_GT(dark, 200);
    EXPECT_GT(ColourfulPixels(shot), 50);  // the sunflower, in colour, inline
    EXPECT_GT(t.preferredWidth(), 300);
}
