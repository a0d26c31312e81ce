#pragma once
// GridLayoutGroup: children in cells of one size, row by row from the top-left (the album, the dex,
// the hive). The group sets each child's size to the cell size.
//
// Rules: with FixedColumnCount the rows are as many as needed; with FixedRowCount the columns are; with
// Flexible as many columns fit the group's width as can (at least one). The block of used cells is
// placed inside the padding by childAlignment. The group's preferred size is the block's size plus the
// padding, so a ContentSizeFitter on a scroll list's content grows with its cells.

#include "platform/ui/layout_group.h"

namespace mossle {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    // Columns and rows the current children take.
    int ColumnCount(int childCount) const;
    int RowCount(int childCount) const;
};

}  // namespace mossle
