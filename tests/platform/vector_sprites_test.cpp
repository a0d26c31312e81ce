#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "platform/node.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_view.h"
#include "platform/render/sprite_library.h"
#include "platform/render/vector_sprites.h"
#include "fake_glyph_source.h"
#include "memory_file_system.h"
#include "render_test_support.h"

using namespace mossle;

namespace {

// Draws every document as an opaque square of its size; "broken" fails. While held, pictures larger
// than `holdAbove` px wait for Release(), as a slow rasteriser would.
class FakeSvgRasterizer final : public SvgRasterizer {
public:
    mutable std::atomic<int> calls{0};
    int holdAbove = 1 << 20;

    std::optional<Texture> Rasterise(const std::string& svg, int width, int height, std::string* error) const override {
        ++calls;
        if (svg == "broken") {
            if (error) *error = "not a picture";
            return std::nullopt;
        }
        if (width > holdAbove) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [&] { return open_; });
        }
        Texture t(width, height);
        for (size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = 255;
        return t;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    bool open_ = false;
};

int WidthAt(int step) { return VectorPicture::WidthAt(step); }

}  // namespace

TEST(VectorSprites, FileNamesAreTheCodePointsWithTheSetsSpellingOfVariationSelectors) {
    struct Case {
        const char* emoji;
        std::vector<std::string> names;
    } cases[] = {
        {"🌻", {"1f33b.svg"}},
        {"☀️", {"2600.svg", "2600-fe0f.svg"}},                                // a lone selector is left out
        {"🐈‍⬛", {"1f408-200d-2b1b.svg"}},                                   // a joined sequence
        {"🏳️‍🌈", {"1f3f3-fe0f-200d-1f308.svg", "1f3f3-200d-1f308.svg"}},   // joined: the selector stays
        {"#️⃣", {"23-20e3.svg", "23-fe0f-20e3.svg"}},                         // a keycap
        {"🇫🇷", {"1f1eb-1f1f7.svg"}},                                        // a flag
        {"\xF0\x9F", {}},                                                    // cut UTF-8
        {"\xEF\xB8\x8F", {}},                                                // a selector alone
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emoji);
        EXPECT_EQ(EmojiPictureFileNames(c.emoji), c.names);
    }
}

TEST(VectorSprites, TheStepChosenCoversTheSizeShownInWholePixels) {
    struct Case {
        float scale;
        int step;
    } cases[] = {
        {1.0f, 0}, {1.01f, 1}, {1.375f, 1}, {1.38f, 2}, {2.0f, 2}, {4.4f, 5}, {0.3f, -3}, {0.01f, VectorPicture::kMinStep},
        {0, VectorPicture::kMinStep}, {-2, VectorPicture::kMinStep}, {std::nanf(""), VectorPicture::kMinStep},
        {500, VectorPicture::kMaxStep}, {INFINITY, VectorPicture::kMaxStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(VectorPicture::StepFor(c.scale), c.step);
    }
    for (int step = VectorPicture::kMinStep; step <= VectorPicture::kMaxStep; ++step) {
        SCOPED_TRACE(step);
        EXPECT_NEAR(VectorPicture::Eighths(step) / 8.0f, std::pow(2.0f, step / 2.0f), 0.1f * std::pow(2.0f, step / 2.0f));
        if (step > VectorPicture::kMinStep) {
            EXPECT_GT(VectorPicture::Eighths(step), VectorPicture::Eighths(step - 1));
        }
    }
    for (int step : {VectorPicture::kMinStep, 0, 3, VectorPicture::kMaxStep}) {
        SCOPED_TRACE(step);
        // The texture holds the box at the step's scale, less than a pixel to spare.
        const float k = VectorPicture::Eighths(step) / 8.0f;
        EXPECT_GE(VectorPicture::WidthAt(step), VectorPicture::kBaseWidth * k);
        EXPECT_LT(VectorPicture::WidthAt(step), VectorPicture::kBaseWidth * k + 1);
        EXPECT_GE(VectorPicture::HeightAt(step), VectorPicture::kBaseHeight * k);
        EXPECT_LT(VectorPicture::HeightAt(step), VectorPicture::kBaseHeight * k + 1);
    }
    EXPECT_LE(WidthAt(VectorPicture::kMaxStep), 2048);  // fits a texture every GPU takes
}

TEST(VectorSprites, ADrawTakesTheStepOfItsSizeAndKeepsItsPlaceOnScreen) {
    auto rasterizer = std::make_shared<FakeSvgRasterizer>();
    Logger log;
    auto maker = std::make_shared<VectorPictureMaker>(rasterizer, log, 0);
    std::string error;
    auto sprite = maker->MakeSprite("<svg/>", "emoji:🌻", &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->texture->width, VectorPicture::kBaseWidth);
    EXPECT_EQ(sprite->texture->height, VectorPicture::kBaseHeight);
    // The picture's square sits where the font's pictures sit in its box: a clear margin all round,
    // narrower above than below.
    const Rect ink = sprite->texture->InkBounds();
    EXPECT_EQ(ink.x, 6);
    EXPECT_EQ(ink.y, 3);
    EXPECT_EQ(ink.w, 102);
    EXPECT_EQ(ink.h, 102);

    Sprite plain = *sprite;
    plain.sizes = nullptr;
    for (float zoom : {0.5f, 1.0f, 3.0f, 9.0f}) {
        SCOPED_TRACE(zoom);
        DrawList list;
        list.Reset(4000, 4000);
        list.SetView(Affine{zoom, 0, 0, -zoom, 100, 3000});
        const Rect dest{0, 0, VectorPicture::kBaseWidth, VectorPicture::kBaseHeight};
        list.DrawSprite(*sprite, Affine{}, dest, Color::White());
        list.DrawSprite(plain, Affine{}, dest, Color::White());
        ASSERT_EQ(list.draws().size(), 2u);
        const Draw& sharp = list.draws()[0];
        const Draw& base = list.draws()[1];
        const int step = VectorPicture::StepFor(zoom);
        EXPECT_EQ(sharp.texture->width, WidthAt(step));
        const float k = VectorPicture::Eighths(step) / 8.0f;
        EXPECT_FLOAT_EQ(sharp.region.w, base.region.w * k);
        ASSERT_EQ(sharp.vertexCount, base.vertexCount);
        for (uint32_t i = 0; i < sharp.vertexCount; ++i) {
            const DrawVertex& a = list.VerticesOf(sharp)[i];
            const DrawVertex& b = list.VerticesOf(base)[i];
            // The same place, give or take the texel of margin each keeps round its ink and the base's
            // rounding of the square to whole pixels.
            const float margin = zoom * (1.5f + 1 / k);
            EXPECT_NEAR(a.x, b.x, margin);
            EXPECT_NEAR(a.y, b.y, margin);
        }
    }
}

TEST(VectorSprites, AResizeDrawsTheNearestStepUntilTheWorkersHaveMadeItsOwn) {
    auto rasterizer = std::make_shared<FakeSvgRasterizer>();
    Logger log;
    auto maker = std::make_shared<VectorPictureMaker>(rasterizer, log, 1);
    auto sprite = maker->MakeSprite("<svg/>", "emoji:🐈", nullptr);
    ASSERT_TRUE(sprite);
    SpriteSizes& sizes = *sprite->sizes;

    // The first frame's pictures are made on the workers, waited for as it ends, and the frame built
    // again draws them at their size; a frame that asked for nothing new is built once.
    EXPECT_EQ(sizes.For(2).texture->width, VectorPicture::kBaseWidth);
    EXPECT_TRUE(maker->FrameBuilt());
    EXPECT_EQ(sizes.For(2).texture->width, WidthAt(2));
    EXPECT_FALSE(maker->FrameBuilt());

    // Larger: the workers make it (held here, as if slow) while the frame goes on with the nearest.
    rasterizer->holdAbove = VectorPicture::WidthAt(2);
    const int callsBefore = rasterizer->calls;
    EXPECT_EQ(sizes.For(5).texture->width, WidthAt(2));
    EXPECT_EQ(sizes.For(5).texture->width, WidthAt(2));  // asked again: not made twice
    rasterizer->Release();
    maker->WaitIdle();
    EXPECT_EQ(rasterizer->calls - callsBefore, 1);
    EXPECT_EQ(sizes.For(5).texture->width, WidthAt(VectorPicture::StepFor(5)));
    EXPECT_EQ(sizes.For(2).texture->width, WidthAt(2));  // the earlier step is kept

    // Later, a picture's first sight is made at once while the frame's main-thread budget lasts, then
    // on the workers too.
    EXPECT_FALSE(maker->FrameBuilt());
    auto seen = maker->MakeSprite("<svg/>", "emoji:🌷", nullptr);
    EXPECT_EQ(seen->sizes->For(3).texture->width, WidthAt(VectorPicture::StepFor(3)));
    auto large = maker->MakeSprite("<svg/>", "emoji:🌵", nullptr);  // too large to make within a frame
    ASSERT_GT(WidthAt(VectorPicture::StepFor(6)), VectorPictureMaker::kAtOnceMaxWidth);
    EXPECT_EQ(large->sizes->For(6).texture->width, VectorPicture::kBaseWidth);
    maker->Spent(VectorPictureMaker::kFrameBudgetSeconds);
    auto late = maker->MakeSprite("<svg/>", "emoji:🌻", nullptr);
    EXPECT_EQ(late->sizes->For(3).texture->width, VectorPicture::kBaseWidth);
    maker->WaitIdle();
    EXPECT_EQ(late->sizes->For(3).texture->width, WidthAt(VectorPicture::StepFor(3)));
    EXPECT_EQ(large->sizes->For(6).texture->width, WidthAt(VectorPicture::StepFor(6)));
}

TEST(VectorSprites, APictureKeepsItsBaseAndTheStepsDrawnLast) {
    auto rasterizer = std::make_shared<FakeSvgRasterizer>();
    Logger log;
    auto maker = std::make_shared<VectorPictureMaker>(rasterizer, log, 0);
    auto sprite = maker->MakeSprite("<svg/>", "emoji:🪴", nullptr);
    auto& picture = static_cast<VectorPicture&>(*sprite->sizes);
    for (float scale : {2.0f, 3.0f, 4.0f, 2.0f, 6.0f}) picture.For(scale);
    const int s2 = VectorPicture::StepFor(2), s3 = VectorPicture::StepFor(3), s6 = VectorPicture::StepFor(6);
    EXPECT_EQ(picture.StepsMade(), (std::vector<int>{0, s2, s3, s6}));  // the step of 4 went first

    // A sprite that outlives its maker still draws from the steps it has.
    maker.reset();
    EXPECT_EQ(picture.For(6).texture->width, WidthAt(s6));
    EXPECT_EQ(picture.For(9).texture->width, WidthAt(s6));
}

TEST(SpriteLibrary, EmojiComeFromTheVectorSetAndTheFontStandsInOncePerMissingPicture) {
    Engine engine;
    auto memory = std::make_unique<test::MemoryFileSystem>();
    auto& files = *memory;
    engine.Set<FileSystem>(std::move(memory));
    files.folders.insert("/art");
    files.files["/art/1f33b.svg"] = "<svg/>";
    files.files["/art/2600.svg"] = "broken";
    engine.Set<GlyphSource>(std::make_unique<mossle::testing::FakeGlyphSource>());
    auto& lib = engine.Add<SpriteLibrary>(engine);
    auto countLines = [&](const std::string& text) {
        int n = 0;
        for (const auto& line : engine.log().RecentLines()) n += line.find(text) != std::string::npos;
        return n;
    };

    lib.UseVectorArt({"/art", std::make_shared<FakeSvgRasterizer>(), 0});
    const Sprite& sunflower = lib.Get("emoji:🌻");
    EXPECT_TRUE(sunflower.sizes);
    EXPECT_EQ(sunflower.UnitSize().x, 1.15f);
    EXPECT_EQ(sunflower.UnitSize().y, 1.09f);
    for (const char* fallback : {"emoji:🐈", "emoji:☀️"}) {  // no file; a file that cannot be drawn
        SCOPED_TRACE(fallback);
        const Sprite& s = lib.Get(fallback);
        EXPECT_FALSE(s.sizes);
        EXPECT_FALSE(lib.IsPlaceholder(s));
    }
    lib.Get("emoji:🐈");
    EXPECT_EQ(countLines("No vector picture of 🐈"), 1);
    EXPECT_EQ(countLines("cannot be drawn"), 1);

    // Without the set at all, one line says so for every emoji.
    lib.UseVectorArt({"/nowhere", std::make_shared<FakeSvgRasterizer>(), 0});
    EXPECT_FALSE(lib.Get("emoji:🌵").sizes);
    EXPECT_FALSE(lib.Get("emoji:🌷").sizes);
    EXPECT_EQ(countLines("No vector pictures at /nowhere"), 1);
}

TEST(SpriteLibrary, TheFirstFrameShowsItsPicturesAtTheirSizeThoughTheyAreMadeOnWorkers) {
    mossle::testing::Screen screen;  // 51.2 px a world unit
    Engine& engine = screen.engine;
    auto memory = std::make_unique<test::MemoryFileSystem>();
    memory->folders.insert("/art");
    memory->files["/art/1f408.svg"] = "<svg/>";
    engine.Set<FileSystem>(std::move(memory));
    auto& lib = engine.Add<SpriteLibrary>(engine);
    lib.UseVectorArt({"/art", std::make_shared<FakeSvgRasterizer>(), 2});
    Node& cat = engine.CreateNode(Layer::World, "cat");
    cat.SetLocalScale(4);
    cat.AddComponent<SpriteView>().SetSprite("emoji:🐈");

    const int step = VectorPicture::StepFor(51.2f * 4 / 100);
    ASSERT_GT(step, 0);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        screen.render.RenderNow();
        ASSERT_EQ(screen.render.drawList().draws().size(), 1u);
        EXPECT_EQ(screen.render.drawList().draws()[0].texture->width, VectorPicture::WidthAt(step));
    }
}

TEST(VectorSprites, ABaseMadeAheadIsTakenOnceByTheFirstSightOfItsOwnDocument) {
    auto rasterizer = std::make_shared<FakeSvgRasterizer>();
    auto ahead = std::make_shared<PictureBasesMadeAhead>();
    ahead->Make(*rasterizer, {"<svg a/>", "broken", "<svg a/>"});
    EXPECT_EQ(ahead->size(), 1u);  // once each; nothing of a document that cannot be drawn
    EXPECT_EQ(rasterizer->calls, 2);

    Logger log;
    auto maker = std::make_shared<VectorPictureMaker>(rasterizer, log, 0, ahead);
    std::string error;
    auto first = maker->MakeSprite("<svg a/>", "emoji:a", &error);
    ASSERT_TRUE(first);
    EXPECT_EQ(rasterizer->calls, 2);  // the base came made
    EXPECT_EQ(first->texture->width, VectorPicture::kBaseWidth);
    EXPECT_EQ(first->texture->rgba, VectorPicture::RasteriseStep(*rasterizer, "<svg a/>", 0)->rgba);
    EXPECT_TRUE(maker->MakeSprite("<svg a/>", "emoji:a", &error));
    EXPECT_EQ(rasterizer->calls, 4);  // taken once: the next sight draws its own (the comparison above drew one)
    EXPECT_FALSE(maker->MakeSprite("broken", "emoji:b", &error));
    EXPECT_EQ(error, "not a picture");
    EXPECT_EQ(ahead->size(), 0u);
    EXPECT_EQ(ahead->missed(), 2);
}
