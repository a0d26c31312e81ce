// The pictures stay sharp however large the window: an outline's ramp of cover is as many screen pixels
// wide at 1215 x 2160 as at 540 x 960, where a bitmap scaled up would spread it over 2.25 times more.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/test_game.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render/rasterizer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_view.h"

using namespace mossle;

namespace {

// Where the alpha of a row crosses `level`, between pixels, walking in from one side.
float Crossing(const std::vector<float>& alpha, float level, bool fromLeft) {
    const int n = static_cast<int>(alpha.size());
    for (int i = 1; i < n; ++i) {
        const int at = fromLeft ? i : n - 1 - i, before = fromLeft ? at - 1 : at + 1;
        if (alpha[static_cast<size_t>(at)] >= level) {
            const float a0 = alpha[static_cast<size_t>(before)], a1 = alpha[static_cast<size_t>(at)];
            const float t = a1 > a0 ? (level - a0) / (a1 - a0) : 0;
            return static_cast<float>(before) + (fromLeft ? t : -t);
        }
    }
    return -1;
}

// The median width, in screen pixels, of the 10 % to 90 % ramp of cover across the picture's outline:
// the node's picture alone drawn onto a clear frame, its left and right edges in the middle rows.
float OutlineWidth(TestGame& game, const std::string& path) {
    Engine& engine = game.engine();
    Node* node = engine.Find(path);
    EXPECT_TRUE(node) << path;
    auto* view = node ? node->GetComponent<SpriteView>() : nullptr;
    EXPECT_TRUE(view) << path;
    if (!view) return 0;
    EXPECT_TRUE(view->sprite.sizes) << path << " is not drawn from a vector picture";
    auto& render = engine.Get<RenderSystem>();
    const Camera& camera = engine.Get<Camera>();
    DrawList list;
    list.Reset(camera.screenWidth(), camera.screenHeight());
    list.SetView(render.WorldToPixels());
    list.clearColor = Color{0, 0, 0, 0};
    view->Draw(list, node->LocalToWorld(), 1);
    Texture frame;
    Rasterize(list, frame, 1);
    const Rect ink = frame.InkBounds();
    std::vector<float> widths;
    for (int y = static_cast<int>(ink.y + ink.h * 0.2f); y < static_cast<int>(ink.y + ink.h * 0.8f); ++y) {
        std::vector<float> alpha(static_cast<size_t>(frame.width));
        for (int x = 0; x < frame.width; ++x) alpha[static_cast<size_t>(x)] = frame.Pixel(x, y)[3] / 255.0f;
        for (bool fromLeft : {true, false}) {
            const float low = Crossing(alpha, 0.1f, fromLeft), high = Crossing(alpha, 0.9f, fromLeft);
            if (low >= 0 && high >= 0) widths.push_back(std::abs(high - low));
        }
    }
    EXPECT_GT(widths.size(), 20u) << path;
    if (widths.empty()) return 0;
    std::nth_element(widths.begin(), widths.begin() + static_cast<long>(widths.size() / 2), widths.end());
    return widths[widths.size() / 2];
}

}  // namespace

TEST(SharpArt, TheCatThePlantAndTheCanAreAsSharpInALargeWindowAsInASmallOne) {
    struct Size {
        int w, h;
    };
    const Size sizes[2] = {{540, 960}, {1215, 2160}};
    const float ratio = static_cast<float>(sizes[1].h) / sizes[0].h;
    const std::string paths[] = {"RuradController/anim/body", "PlantController/body/icon1", "WaterPotController/imgIcon"};
    float widths[2][3];
    for (int s = 0; s < 2; ++s) {
        TestGame game;
        game.engine().Get<Camera>().SetScreenSize(sizes[s].w, sizes[s].h);
        game.Frames(2);
        for (int p = 0; p < 3; ++p) widths[s][p] = OutlineWidth(game, paths[p]);
    }
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(paths[p]);
        const float small = widths[0][p], large = widths[1][p];
        RecordProperty(paths[p] + " outline px (540 x 960, 1215 x 2160)", std::to_string(small) + ", " + std::to_string(large));
        // A picture drawn at its size keeps its outline's ramp to a pixel or two at both sizes; a
        // bitmap scaled up widens it with the window (by the ratio of the sizes).
        EXPECT_LT(small, 2.5f);
        EXPECT_LT(large, small * (1 + (ratio - 1) / 3)) << "540 x 960: " << small << " px, 1215 x 2160: " << large << " px";
    }
}
