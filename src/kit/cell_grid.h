#pragma once
// A scrolling grid of cells inside a card: a clipped view named `name` whose child "cellContainer"
// lays its cells out in rows of `columns` and grows with them. Answers the container.

#include <string>

#include "platform/ui/ui_builder.h"

namespace mossle {

Node& BuildCellGrid(UiBuilder& card, const std::string& name, Vec2 size, Vec2 topAt, Vec2 cellSize, int columns);

// The places of `count` square cells laid out whole (no scrolling) in rows of `columns`: cells `step` apart,
// at most `largestStep`, closer when the rows would pass `height`; each `step - gap` wide. At(i) is the
// centre of cell i from the grid's centre (canvas units, row 0 at the top).
struct CellPlaces {
    CellPlaces(int count, int columns, float largestStep, float height, float gap);
    Vec2 At(int index) const;
    Vec2 gridSize() const { return {static_cast<float>(columns) * step, static_cast<float>(rows) * step}; }

    int columns = 1, rows = 1;
    float step = 0, size = 0;
};

}  // namespace mossle
