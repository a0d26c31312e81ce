#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include "fake_glyph_source.h"
#include "platform/node.h"
#include "platform/render/text_cache.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_scale.h"
#include "platform/ui/text_scaled_size.h"
#include "render_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {

// Fake glyphs at size 40: letters are 20 units wide, lines 40 units tall.
struct TextScreen : Screen {
    FakeGlyphSource& glyphs =
        static_cast<FakeGlyphSource&>(engine.Set<GlyphSource>(std::make_unique<FakeGlyphSource>()));
    Text& Label(std::string s, Vec2 size, int fontSize = 40) {
        Node& n = engine.CreateNode(Layer::Canvas, "label");
        n.SetSizeDelta(size);
        auto& t = n.AddComponent<Text>(std::move(s));
        t.fontSize = fontSize;
        t.color = {0, 0, 0};
        return t;
    }
};

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
// Bounding box (in framebuffer pixels) of pixels that are not background white.
Box InkBox(const Texture& t) {
    Box b;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (At(t, x, y) != kWhite) {
                b.x0 = std::min(b.x0, x); b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x); b.y1 = std::max(b.y1, y);
            }
    return b;
}

}  // namespace

TEST(Text, WrapsAtSpacesAndMeasuresPreferredSize) {
    struct Case { const char* text; float width; int lines; float preferredWidth; };
    const Case cases[] = {
        {"aaa bbb ccc", 150, 2, 220},        // "aaa bbb" is 140 wide, "ccc" wraps
        {"aaa bbb ccc", 400, 1, 220},
        {"abcdefghij", 100, 2, 200},         // a word wider than the rect breaks between letters
        {"one\ntwo\\nthree", 1000, 3, 100},  // real and written line breaks
        {"", 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextScreen s;
        Text& t = s.Label(c.text, {c.width, 1000});
        EXPECT_EQ(t.lineCount(), c.lines);
        EXPECT_FLOAT_EQ(t.preferredWidth(), c.preferredWidth);
        EXPECT_FLOAT_EQ(t.preferredHeight(), 40.0f * c.lines);
    }
}

TEST(Text, TruncateHidesLinesBeyondTheRectButNotFromPreferredHeight) {
    TextScreen s;
    Text& t = s.Label("aa bb cc", {50, 90});
    EXPECT_EQ(t.lineCount(), 2);
    EXPECT_FLOAT_EQ(t.preferredHeight(), 120);
    t.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t.lineCount(), 3);
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t.lineCount(), 1);
}

TEST(Text, BestFitPicksTheLargestSizeThatFits) {
    TextScreen s;
    Text& t = s.Label("aaaa bbbb", {200, 100});
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 10;
    t.resizeTextMaxSize = 60;
    // Two lines of four letters: 4 x 25 wide and 2 x 50 tall at size 51 (lines of 40 + 10); 52 is too tall.
    EXPECT_EQ(t.appliedFontSize(), 51);
    t.node().SetSizeDelta({200, 5});
    EXPECT_EQ(t.appliedFontSize(), 10);  // nothing fits: never below the minimum
}

// The player's text size: a label grows by it as far as its box lets it, never below its unscaled size.
TEST(Text, TextScaleGrowsLabelsAsFarAsTheirBoxesAllow) {
    struct Case { const char* what; const char* text; Vec2 box; int fontSize; int bestFitMin; HorizontalWrapMode wrap; int at100; int at150; };
    const Case cases[] = {
        {"room to grow", "abcd", {1000, 100}, 40, 0, HorizontalWrapMode::Wrap, 40, 60},
        {"a wrapping box stops it where a second line would not fit", "abcd", {100, 100}, 40, 0, HorizontalWrapMode::Wrap, 40, 51},
        {"best fit: the top of its range grows", "abcdefgh", {400, 200}, 60, 20, HorizontalWrapMode::Overflow, 60, 90},
        {"best fit: grows part of the way", "abcdefgh", {300, 200}, 60, 20, HorizontalWrapMode::Overflow, 60, 75},
        {"best fit: held at its unscaled size by a full box", "abcdefgh", {200, 100}, 60, 20, HorizontalWrapMode::Overflow, 51, 51},
        {"too big for its box even unscaled: the box does not bind it", "abcdefgh", {10, 10}, 40, 0, HorizontalWrapMode::Overflow, 40, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextScreen s;
        Text& t = s.Label(c.text, c.box, c.fontSize);
        t.horizontalOverflow = c.wrap;
        if (c.bestFitMin) t.ShrinkToFit(c.bestFitMin);
        EXPECT_EQ(t.appliedFontSize(), c.at100);
        TextScale::Of(s.engine).SetScale(1.5f);  // read at the next shaping: no label is told
        EXPECT_EQ(t.appliedFontSize(), c.at150);
        TextScale::Of(s.engine).SetScale(1);
        EXPECT_EQ(t.appliedFontSize(), c.at100);
    }
}

TEST(Text, TextScaleGrowsTaggedSizesByTheSameRatio) {
    TextScreen s;
    Text& t = s.Label("<size=20>ab</size>cd", {1000, 200});
    EXPECT_FLOAT_EQ(t.preferredWidth(), 2 * 10 + 2 * 20);
    TextScale::Of(s.engine).SetScale(1.5f);
    EXPECT_FLOAT_EQ(t.preferredWidth(), 2 * 15 + 2 * 30);
    // The picture follows: made again at the new size.
    s.Draw();
    int rendered = s.glyphs.runsRendered;
    TextScale::Of(s.engine).SetScale(1.25f);
    s.Draw();
    EXPECT_GT(s.glyphs.runsRendered, rendered);
}

TEST(Text, ABoxThatGrowsWithTheTextScaleStopsAtItsCap) {
    TextScreen s;
    Node& box = s.engine.CreateNode(Layer::Canvas, "ribbon");
    box.SetSizeDelta({600, 128});
    TextScaledSize::On(box, {800, 128});
    for (auto [scale, width] : {std::pair{1.25f, 750.0f}, std::pair{1.5f, 800.0f}, std::pair{1.0f, 600.0f}}) {
        SCOPED_TRACE(scale);
        TextScale::Of(s.engine).SetScale(scale);
        s.engine.Tick(1.0f / 60);
        EXPECT_EQ(box.sizeDelta(), (Vec2{width, 128})) << "the height keeps its authored size: its cap is no larger";
    }
}

TEST(Text, AlignsItsBlockInTheRect) {
    // A 400 x 200 rect at the centre: 100 x 50 px around (144, 256). "ab" at size 80 is a 20 x 20 px line.
    struct Case { TextAnchor anchor; int x0, y0; };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 94, 231},
        {TextAnchor::MiddleCenter, 134, 246},  // the 20 px line (ink in its upper 16 px) centred
        {TextAnchor::LowerRight, 174, 261},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextScreen s;
        Text& t = s.Label("ab", {400, 200}, 80);
        t.alignment = c.anchor;
        Box b = InkBox(s.Draw());
        EXPECT_NEAR(b.x0, c.x0, 1);
        EXPECT_NEAR(b.y0, c.y0, 1);
        EXPECT_NEAR(b.x1 - b.x0 + 1, 20, 1);
    }
}

TEST(Text, RichTextColourAppliesToItsSpanOnly) {
    TextScreen s;
    Text& t = s.Label("<color=#FF0000>aa</color>bb", {400, 200}, 80);
    t.color = {0, 0, 1};
    t.alignment = TextAnchor::MiddleLeft;
    const Texture& fb = s.Draw();
    EXPECT_EQ(At(fb, 94 + 5, 256), kRed);
    EXPECT_EQ(At(fb, 94 + 15, 256), kRed);
    EXPECT_EQ(At(fb, 94 + 25, 256), kBlue);
    EXPECT_EQ(At(fb, 94 + 35, 256), kBlue);
}

TEST(Text, InlineEmojiIsDrawnInColourInLine) {
    TextScreen s;
    Text& t = s.Label("a🌻b", {400, 200}, 80);
    t.alignment = TextAnchor::MiddleLeft;
    EXPECT_FLOAT_EQ(t.preferredWidth(), 40 + 80 + 40);  // the emoji is a square as tall as the line
    const Texture& fb = s.Draw();
    EXPECT_EQ(s.glyphs.emojiRendered, 1);
    EXPECT_EQ(At(fb, 94 + 20, 256), (Rgba{255, 220, 0, 255}));
}

TEST(Text, PicturesAreCachedAcrossFramesAndLabels) {
    TextScreen s;
    s.Label("Water the plant", {800, 200});
    s.Draw();
    int rendered = s.glyphs.runsRendered;
    auto& cache = s.engine.Get<TextCache>();
    EXPECT_EQ(cache.misses(), 1);
    s.Draw();
    s.Label("Water the plant", {800, 200});  // the same label elsewhere shares the picture
    s.Draw();
    EXPECT_EQ(s.glyphs.runsRendered, rendered);
    EXPECT_EQ(cache.misses(), 1);
    EXPECT_EQ(cache.hits(), 3);

    s.engine.Find("label")->GetComponent<Text>()->text = "Water the cat";
    s.Draw();
    EXPECT_EQ(cache.misses(), 2);
}

// The label's colour tints its picture as it draws; emoji and rich-text colours keep theirs. So a colour
// tween changes the pixels every frame without ever making the picture again.
TEST(Text, TheLabelColourIsATintThatNeverRemakesThePicture) {
    TextScreen s;
    Text& t = s.Label("a🌻<color=#0000FF>b</color>", {400, 200}, 80);
    t.alignment = TextAnchor::MiddleLeft;
    t.color = {1, 0, 0};
    const Texture& fb = s.Draw();
    auto& cache = s.engine.Get<TextCache>();
    EXPECT_EQ(At(fb, 99, 256), kRed);
    EXPECT_EQ(At(fb, 114, 256), (Rgba{255, 220, 0, 255}));
    EXPECT_EQ(At(fb, 129, 256), kBlue);
    const int runs = s.glyphs.runsRendered, emoji = s.glyphs.emojiRendered;
    const int64_t misses = cache.misses();

    t.color = {0, 1, 0, 0.5f};  // a colour and fade tween's next frame
    s.Draw();
    Rgba green = At(fb, 99, 256);
    EXPECT_NEAR(green.r, 128, 1);
    EXPECT_EQ(green.g, 255);
    EXPECT_NEAR(green.b, 128, 1);
    Rgba half = At(fb, 114, 256);  // the emoji fades but keeps its colour
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 238, 1);
    EXPECT_NEAR(half.b, 128, 1);
    EXPECT_EQ(s.glyphs.runsRendered, runs);
    EXPECT_EQ(s.glyphs.emojiRendered, emoji);
    EXPECT_EQ(cache.misses(), misses);
}

TEST(TextCacheBudget, DropsTheLeastRecentlyUsedPictures) {
    TextCache cache(3 * 4 * 4 * 4);  // three 4 x 4 pictures
    for (const char* k : {"a", "b", "c"}) cache.Put(k, {std::make_shared<Texture>(4, 4), nullptr});
    EXPECT_TRUE(cache.Find("a").plain);  // "a" is fresh again; "b" is now the oldest
    cache.Put("d", {std::make_shared<Texture>(4, 4), nullptr});
    EXPECT_FALSE(cache.Find("b").plain);
    EXPECT_TRUE(cache.Find("a").plain);
    EXPECT_TRUE(cache.Find("d").plain);
    EXPECT_EQ(cache.count(), 3u);
}

TEST(RichText, SplitsIntoStyledSpans) {
    auto spans = ParseRichText("Hi <b>bold <color=#00FF0080>green</color></b>\n<size=20>small</size>", 40, false, true);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "Hi ");
    EXPECT_FALSE(spans[0].bold);
    EXPECT_EQ(spans[1].text, "bold ");
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[2].text, "green");
    ASSERT_TRUE(spans[2].color);
    EXPECT_NEAR(spans[2].color->a, 0.5f, 0.01f);
    EXPECT_TRUE(spans[2].bold);
    EXPECT_TRUE(spans[3].lineBreakAfter);  // the break after the bold part
    EXPECT_EQ(spans[4].text, "small");
    EXPECT_EQ(spans[4].size, 20);
}

TEST(RichText, MalformedOrUnknownTagsShowAsWritten) {
    const char* cases[] = {"<color=red>x", "<size=abc>x", "<i>x</i>", "a < b", "</b>x", "<color=#12>x"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        std::string joined;
        for (auto& s : ParseRichText(c, 40, false, true)) joined += s.text;
        EXPECT_EQ(joined, c);
    }
    // With rich text off, even good tags are plain text, and so is a written \n (a player may type it).
    EXPECT_EQ(ParseRichText("<b>x</b>", 40, false, false)[0].text, "<b>x</b>");
    auto typed = ParseRichText("a\\nb", 40, false, false);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].text, "a\\nb");
    EXPECT_EQ(ParseRichText("a\\nb", 40, false, true).size(), 2u);  // in rich text it breaks the line
}

TEST(RichText, EmojiClustersStayWhole) {
    struct Case { const char* text; std::vector<std::string> emoji; };
    const Case cases[] = {
        {"a🌻b", {"🌻"}},
        {"👩‍🌾!", {"👩‍🌾"}},                 // joined with a zero-width joiner
        {"👍🏽", {"👍🏽"}},                     // skin tone
        {"🇫🇷🇪🇸", {"🇫🇷", "🇪🇸"}},           // flags pair up
        {"1️⃣ 2", {"1️⃣"}},                    // keycap; a bare digit is text
        {"❤️ ♥︎", {"❤️"}},                    // text presentation selector keeps the symbol as text
        {"Café, ¿qué tal? ñ", {}},
        {"😀\u200Dabc", {"😀"}},              // a stray joiner takes no letter into the emoji
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        for (auto& p : SplitPieces(c.text))
            if (p.kind == TextPiece::Kind::Emoji) got.emplace_back(p.text);
        EXPECT_EQ(got, c.emoji);
    }
}
