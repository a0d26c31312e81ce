#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/render/rasterizer.h"
#include "platform/render/render_system.h"

using namespace mossle;

// The main screen drawn in bands of rows on several threads is the same picture, byte for byte, as
// drawn in one piece, however the rows are split (bands of uneven height included).
TEST(BandDrawing, TheMainScreenComesOutTheSameInAnyNumberOfBands) {
    TestGame game;
    auto& render = game.engine().Get<RenderSystem>();
    render.SetEnabled(true);
    game.Frames(3);
    const DrawList& list = render.drawList();
    ASSERT_GT(list.draws().size(), 10u);
    Texture whole, banded;
    Rasterize(list, whole, 1);
    for (int bands : {2, 3, 7}) {
        SCOPED_TRACE(bands);
        Rasterize(list, banded, bands);
        EXPECT_TRUE(banded.rgba == whole.rgba);
    }
}
