/*
 * Runs layout groups and the size fitter on small canvas trees and compares where each child ends
 * up. Every case builds a panel of known size, adds children, and then lets a layout pass run,
 * either through an engine tick or through a forced rebuild. Results are read back from the nodes
 * as offsets from the parent's top-left corner. After settings, sizes or children change, another
 * pass has to run before the new places can be read.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"

using namespace mossle;

namespace {

// Where a child's rect sits inside its parent, as left/top offsets from the parent's top-left corner.
struct Place {
    float left, top, w, h;
    // Floats are compared exactly here, so expected values should be ones the layout arithmetic
    // reaches without rounding.
    bool operator==(const Place&) const = default;
};
// GoogleTest finds this operator by argument lookup and prints both places with it when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << "{" << p.left << "," << p.top << "," << p.w << "," << p.h << "}";
}
// Local positions have y pointing up, so the top offset is the parent's top edge minus the child's
// top edge. With a parent rect from y -500 to 500 and a child whose top edge is at 480, top is 20.
// The child must have a parent, and its scale is not counted.
Place PlaceOf(const Node& child) {
    Rect pr = child.parent()->LocalRect();
    Vec3 p = child.localPosition();
    Rect r = child.LocalRect();
    return {p.x + r.x - pr.x, (pr.y + pr.h) - (p.y + r.y + r.h), r.w, r.h};
}

Node& Panel(Engine& e, Vec2 size) { return e.CreateNode(Layer::Canvas, "panel").CreateUiChild("list", size); }

}  // namespace

TEST(Layout, VerticalGroupStacksChildrenFromTheTop) {
    Engine engine;
    Node& list = Panel(engine, {400, 1000});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the checks below find 10 on both sides, 20 above and
    // nothing underneath.
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    Node& a = list.CreateUiChild("a", {100, 50});
    Node& b = list.CreateUiChild("b", {200, 80});
    Node& hidden = list.CreateUiChild("hidden", {100, 999});
    hidden.SetActive(false);
    Node& badge = list.CreateUiChild("badge", {30, 30});
    badge.AddComponent<LayoutElement>().ignoreLayout = true;
    badge.SetAnchoredPosition({7, 7});
    Node& c = list.CreateUiChild("c", {100, 60});

    engine.Tick(1.0f / 60);  // laid out in the late phase
    EXPECT_EQ(PlaceOf(a), (Place{10, 20, 100, 50}));
    EXPECT_EQ(PlaceOf(b), (Place{10, 75, 200, 80}));
    // Neither the inactive child nor the one with ignoreLayout takes height or spacing, so c
    // follows b directly: 75 + 80 + 5 = 160.
    EXPECT_EQ(PlaceOf(c), (Place{10, 160, 100, 60}));
    EXPECT_EQ(badge.anchoredPosition(), (Vec2{7, 7}));
    EXPECT_FLOAT_EQ(group.computed(1).preferred, 20 + 50 + 5 + 80 + 5 + 60);
    // Across the stacking direction the widest child counts, not the sum: 200 plus 10 on each
    // side.
    EXPECT_FLOAT_EQ(group.computed(0).preferred, 220);

    // Centred, and with widths controlled and expanded to the inner width.
    group.childAlignment = TextAnchor::MiddleCenter;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    LayoutRebuilder::ForceRebuild(list);
    float blockTop = 20 + (1000 - 20 - 200) / 2.0f;  // 200 tall block in the space under the top padding
    // The width is the inner one, 400 - 10 - 10 = 380, in place of the child's own 100. The height
    // stays 50, as only widths are controlled.
    EXPECT_EQ(PlaceOf(a), (Place{10, blockTop, 380, 50}));
}

TEST(Layout, FlexibleChildrenShareWhatIsLeft) {
    Engine engine;
    Node& bar = Panel(engine, {600, 100});
    auto& row = bar.AddComponent<HorizontalLayoutGroup>();
    row.childControlWidth = true;
    row.spacing = 10;
    Node& icon = bar.CreateUiChild("icon", {0, 100});
    icon.AddComponent<LayoutElement>().preferredWidth = 100;
    Node& fill = bar.CreateUiChild("fill", {0, 100});
    auto& e = fill.AddComponent<LayoutElement>();
    e.preferredWidth = 50;
    e.flexibleWidth = 1;
    LayoutRebuilder::ForceRebuild(bar);
    EXPECT_EQ(PlaceOf(icon).w, 100);
    // The icon takes 100 and the gap 10, so this child starts at 110. It gets its preferred 50
    // plus the whole remainder of 440, because it alone has a flexible width.
    EXPECT_EQ(PlaceOf(fill), (Place{110, 0, 490, 100}));
}

TEST(Layout, GridFillsRowsByColumnCountAndFlexibleWidth) {
    Engine engine;
    Node& album = Panel(engine, {700, 1000});
    auto& grid = album.AddComponent<GridLayoutGroup>();
    grid.cellSize = {200, 150};
    grid.spacing = {20, 10};
    grid.padding = {5, 5, 5, 5};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    std::vector<Node*> cells;
    // The cells start at 1 by 1, so the sizes checked below can only come from cellSize.
    for (int i = 0; i < 7; ++i) cells.push_back(&album.CreateUiChild("cell" + std::to_string(i), {1, 1}));
    LayoutRebuilder::ForceRebuild(album);
    EXPECT_EQ(PlaceOf(*cells[0]), (Place{5, 5, 200, 150}));
    // Third column: 5 + 2 * (200 + 20) = 445. The fourth cell then wraps to the second row, at 5 +
    // 150 + 10 = 165.
    EXPECT_EQ(PlaceOf(*cells[2]), (Place{445, 5, 200, 150}));
    EXPECT_EQ(PlaceOf(*cells[3]), (Place{5, 165, 200, 150}));
    EXPECT_EQ(PlaceOf(*cells[6]), (Place{5, 325, 200, 150}));
    EXPECT_FLOAT_EQ(grid.computed(1).preferred, 5 + 3 * 150 + 2 * 10 + 5);

    // Flexible: as many columns as fit in 700 - 10 of padding: three (3*200 + 2*20 = 640).
    grid.constraint = GridConstraint::Flexible;
    grid.childAlignment = TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuild(album);
    EXPECT_EQ(PlaceOf(*cells[3]).top, 165);
    EXPECT_EQ(PlaceOf(*cells[0]).left, 5 + (690 - 640) / 2.0f);
    // The inner width is now 290, while two columns would need 420, so the second cell drops to
    // the second row.
    album.SetSizeDelta({300, 1000});  // one column only
    LayoutRebuilder::ForceRebuild(album);
    EXPECT_EQ(PlaceOf(*cells[1]).top, 165);
}

TEST(Layout, FitterGrowsAScrollContentWithItsRows) {
    Engine engine;
    Node& viewport = Panel(engine, {500, 800});
    Node& content = viewport.CreateUiChild("content", {0, 0});
    // Stretched anchors with a zero size delta make the width follow the viewport's 500; only the
    // height is left to the fitter.
    content.SetAnchors({0, 1}, {1, 1});  // stretched across the top, like a list's content
    content.SetPivot({0.5f, 1});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) content.CreateUiChild("row", {500, 100});
    engine.Tick(1.0f / 60);
    // Four rows and three gaps: 4 * 100 + 3 * 10 = 430. The fifth row adds 110.
    EXPECT_EQ(content.RectSize(), (Vec2{500, 430}));
    content.CreateUiChild("row", {500, 100});
    LayoutRebuilder::ForceRebuild(content);
    EXPECT_EQ(content.RectSize().y, 540);
}
