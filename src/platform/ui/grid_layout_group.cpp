/*
 * Lays children out in equal cells, one axis per call. CalculateLayoutInput reports the size the
 * group would like, and SetLayout places the children once the size is known. Both take their
 * counts from ColumnCount and RowCount. In Flexible mode the rows follow from the group's actual
 * width, so the width must be settled before the vertical axis is handled.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"

namespace mossle {

namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::ColumnCount(int n) const {
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return count;
        case GridConstraint::FixedRowCount: return std::max(1, CeilDiv(n, count));
        case GridConstraint::Flexible: break;
    }
    float width = OwnSize(0) - padding.horizontal();
    float step = cellSize.x + spacing.x;
    // Negative spacing can cancel the cell width; everything then goes in one row instead of
    // dividing by zero.
    if (step <= 0) return std::max(1, n);
    // A row has one gap fewer than cells, so one gap is added before dividing: width 320, cell 100
    // and gap 10 give 330 / 110 = 3. The 0.001 keeps float error from losing a column that fits
    // exactly.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)));
}

int GridLayoutGroup::RowCount(int n) const {
    if (constraint == GridConstraint::FixedRowCount) return std::max(1, constraintCount);
    return std::max(1, CeilDiv(n, ColumnCount(n)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        // Flexible prefers a nearly square block, 4 columns for 10 children, and can shrink to one
        // column.
        int columns = constraint == GridConstraint::Flexible ? std::max(1, static_cast<int>(std::ceil(std::sqrt(n))))
                                                             : ColumnCount(n);
        int minColumns = constraint == GridConstraint::Flexible ? 1 : columns;
        float pref = padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x;
        float min = padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
        computed_[0] = {min, pref, 0};
    } else {
        int rows = n == 0 ? 0 : RowCount(n);
        // Without rows there is no trailing gap to take off, so an empty group is just its
        // padding.
        float h = padding.vertical() + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0);
        computed_[1] = {h, h, 0};
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    std::vector<Node*> children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = ColumnCount(n);
    // Alignment uses only the occupied block: 3 children with 5 fixed columns are placed as a
    // block 3 wide. With 4 fixed rows, 5 children take 2 columns and so only 3 rows.
    int usedColumns = std::clamp(columns, 1, n);
    int usedRows = std::clamp(RowCount(n), 1, CeilDiv(n, columns));
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    int used = axis == 0 ? usedColumns : usedRows;
    float start = StartOffset(axis, used * cell + (used - 1) * gap);
    for (int i = 0; i < n; ++i) {
        int index = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + (cell + gap) * index, cell);
    }
}

}  // namespace mossle
