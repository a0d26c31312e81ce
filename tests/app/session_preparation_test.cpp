// The window's start-up reads the game's files and draws the first screen's pictures on another thread
// while the window opens: a session started from that preparation shows the very frame of one that
// reads everything itself, and its first screen draws no picture of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_session.h"
#include "platform/render/render_system.h"
#include "platform/render/vector_sprites.h"
#include "platform/services/virtual_clock.h"
#include "state/game_scenes.h"

using namespace mossle;

namespace {

struct FirstFrame {
    Texture pixels;
    DateTime deviceStart, unbiasedStart;
};

// A new game (its first start) up to its settled main screen, drawn offscreen. The clocks start where
// `startAt` says when given, so two games draw the same sky.
FirstFrame StartNewGame(std::optional<SessionPreparation> prepared, const FirstFrame* startAt = nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mossle-test-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(folder.empty());
    SessionOptions options;
    options.mode = SessionOptions::Mode::Test;
    options.dataDir = folder;
    options.lang = "en";
    FirstFrame frame;
    {
        auto session = prepared ? std::make_unique<GameSession>(options, std::move(*prepared))
                                : std::make_unique<GameSession>(options);
        VirtualClock& clock = *session->virtualClock();
        if (startAt) {
            clock.JumpDevice((startAt->deviceStart - clock.DeviceNow()).TotalSeconds());
            clock.JumpUnbiased((startAt->unbiasedStart - clock.UnbiasedNow()).TotalSeconds());
        }
        frame.deviceStart = clock.DeviceNow();
        frame.unbiasedStart = clock.UnbiasedNow();
        session->Boot();
        for (int i = 0, settled = 0; i < 600 && settled < 2; ++i) {
            session->Frame();
            if (session->engine().activeSceneIndex() == kPlayScreenBuildIndex) ++settled;
        }
        auto& render = session->engine().Get<RenderSystem>();
        render.RenderNow();
        frame.pixels = render.framebuffer();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return frame;
}

}  // namespace

TEST(SessionPreparation, APreparedStartShowsTheSameFirstFrameAndDrawsNoPictureOfItsOwn) {
    const FirstFrame plain = StartNewGame(std::nullopt);

    SessionOptions options;
    options.lang = "en";
    SessionPreparation prepared = PrepareSession(options);
    ASSERT_TRUE(prepared.pictures);
    auto pictures = prepared.pictures;
    EXPECT_EQ(pictures->size(), FirstScreenPictures().size());  // every picture of the list has a file
    const FirstFrame fromPrepared = StartNewGame(std::move(prepared), &plain);

    EXPECT_EQ(pictures->size(), 0u) << "pictures drawn ahead that the first screen does not show";
    EXPECT_EQ(pictures->missed(), 0) << "pictures of the first screen missing from FirstScreenPictures()";
    ASSERT_EQ(fromPrepared.pixels.width, plain.pixels.width);
    ASSERT_EQ(fromPrepared.pixels.height, plain.pixels.height);
    EXPECT_TRUE(fromPrepared.pixels.rgba == plain.pixels.rgba);
}
