/*
 * Offers two layouts: BuildCellGrid wires a clipped view to a content node that scrolls and grows
 * with its cells, while CellPlaces is plain arithmetic that shrinks the step until a known count
 * fits.
 */
#include "kit/cell_grid.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"

namespace mossle {

Node& BuildCellGrid(UiBuilder& card, const std::string& name, Vec2 size, Vec2 topAt, Vec2 cellSize, int columns) {
    auto view = card.Group(name, size).Anchor({0.5f, 1}).At(topAt);
    Node& viewport = view.node();
    viewport.AddComponent<RectMask2D>();
    Node& content = viewport.CreateUiChild("cellContainer", {0, 0});
    // Anchored across the top edge with the pivot there too, so added rows extend the content
    // downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.spacing = {20, 20};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.padding = {10, 10, 10, 20};
    grid.childAlignment = TextAnchor::UpperCenter;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    viewport.AddComponent<ScrollView>().content = &content;
    return content;
}

CellPlaces::CellPlaces(int count, int columns_, float largestStep, float height, float gap)
    : columns(std::max(1, columns_)) {
    // Rounds up: 7 cells in 3 columns need 3 rows. A count of 0 still gives one row, so the
    // division below is never by zero.
    rows = (std::max(1, count) + columns - 1) / columns;
    step = std::min(largestStep, height / static_cast<float>(rows));
    size = step - gap;
}

Vec2 CellPlaces::At(int index) const {
    // With 3 columns, 3 rows and step 100, index 5 is column 2, row 1, at (100, 0).
    const int col = index % columns, row = index / columns;
    return {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2.0f) * step,
            (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * step};
}

}  // namespace mossle
