#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "ui_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// A 400 x 400 list of ten 100-unit rows, each with a button, the content pinned to the viewport's top.
struct List {
    Node* viewport;
    Node* content;
    ScrollView* scroll;
    std::vector<Node*> rows;
};
List MakeList(Finger& f) {
    Node& view = f.Panel(f.engine.layer(Layer::Canvas), "scrollAlbum", {400, 400});
    Node& content = view.CreateUiChild("content", {0, 0});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.AddComponent<VerticalLayoutGroup>();
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    List list{&view, &content, &view.AddComponent<ScrollView>(), {}};
    list.scroll->content = &content;
    for (int i = 0; i < 10; ++i) {
        Node& row = f.Panel(content, "row" + std::to_string(i), {400, 100});
        row.AddComponent<Button>();
        list.rows.push_back(&row);
    }
    LayoutRebuilder::ForceRebuild(content);
    f.Frame();
    return list;
}
void Settle(Finger& f) {
    for (int i = 0; i < 120; ++i) f.Frame();
}
}  // namespace

TEST(ScrollView, DragScrollsTheContentAndTapsStillReachTheRows) {
    Finger f;
    List list = MakeList(f);
    EXPECT_NE(list.viewport->GetComponent<RectMask2D>(), nullptr);
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1);  // at the top
    int clicks = 0;
    list.rows[1]->GetComponent<Button>()->onClick.AddListener(Bind(list.scroll, [&] { ++clicks; }));

    f.Drag(f.ScreenOfCanvas({0, 0}), f.ScreenOfCanvas({0, 300}), 10);
    EXPECT_EQ(clicks, 0);  // the drag went to the list
    Settle(f);             // and the list glides a little further before it stops
    float y = list.content->anchoredPosition().y;
    EXPECT_GT(y, 300);
    EXPECT_LE(y, 600);
    EXPECT_EQ(list.scroll->velocity(), (Vec2{}));
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1 - y / 600, 1e-4f);

    list.scroll->SetVerticalNormalizedPosition(1);
    f.Tap(f.ScreenOfCanvas({0, 50}));  // the second row, in the view's upper half
    EXPECT_EQ(clicks, 1);
    f.Tap(f.ScreenOfCanvas({0, -350}));  // row 5 hangs below the viewport: masked
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, PulledPastTheEndItSpringsBackOrStopsWhenClamped) {
    Finger f;
    List list = MakeList(f);
    list.scroll->inertia = false;
    f.input.FeedPointerDown(f.ScreenOfCanvas({0, 0}));
    f.Frame();
    f.input.FeedPointerMove(f.ScreenOfCanvas({0, -300}));  // pull down past the top
    f.Frame();
    float pulled = list.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);  // damped
    f.input.FeedPointerUp(f.ScreenOfCanvas({0, -300}));
    Settle(f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 1);

    list.scroll->movementType = MovementType::Clamped;
    f.Drag(f.ScreenOfCanvas({0, 0}), f.ScreenOfCanvas({0, 900}), 3);
    EXPECT_FLOAT_EQ(list.content->anchoredPosition().y, 600);  // the last row at the bottom edge
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 0);
}

TEST(ScrollView, ScrollToChildShowsItAndReportsTheMove) {
    Finger f;
    List list = MakeList(f);
    std::vector<Vec2> heard;
    list.scroll->onValueChanged.AddListener(Bind(list.scroll, [&](Vec2 p) { heard.push_back(p); }));
    list.scroll->ScrollToChild(*list.rows[6]);
    EXPECT_FLOAT_EQ(list.content->anchoredPosition().y, 300);  // row 6 (600..700 down) at the bottom
    list.scroll->ScrollToChild(*list.rows[1]);
    EXPECT_FLOAT_EQ(list.content->anchoredPosition().y, 100);  // row 1 at the top
    list.scroll->ScrollToChild(*list.rows[2]);
    EXPECT_FLOAT_EQ(list.content->anchoredPosition().y, 100);  // already in view
    f.Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 1 - 100.0f / 600, 1e-4f);
}
