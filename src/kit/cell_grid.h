#pragma once
// A scrolling grid of cells inside a card: a clipped view named `name` whose child "cellContainer"
// lays its cells out in rows of `columns` and grows with them. Answers the container.

#include <string>

#include "platform/ui/ui_builder.h"

namespace mossle {

Node& BuildCellGrid(UiBuilder& card, const std::string& name, Vec2 size, Vec2 topAt, Vec2 cellSize, int columns);

}  // namespace mossle
